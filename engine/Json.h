// A small JSON value with a strict parser (errors name line and column) and a compact writer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ph {

class Json {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;  // keeps the written order

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : type_(Type::Bool), b_(b) {}
    Json(int n) : type_(Type::Number), n_(n) {}
    Json(long n) : type_(Type::Number), n_(static_cast<double>(n)) {}
    Json(long long n) : type_(Type::Number), n_(static_cast<double>(n)) {}
    Json(double n) : type_(Type::Number), n_(n) {}
    Json(float n) : type_(Type::Number), n_(n) {}
    Json(const char* s) : type_(Type::String), s_(s) {}
    Json(std::string s) : type_(Type::String), s_(std::move(s)) {}
    Json(std::string_view s) : type_(Type::String), s_(s) {}
    static Json array() {
        Json j;
        j.type_ = Type::Array;
        return j;
    }
    static Json object() {
        Json j;
        j.type_ = Type::Object;
        return j;
    }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool asBool(bool def = false) const { return isBool() ? b_ : def; }
    double asNumber(double def = 0) const { return isNumber() ? n_ : def; }
    int asInt(int def = 0) const;
    const std::string& asString() const;
    const Array& items() const;
    const Object& members() const;

    // Object access: null when the key is absent or this is not an object.
    const Json& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    // Array access: null when out of range.
    const Json& operator[](size_t i) const;
    size_t size() const;

    void push(Json v);
    void set(std::string key, Json v);

    std::string dump() const;
    // Parses text; on failure returns false and sets error to "line L, column C: what".
    static bool parse(std::string_view text, Json& out, std::string& error);

  private:
    void write(std::string& out) const;

    Type type_ = Type::Null;
    bool b_ = false;
    double n_ = 0;
    std::string s_;
    std::shared_ptr<Array> a_;
    std::shared_ptr<Object> o_;
};

// Appends s to out as a JSON string literal.
void jsonQuote(std::string& out, std::string_view s);

}  // namespace ph
