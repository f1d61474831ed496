// The JNI bridge host.
#include "hall/jni/JniHost.h"

#include <atomic>

#include "engine/Log.h"

namespace ph {
namespace {
// Runs static Java methods for the bridge. setJavaVM has to store the VM first; until then env
// gives null and the calls return false. The typed overrides reset their out parameter, if they
// have one, and hand over to call, which looks up class and method, converts the arguments and
// invokes. The VM pointer is shared between threads and therefore atomic, whereas a JNIEnv is
// valid on one thread only and is fetched for each call.
std::atomic<JavaVM*> g_vm{nullptr};

// Releases a local reference when the scope ends.
class LocalRef {
  public:
    LocalRef(JNIEnv* e, jobject o) : env_(e), obj_(o) {}
    ~LocalRef() {
        // A thread attached from native code has no returning Java frame to free its local
        // references, so they would pile up without this.
        if (obj_) env_->DeleteLocalRef(obj_);
    }
    // A copy would delete the same reference twice.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return obj_; }

  private:
    JNIEnv* env_;
    jobject obj_;
};

// Most JNI functions must not be called while an exception is pending. The result tells whether
// there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

void JniHost::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}
JavaVM* JniHost::javaVM() {
    return g_vm;
}

JNIEnv* JniHost::env() {
    // Reads the atomic once, so the null check and the later uses see the same pointer.
    JavaVM* vm = g_vm;
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return e;
}

JniHost& JniHost::getInstance() {
    static JniHost h;
    return h;
}

bool JniHost::call(const std::string& cls, const std::string& method, const std::string& sig,
                   const std::vector<BridgeArg>& args, Ret ret, bool* b, int* i, std::string* s) {
    JNIEnv* e = env();
    if (!e) return false;
    LocalRef klass(e, e->FindClass(cls.c_str()));
    if (!klass.get() || clearException(e)) return false;
    jmethodID m = e->GetStaticMethodID(static_cast<jclass>(klass.get()), method.c_str(), sig.c_str());
    if (!m || clearException(e)) return false;

    // JNI reads the union member that the signature names and does not check it, so the kinds and
    // order of args must match sig: "(ILjava/lang/String;)V" needs an Int, then a String.
    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k].kind == BridgeArg::Kind::Int) {
            values[k].i = args[k].i;
        } else {
            jstring js = e->NewStringUTF(args[k].s.c_str());
            // Remembered so that the reference lives through the call and can be released after
            // it.
            strings.push_back(js);
            values[k].l = js;
        }
    }
    auto* c = static_cast<jclass>(klass.get());
    const jvalue* v = values.empty() ? nullptr : values.data();
    switch (ret) {
        case Ret::Void:
            e->CallStaticVoidMethodA(c, m, v);
            break;
        case Ret::Bool:
            *b = e->CallStaticBooleanMethodA(c, m, v) == JNI_TRUE;
            break;
        case Ret::Int:
            *i = e->CallStaticIntMethodA(c, m, v);
            break;
        case Ret::String: {
            LocalRef r(e, e->CallStaticObjectMethodA(c, m, v));
            // A null result or an exception leaves the string empty, as callString set it.
            if (r.get() && !e->ExceptionCheck()) {
                auto* js = static_cast<jstring>(r.get());
                // The characters are valid only until they are released, so they are copied into
                // the result first.
                const char* chars = e->GetStringUTFChars(js, nullptr);
                if (chars) {
                    *s = chars;
                    e->ReleaseStringUTFChars(js, chars);
                }
            }
            break;
        }
    }
    // DeleteLocalRef is one of the few JNI functions allowed with an exception pending, so it may
    // come before the clearing.
    for (jstring js : strings) e->DeleteLocalRef(js);
    // A method that threw was still found and called, so the result stays true.
    if (clearException(e)) log("bridge: %s.%s threw an exception", cls.c_str(), method.c_str());
    return true;
}

bool JniHost::callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                       const std::vector<BridgeArg>& args) {
    return call(cls, method, sig, args, Ret::Void, nullptr, nullptr, nullptr);
}
bool JniHost::callBool(const std::string& cls, const std::string& method, const std::string& sig,
                       const std::vector<BridgeArg>& args, bool& out) {
    out = false;
    return call(cls, method, sig, args, Ret::Bool, &out, nullptr, nullptr);
}
bool JniHost::callInt(const std::string& cls, const std::string& method, const std::string& sig,
                      const std::vector<BridgeArg>& args, int& out) {
    out = 0;
    return call(cls, method, sig, args, Ret::Int, nullptr, &out, nullptr);
}
bool JniHost::callString(const std::string& cls, const std::string& method, const std::string& sig,
                         const std::vector<BridgeArg>& args, std::string& out) {
    out.clear();
    return call(cls, method, sig, args, Ret::String, nullptr, nullptr, &out);
}

}  // namespace ph
