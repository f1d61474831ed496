// JSON values on the nlohmann library: strict reading (errors name line and column) and our compact writer.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace ph {

// Read access to a value inside a Json; it lives as long as that Json is left unchanged.
class JsonView {
  public:
    JsonView();  // null
    explicit JsonView(const nlohmann::ordered_json& v) : v_(&v) {}

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    bool asBool(bool def = false) const;
    double asNumber(double def = 0) const;
    // The number cut to an int, held to the int range.
    int asInt(int def = 0) const;
    // "" unless this is a text.
    const std::string& asString() const;

    // Object access: null when the key is absent or this is not an object.
    JsonView operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    // Array access: null when out of range.
    JsonView operator[](size_t i) const;
    // Items of an array, members of an object, else 0.
    size_t size() const;

    std::string dump() const;
    const nlohmann::ordered_json& value() const { return *v_; }

  private:
    const nlohmann::ordered_json* v_;
};

// A value owned: built member by member in the written order, or read from text.
class Json {
  public:
    Json();  // null
    Json(std::nullptr_t);
    Json(bool b);
    Json(int n);
    Json(long n);
    Json(long long n);
    Json(double n);
    Json(float n);
    Json(const char* s);
    Json(std::string s);
    Json(std::string_view s);
    Json(JsonView v);  // a copy of the value seen
    Json(const Json& o);
    Json(Json&& o) noexcept;
    Json& operator=(const Json& o);
    Json& operator=(Json&& o) noexcept;
    ~Json();
    static Json array();
    static Json object();

    // Appends an item; a value that is not an array becomes an empty one first.
    void push(Json v);
    // Sets a member; a value that is not an object becomes an empty one first. A key already there
    // keeps its place and takes the new value.
    void set(std::string key, Json v);

    JsonView view() const;
    JsonView operator[](std::string_view key) const { return view()[key]; }
    // Compact text: ", " and ": " between items; integral numbers below 1e15 as integers, others with 17
    // digits; text as UTF-8, where a byte that is not UTF-8 is written as U+FFFD.
    std::string dump() const;
    // Parses text; on failure returns false, leaves out as it was and sets error to "line L, column C:
    // what". In texts a byte that is not UTF-8, and a \u escape of a surrogate without its pair, read as
    // U+FFFD. A member named twice keeps its first place and its last value.
    static bool parse(std::string_view text, Json& out, std::string& error);

  private:
    nlohmann::ordered_json& own();
    nlohmann::ordered_json take();

    std::unique_ptr<nlohmann::ordered_json> v_;  // null when the value is null
};

}  // namespace ph
