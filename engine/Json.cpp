// JSON reading through the library's event parser, and our writer.
#include "engine/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace ph {
namespace {
using nlohmann::ordered_json;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr size_t kMaxDepth = 200;
constexpr std::string_view kWords[] = {"true", "false", "null"};

const ordered_json& nullValue() {
    static const ordered_json n;
    return n;
}
const std::string& emptyString() {
    static const std::string s;
    return s;
}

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

// The four hex digits at t[i], or -1.
long hex4(std::string_view t, size_t i) {
    if (i + 4 > t.size()) return -1;
    long v = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const char h = t[k];
        v <<= 4;
        if (h >= '0' && h <= '9')
            v |= h - '0';
        else if (h >= 'a' && h <= 'f')
            v |= h - 'a' + 10;
        else if (h >= 'A' && h <= 'F')
            v |= h - 'A' + 10;
        else
            return -1;
    }
    return v;
}

// The text as the library is given it: inside strings, a byte that is not UTF-8 becomes U+FFFD, and so
// does the \u escape of a surrogate without its pair (the library refuses both). Each replaced byte makes
// the text two bytes longer; `grown` keeps their offsets in the original, to name places in it.
struct Readable {
    std::string_view text;  // the original, or `copy` when something was replaced
    std::string copy;
    std::vector<size_t> grown;

    explicit Readable(std::string_view t) : text(t) {
        size_t kept = 0;  // t[0, kept) is in copy
        bool changed = false;
        const auto replace = [&](size_t at, size_t n, std::string_view with) {
            copy.append(t.substr(kept, at - kept));
            copy.append(with);
            kept = at + n;
            changed = true;
        };
        bool inString = false;
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (!inString || c == '"') {
                inString = inString != (c == '"');
            } else if (c == '\\') {
                const long cp = i + 1 < t.size() && t[i + 1] == 'u' ? hex4(t, i + 2) : -1;
                if (cp < 0xD800 || cp > 0xDFFF) {  // not a surrogate: the escape as it is
                    ++i;
                    continue;
                }
                const long lo = cp < 0xDC00 && t.substr(i + 6, 2) == "\\u" ? hex4(t, i + 8) : -1;
                if (lo >= 0xDC00 && lo <= 0xDFFF) {  // a pair
                    i += 11;
                } else {
                    replace(i + 2, 4, "fffd");
                    i += 5;
                }
            } else if (static_cast<unsigned char>(c) < 0x80) {
                continue;  // control characters too: the library refuses them
            } else if (const size_t n = utf8Length(t, i)) {
                i += n - 1;
            } else {
                replace(i, 1, kReplacement);
                grown.push_back(i);
            }
        }
        if (changed) {
            copy.append(t.substr(kept));
            text = copy;
        }
    }
    Readable(const Readable&) = delete;
    Readable& operator=(const Readable&) = delete;

    // The original offset of an offset in text.
    size_t original(size_t at) const {
        size_t k = 0;
        while (k < grown.size() && grown[k] + 2 * k < at) ++k;
        return k > 0 && at < grown[k - 1] + 2 * (k - 1) + 3 ? grown[k - 1] : at - 2 * k;
    }
};

std::string lineAndColumn(std::string_view t, size_t at) {
    size_t line = 1, col = 1;
    for (size_t k = 0; k < at && k < t.size(); ++k) {
        if (t[k] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col) + ": ";
}

// Where the first value nested deeper than kMaxDepth starts; the text before it is well formed.
size_t deepValueAt(std::string_view t) {
    std::vector<char> open;
    bool memberName = false;
    for (size_t i = t.starts_with("\xEF\xBB\xBF") ? 3 : 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':') continue;
        if (c == ',') {
            memberName = !open.empty() && open.back() == '{';
            continue;
        }
        if (c == ']' || c == '}') {
            if (!open.empty()) open.pop_back();
            continue;
        }
        const bool isValue = !(c == '"' && memberName);
        if (isValue && open.size() > kMaxDepth) return i;
        memberName = c == '{';
        if (c == '[' || c == '{') {
            open.push_back(c);
        } else if (c == '"') {
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
        } else {
            while (i + 1 < t.size() &&
                   std::string_view("]},: \t\n\r").find(t[i + 1]) == std::string_view::npos)
                ++i;
        }
    }
    return t.size();
}

// Where the token the library shows as `shown` starts, given where it ends; the library writes the
// control bytes of a token as "<U+00XX>". It shows a string or a number from its start, a word from the
// last string or number on.
size_t tokenStart(std::string_view t, size_t end, std::string_view shown) {
    size_t k = shown.size();
    while (k > 0 && end > 0) {
        const auto c = static_cast<unsigned char>(t[--end]);
        k -= std::min(k, size_t{c <= 0x1F ? 8u : 1u});
    }
    return end;
}

// Where a refused word starts if it begins as true, false or null do; else `last`, where the reader stopped.
size_t literalStart(std::string_view t, size_t last) {
    size_t w = last;
    while (w > 0 && t[w - 1] >= 'a' && t[w - 1] <= 'z') --w;
    const std::string_view word = t.substr(w, last - w);
    for (std::string_view literal : kWords)
        if (!word.empty() && word.size() < literal.size() && literal.starts_with(word)) return w;
    return last;
}

// Our short words for the library's error message ("syntax error while parsing CONTEXT - PROBLEM").
std::string problem(std::string_view msg) {
    const auto dash = msg.find(" - ");
    const std::string_view rest = dash == std::string_view::npos ? msg : msg.substr(dash + 3);
    if (msg.ends_with("; expected end of input")) return "unexpected text after the value";
    if (!rest.starts_with("unexpected ")) {  // the reader's own fault, before "; last read: '...'"
        const std::string_view what = rest.substr(0, rest.find("; last read: '"));
        static const std::pair<std::string_view, const char*> words[] = {
            {"invalid string: missing closing quote", "unterminated string"},
            {"invalid string: control character", "control character in string"},
            {"invalid string: '\\u' must be followed by 4 hex digits", "bad \\u escape"},
            {"invalid string: forbidden character after backslash", "bad escape in string"},
            {"invalid number", "bad number"},
            {"invalid literal", "expected a value"},
            {"invalid BOM", "expected a value"},
        };
        for (auto& [start, word] : words)
            if (what.starts_with(start)) return word;
        return std::string(what);
    }
    if (rest.starts_with("unexpected end of input")) {
        if (rest.ends_with("; expected ']'")) return "unterminated array";
        if (rest.ends_with("; expected '}'")) return "unterminated object";
        return "unexpected end of text";
    }
    static const std::pair<std::string_view, const char*> expected[] = {
        {"; expected string literal", "expected a member name"},
        {"; expected ':'", "expected ':'"},
        {"; expected ']'", "expected ',' or ']'"},
        {"; expected '}'", "expected ',' or '}'"},
        {"; expected '[', '{', or a literal", "expected a value"},
    };
    for (auto& [end, word] : expected)
        if (rest.ends_with(end)) return word;
    return std::string(rest);
}

// Builds the value from the library's events; stops at the first fault, which it places in the text.
class Builder final : public nlohmann::json_sax<ordered_json> {
  public:
    Builder(std::string_view text, ordered_json& root) : text_(text), root_(root) {}

    bool tooDeep = false;
    size_t errorAt = 0;
    std::string error;

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t v, const string_t&) override { return add(v); }
    bool string(string_t& v) override { return add(std::move(v)); }
    bool binary(binary_t&) override { return false; }  // not in JSON text
    bool start_object(std::size_t) override { return open(ordered_json::object()); }
    bool key(string_t& k) override {
        member_ = &(*open_.back())[std::move(k)];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(ordered_json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& token,
                     const ordered_json::exception& ex) override {
        // The library counts the end of the text as one byte read.
        const size_t end = std::min(position, text_.size());
        const std::string_view msg = ex.what();
        const auto dash = msg.find(" - ");
        const std::string_view rest = dash == std::string_view::npos ? "" : msg.substr(dash + 3);
        if (ex.id == 406) {  // a number beyond double
            errorAt = tokenStart(text_, end, token);
            error = "number out of range";
            return false;
        }
        if (rest.starts_with("unexpected end of input")) {
            errorAt = text_.size();
        } else if (rest.starts_with("unexpected '")) {  // one character, the last one read
            errorAt = end > 0 ? end - 1 : 0;
        } else if (rest.starts_with("unexpected ")) {  // a whole string, number or word
            errorAt = tokenStart(text_, end, token);
            for (std::string_view word : kWords)
                if (rest.substr(11).starts_with(word)) errorAt = end - std::min(end, word.size());
        } else {  // the reader stopped at the byte it could not take
            errorAt = position > text_.size() || end == 0 ? text_.size() : end - 1;
            if (rest.starts_with("invalid literal")) errorAt = literalStart(text_, errorAt);
        }
        error = problem(msg);
        return false;
    }

  private:
    bool add(ordered_json v) { return place(std::move(v)) != nullptr; }
    // Puts a value where the text puts it: the root, the next item of an array or the member just named.
    ordered_json* place(ordered_json v) {
        if (open_.size() > kMaxDepth) {
            tooDeep = true;
            return nullptr;
        }
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        ordered_json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *member_ = std::move(v);
        return member_;
    }
    bool open(ordered_json v) {
        ordered_json* p = place(std::move(v));
        if (p) open_.push_back(p);
        return p != nullptr;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    ordered_json& root_;
    std::vector<ordered_json*> open_;  // the arrays and objects not closed yet, innermost last
    ordered_json* member_ = nullptr;
};

// Quoted JSON text; bytes that are not UTF-8 are written as U+FFFD, so the result is always valid.
void quote(std::string& out, std::string_view s) {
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

// Every number as a double, as the driver's dumps have always written them.
void writeNumber(std::string& out, double n) {
    char buf[32];
    if (std::floor(n) == n && std::fabs(n) < 1e15) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
    } else {
        std::snprintf(buf, sizeof buf, "%.17g", n);  // enough digits to read back the same number
    }
    out += buf;
}

void write(std::string& out, const ordered_json& v) {
    using T = ordered_json::value_t;
    switch (v.type()) {
        case T::boolean:
            out += v.get<bool>() ? "true" : "false";
            break;
        case T::number_integer:
        case T::number_unsigned:
        case T::number_float:
            writeNumber(out, v.get<double>());
            break;
        case T::string:
            quote(out, v.get_ref<const std::string&>());
            break;
        case T::array: {
            out += '[';
            bool first = true;
            for (auto& item : v) {
                if (!first) out += ", ";
                first = false;
                write(out, item);
            }
            out += ']';
            break;
        }
        case T::object: {
            out += '{';
            bool first = true;
            for (auto& [k, item] : v.get_ref<const ordered_json::object_t&>()) {
                if (!first) out += ", ";
                first = false;
                quote(out, k);
                out += ": ";
                write(out, item);
            }
            out += '}';
            break;
        }
        default:  // null; binary and discarded values are never built
            out += "null";
    }
}
}  // namespace

JsonView::JsonView() : v_(&nullValue()) {}
bool JsonView::isNull() const {
    return v_->is_null();
}
bool JsonView::isBool() const {
    return v_->is_boolean();
}
bool JsonView::isNumber() const {
    return v_->is_number();
}
bool JsonView::isString() const {
    return v_->is_string();
}
bool JsonView::isArray() const {
    return v_->is_array();
}
bool JsonView::isObject() const {
    return v_->is_object();
}
bool JsonView::asBool(bool def) const {
    return isBool() ? v_->get<bool>() : def;
}
double JsonView::asNumber(double def) const {
    return isNumber() ? v_->get<double>() : def;
}
int JsonView::asInt(int def) const {
    const double n = asNumber(0);
    if (!isNumber() || !std::isfinite(n)) return def;
    if (n > 2147483647.0) return 2147483647;
    if (n < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(n);
}
const std::string& JsonView::asString() const {
    return isString() ? v_->get_ref<const std::string&>() : emptyString();
}
JsonView JsonView::operator[](std::string_view key) const {
    if (!isObject()) return JsonView();
    auto it = v_->find(key);
    return it == v_->end() ? JsonView() : JsonView(*it);
}
bool JsonView::has(std::string_view key) const {
    return isObject() && v_->contains(key);
}
JsonView JsonView::operator[](size_t i) const {
    return isArray() && i < v_->size() ? JsonView((*v_)[i]) : JsonView();
}
size_t JsonView::size() const {
    return isArray() || isObject() ? v_->size() : 0;
}
std::string JsonView::dump() const {
    std::string s;
    write(s, *v_);
    return s;
}

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool b) : v_(std::make_unique<ordered_json>(b)) {}
Json::Json(int n) : v_(std::make_unique<ordered_json>(n)) {}
Json::Json(long n) : v_(std::make_unique<ordered_json>(n)) {}
Json::Json(long long n) : v_(std::make_unique<ordered_json>(n)) {}
Json::Json(double n) : v_(std::make_unique<ordered_json>(n)) {}
Json::Json(float n) : v_(std::make_unique<ordered_json>(static_cast<double>(n))) {}
Json::Json(const char* s) : v_(std::make_unique<ordered_json>(s)) {}
Json::Json(std::string s) : v_(std::make_unique<ordered_json>(std::move(s))) {}
Json::Json(std::string_view s) : v_(std::make_unique<ordered_json>(std::string(s))) {}
Json::Json(JsonView v) : v_(v.isNull() ? nullptr : std::make_unique<ordered_json>(v.value())) {}
Json::Json(const Json& o) : v_(o.v_ ? std::make_unique<ordered_json>(*o.v_) : nullptr) {}
Json::Json(Json&& o) noexcept = default;
Json& Json::operator=(const Json& o) {
    if (this != &o) v_ = o.v_ ? std::make_unique<ordered_json>(*o.v_) : nullptr;
    return *this;
}
Json& Json::operator=(Json&& o) noexcept = default;
Json::~Json() = default;

Json Json::array() {
    Json j;
    j.v_ = std::make_unique<ordered_json>(ordered_json::array());
    return j;
}
Json Json::object() {
    Json j;
    j.v_ = std::make_unique<ordered_json>(ordered_json::object());
    return j;
}
ordered_json& Json::own() {
    if (!v_) v_ = std::make_unique<ordered_json>();
    return *v_;
}
ordered_json Json::take() {
    return v_ ? std::move(*v_) : ordered_json();
}

void Json::push(Json v) {
    ordered_json& a = own();
    if (!a.is_array()) a = ordered_json::array();
    a.push_back(v.take());
}
void Json::set(std::string key, Json v) {
    ordered_json& o = own();
    if (!o.is_object()) o = ordered_json::object();
    o[std::move(key)] = v.take();
}

JsonView Json::view() const {
    return v_ ? JsonView(*v_) : JsonView();
}
std::string Json::dump() const {
    return view().dump();
}

bool Json::parse(std::string_view text, Json& out, std::string& error) {
    const Readable r(text);
    auto value = std::make_unique<ordered_json>();
    Builder b(r.text, *value);
    if (!ordered_json::sax_parse(r.text.begin(), r.text.end(), &b)) {
        if (b.tooDeep) {
            b.errorAt = deepValueAt(r.text);
            b.error = "nesting too deep";
        }
        error = lineAndColumn(text, r.original(b.errorAt)) + b.error;
        return false;
    }
    out.v_ = std::move(value);
    return true;
}

}  // namespace ph
