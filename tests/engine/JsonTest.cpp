// JSON text as the driver's dumps write it, byte for byte, and reading: faults placed by line and column.
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"

using namespace ph;

namespace {
// Checks the JSON writer and reader against exact text. Most cases are tables of input and
// expected output, compared through dump(), so that number format, member order and escapes are
// all covered by one string comparison. Failed reads are compared by their message, which carries
// the line and column. This helper parses and writes back in one step, and returns a fault as text
// so that it shows up in the comparison.
std::string reread(const std::string& text) {
    Json v;
    std::string err;
    if (!Json::parse(text, v, err)) return "error: " + err;
    return v.dump();
}

// The members go in as z, a, m, which is not alphabetical, so the expected text also proves that
// insertion order is kept.
Json nested() {
    Json inner = Json::object();
    inner.set("b", Json::array());
    inner.set("c", Json::object());
    inner.set("d", nullptr);
    Json list = Json::array();
    list.push(1);
    list.push(inner);
    list.push("x");
    Json o = Json::object();
    o.set("z", true);
    o.set("a", list);
    o.set("m", false);
    o.set("z", 2.5);  // keeps its first place
    return o;
}
}  // namespace

// Later builds compare dumps across builds and platforms: this is their format.
TEST(JsonTest, DumpWritesEachValueExactly) {
    struct Case {
        Json value;
        const char* text;
    } cases[] = {
        {Json(), "null"},
        {Json(true), "true"},
        {Json(false), "false"},
        {Json(0), "0"},
        {Json(-7), "-7"},
        {Json(2147483647), "2147483647"},
        {Json(-2147483647 - 1), "-2147483648"},
        {Json(1234567890123LL), "1234567890123"},
        {Json(999999999999999LL), "999999999999999"},
        {Json(1000000000000000LL), "1000000000000000"},
        {Json(1e17), "1e+17"},
        {Json(9007199254740993LL), "9007199254740992"},  // as a double holds it
        {Json(-0.0), "0"},
        {Json(0.1), "0.10000000000000001"},
        {Json(0.1f), "0.10000000149011612"},
        {Json(-3.25), "-3.25"},
        {Json(142.5f), "142.5"},
        {Json(1e-7), "9.9999999999999995e-08"},
        {Json(1e21), "1e+21"},
        {Json(-1e300), "-1.0000000000000001e+300"},
        {Json(666666666666.6662), "666666666666.66626"},
        {Json(""), "\"\""},
        {Json("关卡 2048"), "\"关卡 2048\""},
        {Json("a\"b\\c/d"), "\"a\\\"b\\\\c/d\""},
        {Json("\n\r\t"), "\"\\n\\r\\t\""},
        {Json(std::string("\b\f\x01\x1f\x7f", 5)), "\"\\u0008\\u000c\\u0001\\u001f\x7f\""},
        {Json(std::string("n\0l", 3)), "\"n\\u0000l\""},
        {Json("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\""},
        {Json("bad\xFF"), "\"bad\xEF\xBF\xBD\""},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
        {nested(), "{\"z\": 2.5, \"a\": [1, {\"b\": [], \"c\": {}, \"d\": null}, \"x\"], \"m\": false}"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.value.dump(), c.text);
        // The written text must be a fixed point: reading it and writing it again changes nothing.
        // The original value is no use for this, since minus zero and invalid bytes have already
        // been altered by the first dump.
        EXPECT_EQ(reread(c.text), c.text) << "read back";
    }
}

TEST(JsonTest, ReadingKeepsTheTextsMeaning) {
    // A number too small for a double reads as 0, whereas one too large is a fault in the next
    // test. In the last surrogate case the first half stands alone and is replaced, and the two
    // after it form U+10000. In the last entry both names turn into the same text once their bad
    // byte is replaced, so they count as one member and the later value wins.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {" {\"b\": 1, \"a\": [true, null, \"\"]} ", "{\"b\": 1, \"a\": [true, null, \"\"]}"},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", "{\"a\": 3, \"b\": 2}"},  // the last value, in the first place
        {"[-0, 1E2, 2.50, -1e-2, 12345678901234567890]", "[0, 100, 2.5, -0.01, 1.2345678901234567e+19]"},
        {"[9223372036854775807, -9223372036854775809]", "[9.2233720368547758e+18, -9.2233720368547758e+18]"},
        {"[1e-400]", "[0]"},
        {"\"\\u00e9\\u5173\\ud83d\\ude00\\/\\b\"", "\"\xC3\xA9\xE5\x85\xB3\xF0\x9F\x98\x80/\\u0008\""},
        // A surrogate without its pair reads as U+FFFD; what follows it stays.
        {"[\"\\ud800\", \"\\udc00x\", \"\\ud800\\u0041\", \"\\uDBFF\\ud800\\udc00\"]",
         "[\"\xEF\xBF\xBD\", \"\xEF\xBF\xBDx\", \"\xEF\xBF\xBD"
         "A\", \"\xEF\xBF\xBD\xF0\x90\x80\x80\"]"},
        // So does each byte that is not UTF-8, in values and names alike.
        {"{\"k\xC3\": \"\xE0\x80x\", \"k\xFE\": 1}", "{\"k\xEF\xBF\xBD\": 1}"},
    };
    // The inputs hold invalid bytes and lone surrogates, and none of them may turn into a fault:
    // they are replaced and reading goes on.
    for (auto& c : cases) EXPECT_EQ(reread(c.in), c.out) << c.in;
}

TEST(JsonTest, FaultsAreNamedWithLineAndColumn) {
    // The limit is 201 open brackets: the 202nd is refused, and so is a plain number inside 201
    // arrays.
    const std::string deep = std::string(202, '[') + std::string(202, ']');
    const std::string deepItem = std::string(201, '[') + "1" + std::string(201, ']');
    // An empty error means that the text must be accepted. Text that breaks off is reported one
    // place past its end, as "[1, 2" with five characters gives column 6. An unknown word or a
    // number out of range is reported where it starts, a bad escape at the character that spoils
    // it. In the last entry the brackets inside the string do not count. The second run starts at
    // column 416 with two levels open, so its 200th bracket, at 615, is one too many.
    struct Case {
        std::string in, error;
    } cases[] = {
        {"", "line 1, column 1: unexpected end of text"},
        {"  \n ", "line 2, column 2: unexpected end of text"},
        {"[1, 2", "line 1, column 6: unterminated array"},
        {"{\"a\": 1", "line 1, column 8: unterminated object"},
        {"{\"type\": \"Node\",\n  \"name\" \"x\"}", "line 2, column 10: expected ':'"},
        {"{\"a\": 1 ]", "line 1, column 9: expected ',' or '}'"},
        {"[1 2]", "line 1, column 4: expected ',' or ']'"},
        {"[\"s\" null]", "line 1, column 6: expected ',' or ']'"},
        {"{\"a\" true}", "line 1, column 6: expected ':'"},
        {"[01]", "line 1, column 3: expected ',' or ']'"},
        {"{1: 2}", "line 1, column 2: expected a member name"},
        {"[1,]", "line 1, column 4: expected a value"},
        {"[tru]", "line 1, column 2: expected a value"},
        {"[true, nul", "line 1, column 8: expected a value"},
        {"[truex]", "line 1, column 6: expected a value"},
        {"{} x", "line 1, column 4: unexpected text after the value"},
        {"[1.]", "line 1, column 4: bad number"},
        {"[-]", "line 1, column 3: bad number"},
        {"[1e400]", "line 1, column 2: number out of range"},
        {"\n[\"ab", "line 2, column 5: unterminated string"},
        {"[\"a\tb\"]", "line 1, column 4: control character in string"},
        {"[\"\\x\"]", "line 1, column 4: bad escape in string"},
        {"[\"\\u12g4\"]", "line 1, column 7: bad \\u escape"},
        // Places are counted in the text as given, before its bytes that are not UTF-8 are replaced.
        {"[\"\xFF\xFE\", x]", "line 1, column 8: expected a value"},
        {std::string(201, '[') + std::string(201, ']'), ""},
        {deep, "line 1, column 202: nesting too deep"},
        {deepItem, "line 1, column 202: nesting too deep"},
        {"[\"" + deep + "\", {\"a\": " + deep + "}]", "line 1, column 615: nesting too deep"},
    };
    for (auto& c : cases) {
        // Starts as an array rather than null, so that a failed parse which cleared or partly
        // filled the target would show.
        Json v = Json::array();
        std::string err;
        EXPECT_EQ(Json::parse(c.in, v, err), c.error.empty()) << c.in;
        EXPECT_EQ(err, c.error) << c.in;
        if (!c.error.empty()) {
            EXPECT_EQ(v.dump(), "[]") << "left as it was";
        }
    }
}

TEST(JsonTest, AViewFindsWhatIsThereAndNullElsewhere) {
    Json doc;
    std::string err;
    ASSERT_TRUE(Json::parse(R"({"a": [1, 2.7, -1e10, 3e9], "s": "x", "t": true})", doc, err)) << err;
    // Both are views into doc and do not own what they show, so they are read only before doc is
    // changed.
    const JsonView v = doc.view(), a = v["a"];
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_TRUE(v.has("s"));
    EXPECT_FALSE(v.has("z"));
    // An array has no named members, not even for an index written as text.
    EXPECT_FALSE(a.has("0"));
    EXPECT_EQ(a[0].asInt(), 1);
    EXPECT_EQ(a[1].asInt(), 2);                // cut
    EXPECT_EQ(a[2].asInt(), -2147483647 - 1);  // held to the int range
    EXPECT_EQ(a[3].asInt(), 2147483647);
    EXPECT_DOUBLE_EQ(a[1].asNumber(), 2.7);
    // An index past the end, an unknown name and a lookup in a value of the wrong kind all give
    // null rather than a fault, so lookups can be chained without testing each step.
    EXPECT_TRUE(a[4].isNull());
    EXPECT_TRUE(v["z"].isNull());
    EXPECT_TRUE(v["s"]["k"].isNull());
    EXPECT_TRUE(v["s"][0].isNull());
    EXPECT_EQ(v["s"].size(), 0u);
    EXPECT_EQ(v["s"].asString(), "x");
    EXPECT_EQ(v["t"].asString(), "");
    // The argument is the fallback for a value of another kind; the text "x" is not converted.
    // asString() falls back to an empty text in the same way.
    EXPECT_EQ(v["s"].asNumber(5), 5);
    EXPECT_EQ(v["s"].asInt(6), 6);
    EXPECT_TRUE(v["t"].asBool());
    EXPECT_TRUE(a.asBool(true));
    // An owned copy of a part stays when the document changes.
    Json part = v["a"];
    doc.set("a", 0);
    EXPECT_EQ(part.dump(), "[1, 2.7000000000000002, -10000000000, 3000000000]");
    EXPECT_EQ(doc.dump(), R"({"a": 0, "s": "x", "t": true})");
}
