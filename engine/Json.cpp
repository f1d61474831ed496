// JSON parsing and writing.
#include "engine/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ph {
namespace {
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at s[i] (lead byte 0x80 or above), 0 if it is not one.
size_t utf8Length(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
    const unsigned char c = at(0);
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (at(1) < lo || at(1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return n;
}

const Json& nullJson() {
    static const Json n;
    return n;
}
const std::string& emptyString() {
    static const std::string s;
    return s;
}

class Parser {
  public:
    explicit Parser(std::string_view t) : t_(t) {}
    bool run(Json& out, std::string& err) {
        skip();
        if (!value(out, 0)) {
            err = error_;
            return false;
        }
        skip();
        if (i_ != t_.size()) {
            fail("unexpected text after the value");
            err = error_;
            return false;
        }
        return true;
    }

  private:
    static constexpr int kMaxDepth = 200;

    bool fail(const char* what) {
        if (!error_.empty()) return false;
        size_t line = 1, col = 1;
        for (size_t k = 0; k < i_ && k < t_.size(); ++k) {
            if (t_[k] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        error_ = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
        return false;
    }
    void skip() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    bool lit(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        if (i_ >= t_.size()) return fail("unexpected end of text");
        char c = t_[i_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = Json(std::move(s));
            return true;
        }
        if (lit("true")) {
            out = Json(true);
            return true;
        }
        if (lit("false")) {
            out = Json(false);
            return true;
        }
        if (lit("null")) {
            out = Json();
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(out);
        return fail("expected a value");
    }
    bool number(Json& out) {
        size_t start = i_;
        if (t_[i_] == '-') ++i_;
        auto digits = [&] {
            size_t s = i_;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
            return i_ > s;
        };
        if (!digits()) return fail("bad number");
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (!digits()) return fail("bad number");
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!digits()) return fail("bad number");
        }
        std::string s(t_.substr(start, i_ - start));
        double d = std::strtod(s.c_str(), nullptr);
        if (!std::isfinite(d)) return fail("number out of range");
        out = Json(d);
        return true;
    }
    static void utf8(std::string& s, uint32_t cp) {
        if (cp >= 0xD800 && cp < 0xE000) {
            s += kReplacement;  // a surrogate without its pair
        } else if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool hex4(uint32_t& v) {
        if (i_ + 4 > t_.size()) return fail("bad \\u escape");
        v = 0;
        for (int k = 0; k < 4; ++k) {
            char h = t_[i_++];
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= static_cast<uint32_t>(h - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }
    bool string(std::string& s) {
        ++i_;  // opening quote
        while (true) {
            if (i_ >= t_.size()) return fail("unterminated string");
            char c = t_[i_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                // Text is read as UTF-8: a byte that is not part of a sequence reads as U+FFFD.
                if (const size_t n = utf8Length(t_, i_ - 1)) {
                    s += t_.substr(i_ - 1, n);
                    i_ += n - 1;
                } else {
                    s += kReplacement;
                }
                continue;
            }
            if (c != '\\') {
                s += c;
                continue;
            }
            if (i_ >= t_.size()) return fail("unterminated string");
            char e = t_[i_++];
            switch (e) {
                case '"':
                    s += '"';
                    break;
                case '\\':
                    s += '\\';
                    break;
                case '/':
                    s += '/';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && lit("\\u")) {
                        uint32_t lo = 0;
                        if (!hex4(lo)) return false;
                        if (lo >= 0xDC00 && lo < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    utf8(s, cp);
                    break;
                }
                default:
                    return fail("bad escape in string");
            }
        }
    }
    bool array(Json& out, int depth) {
        ++i_;
        out = Json::array();
        skip();
        if (i_ < t_.size() && t_[i_] == ']') {
            ++i_;
            return true;
        }
        while (true) {
            skip();
            Json v;
            if (!value(v, depth + 1)) return false;
            out.push(std::move(v));
            skip();
            if (i_ >= t_.size()) return fail("unterminated array");
            if (t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (t_[i_] == ']') {
                ++i_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }
    bool object(Json& out, int depth) {
        ++i_;
        out = Json::object();
        skip();
        if (i_ < t_.size() && t_[i_] == '}') {
            ++i_;
            return true;
        }
        while (true) {
            skip();
            if (i_ >= t_.size() || t_[i_] != '"') return fail("expected a member name");
            std::string key;
            if (!string(key)) return false;
            skip();
            if (i_ >= t_.size() || t_[i_] != ':') return fail("expected ':'");
            ++i_;
            skip();
            Json v;
            if (!value(v, depth + 1)) return false;
            out.set(std::move(key), std::move(v));
            skip();
            if (i_ >= t_.size()) return fail("unterminated object");
            if (t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (t_[i_] == '}') {
                ++i_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    std::string_view t_;
    size_t i_ = 0;
    std::string error_;
};
}  // namespace

int Json::asInt(int def) const {
    if (!isNumber() || !std::isfinite(n_)) return def;
    if (n_ > 2147483647.0) return 2147483647;
    if (n_ < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(n_);
}
const std::string& Json::asString() const {
    return isString() ? s_ : emptyString();
}
const Json::Array& Json::items() const {
    static const Array empty;
    return isArray() && a_ ? *a_ : empty;
}
const Json::Object& Json::members() const {
    static const Object empty;
    return isObject() && o_ ? *o_ : empty;
}
const Json& Json::operator[](std::string_view key) const {
    for (auto& [k, v] : members())
        if (k == key) return v;
    return nullJson();
}
bool Json::has(std::string_view key) const {
    for (auto& kv : members())
        if (kv.first == key) return true;
    return false;
}
const Json& Json::operator[](size_t i) const {
    auto& a = items();
    return i < a.size() ? a[i] : nullJson();
}
size_t Json::size() const {
    return isArray() ? items().size() : members().size();
}

void Json::push(Json v) {
    if (type_ != Type::Array) *this = array();
    if (!a_) a_ = std::make_shared<Array>();
    a_->push_back(std::move(v));
}
void Json::set(std::string key, Json v) {
    if (type_ != Type::Object) *this = object();
    if (!o_) o_ = std::make_shared<Object>();
    for (auto& kv : *o_) {
        if (kv.first == key) {
            kv.second = std::move(v);
            return;
        }
    }
    o_->emplace_back(std::move(key), std::move(v));
}

// Quoted JSON text; bytes that are not UTF-8 are written as U+FFFD, so the result is always valid.
void jsonQuote(std::string& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else if (const size_t n = utf8Length(s, i)) {
                    out += s.substr(i, n);
                    i += n - 1;
                } else {
                    out += kReplacement;
                }
        }
    }
    out += '"';
}

void Json::write(std::string& out) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += b_ ? "true" : "false";
            break;
        case Type::Number: {
            char buf[32];
            if (std::floor(n_) == n_ && std::fabs(n_) < 1e15) {
                std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n_));
            } else {
                std::snprintf(buf, sizeof buf, "%.17g", n_);  // enough digits to read back the same number
            }
            out += buf;
            break;
        }
        case Type::String:
            jsonQuote(out, s_);
            break;
        case Type::Array: {
            out += '[';
            bool first = true;
            for (auto& v : items()) {
                if (!first) out += ", ";
                first = false;
                v.write(out);
            }
            out += ']';
            break;
        }
        case Type::Object: {
            out += '{';
            bool first = true;
            for (auto& [k, v] : members()) {
                if (!first) out += ", ";
                first = false;
                jsonQuote(out, k);
                out += ": ";
                v.write(out);
            }
            out += '}';
            break;
        }
    }
}

std::string Json::dump() const {
    std::string s;
    write(s);
    return s;
}

bool Json::parse(std::string_view text, Json& out, std::string& error) {
    Parser p(text);
    return p.run(out, error);
}

}  // namespace ph
