// The bridge host over a Java VM: static method calls by class path, name and signature.
#pragma once

#include <jni.h>

#include "hall/PlatformBridge.h"

namespace ph {

class JniHost : public BridgeHost {
  public:
    // The VM the library was loaded by (JNI_OnLoad), or one made by a test.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* env();
    static JniHost& getInstance();

    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<BridgeArg>& args) override;
    bool callBool(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<BridgeArg>& args, bool& out) override;
    bool callInt(const std::string& cls, const std::string& method, const std::string& sig,
                 const std::vector<BridgeArg>& args, int& out) override;
    bool callString(const std::string& cls, const std::string& method, const std::string& sig,
                    const std::vector<BridgeArg>& args, std::string& out) override;

  private:
    enum class Ret { Void, Bool, Int, String };
    bool call(const std::string& cls, const std::string& method, const std::string& sig,
              const std::vector<BridgeArg>& args, Ret ret, bool* b, int* i, std::string* s);
};

}  // namespace ph
