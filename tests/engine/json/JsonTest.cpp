/*
 * Feeds JSON text and hand-built values to the readers and compares what each one makes of them. A
 * single table drives the typed readers for both Json and OrderedJson, so the two document types
 * are held to the same conversions. A reader that cannot represent a value returns an empty
 * optional or a null pointer instead of throwing, and parsing bad text does likewise. Later tests
 * cover values no text can produce, limits on nesting, member order and the dumping of broken
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/Json.h"

namespace json = engine::json;
using engine::Json;
using engine::OrderedJson;

namespace {

struct Row {
  const char* text;  // the value of member "v"; nullptr: no member at all
  std::optional<int> i;
  std::optional<std::int64_t> i64;
  std::optional<float> f;
  std::optional<bool> b;
  std::optional<std::string> s;
};

// Keeps the table columns narrow: an empty optional, meaning the reader must refuse the value.
constexpr auto no = std::nullopt;

// One table for every reader: what each makes of the same value.
const Row kRows[] = {
    // text                     int          int64                    float           bool  string
    {"5", 5, 5, 5.f, no, no},
    {"-7", -7, -7, -7.f, no, no},
    {"0", 0, 0, 0.f, no, no},
    {"-0", 0, 0, 0.f, no, no},  // an integer: no sign
    {"-0.0", 0, 0, -0.f, no, no},
    {"2.9", 2, 2, 2.9f, no, no},
    {"-2.9", -2, -2, -2.9f, no, no},
    {"2147483647", 2147483647, 2147483647, 2147483647.f, no, no},
    {"2147483648", no, 2147483648LL, 2147483648.f, no, no},
    {"-2147483648", -2147483647 - 1, -2147483648LL, -2147483648.f, no, no},
    {"-2147483649", no, -2147483649LL, -2147483649.f, no, no},
    {"2147483647.9", 2147483647, 2147483647, 2147483647.9f, no, no},
    {"-2147483648.9", -2147483647 - 1, -2147483648LL, -2147483648.9f, no, no},
    {"2147483648.0", no, 2147483648LL, 2147483648.f, no, no},
    {"9223372036854775807", no, std::numeric_limits<std::int64_t>::max(), 9223372036854775807.f, no, no},
    {"9223372036854775808", no, no, 9223372036854775808.f, no, no},
    {"-9223372036854775808", no, std::numeric_limits<std::int64_t>::min(), -9223372036854775808.f, no, no},
    {"18446744073709551615", no, no, 18446744073709551615.f, no, no},
    {"1e19", no, no, 1e19f, no, no},
    {"1e300", no, no, no, no, no},
    {"-1e300", no, no, no, no, no},
    {"1e-300", 0, 0, 0.f, no, no},
    {"true", no, no, no, true, no},
    {"false", no, no, no, false, no},
    {"\"5\"", no, no, no, no, "5"},
    {"\"\"", no, no, no, no, ""},
    {"null", no, no, no, no, no},
    {"[1]", no, no, no, no, no},
    {"{\"a\":1}", no, no, no, no, no},
    {nullptr, no, no, no, no, no},
};

template <class J>
void checkRows() {
  for (const auto& r : kRows) {
    // Text 5 gives {"v":5}. A null text gives a document without "v", so a missing member goes
    // through the same checks as a member of the wrong type.
    const std::string doc = r.text ? std::string("{\"v\":") + r.text + "}" : "{\"other\":1}";
    SCOPED_TRACE(doc);
    std::optional<J> parsed;
    if constexpr (std::is_same_v<J, Json>)
      parsed = json::parse(doc);
    else
      parsed = json::parseOrdered(doc);
    // A failed parse leaves this function at once, because the optional is dereferenced on the
    // next line.
    ASSERT_TRUE(parsed);
    const J& obj = *parsed;
    EXPECT_EQ(json::readInt(obj, "v"), r.i);
    EXPECT_EQ(json::readInt64(obj, "v"), r.i64);
    EXPECT_EQ(json::readFloat(obj, "v"), r.f);
    if (r.f) {
      // Equality cannot tell -0.0 from 0.0, so the sign bit is compared separately. The "-0.0" row
      // needs it set and the "-0" row needs it clear.
      EXPECT_EQ(std::signbit(*json::readFloat(obj, "v")), std::signbit(*r.f));
    }
    EXPECT_EQ(json::readBool(obj, "v"), r.b);
    EXPECT_EQ(json::readString(obj, "v"), r.s);
    if (const J* v = json::member(obj, "v")) {
      // The value readers agree with the member readers.
      EXPECT_EQ(json::readInt(*v), r.i);
      EXPECT_EQ(json::readString(*v), r.s);
    }
  }
}

}  // namespace

TEST(JsonRead, NumbersBoolsAndStringsByTable) { checkRows<Json>(); }
TEST(JsonRead, OrderedJsonReadsTheSame) { checkRows<OrderedJson>(); }

TEST(JsonRead, ValuesBuiltInCodeThatParsingCannotMake) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (Json v : {Json(nan), Json(inf), Json(-inf)}) {
    EXPECT_EQ(json::readInt(v), std::nullopt);
    EXPECT_EQ(json::readInt64(v), std::nullopt);
    EXPECT_EQ(json::readFloat(v), std::nullopt);
    EXPECT_EQ(json::readDouble(v), std::nullopt);
  }
  // The largest float is about 3.403e38, so 3.5e38 is refused rather than turned into infinity,
  // while 3.4e38 on the next line still fits.
  EXPECT_EQ(json::readFloat(Json(3.5e38)), std::nullopt);  // beyond float
  EXPECT_EQ(json::readFloat(Json(3.4e38)), 3.4e38f);
  // An unsigned number is stored under a different type from a signed one, and readInt has to
  // accept both when the value fits.
  EXPECT_EQ(json::readInt(Json(std::uint64_t(7))), 7);
}

TEST(JsonRead, ArraysAndObjects) {
  auto doc = json::parse(R"({"list":[1,2],"obj":{"x":1},"n":3})");
  ASSERT_TRUE(doc);
  const Json* list = json::readArray(*doc, "list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  EXPECT_EQ(json::readInt((*list)[1]), 2);
  EXPECT_TRUE(json::readObject(*doc, "obj"));
  // The member exists but has the wrong type, which gives the same null pointer as a missing one.
  EXPECT_EQ(json::readArray(*doc, "obj"), nullptr);
  EXPECT_EQ(json::readObject(*doc, "list"), nullptr);
  EXPECT_EQ(json::readArray(*doc, "n"), nullptr);
  EXPECT_EQ(json::readArray(*doc, "missing"), nullptr);
  // Members of something that is not an object: nothing, no throw.
  EXPECT_EQ(json::readInt(*list, "0"), std::nullopt);
  EXPECT_EQ(json::member(Json(), "x"), nullptr);
  EXPECT_EQ(json::readString(Json("text"), "x"), std::nullopt);
}

TEST(JsonParse, BadTextGivesNothing) {
  // One bracket over the limit. Its counterpart deepOk nests exactly kMaxDepth arrays and must
  // parse, which pins the limit from both sides.
  const std::string deep(json::kMaxDepth + 1, '[');
  const std::string deepOk = std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']');
  // The entry with an explicit length of 8 is the seven characters of {"a":1} plus a zero byte,
  // which counts as trailing text and must not be taken as the end.
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "{\"a\":}",
      "[1,]",
      "{'a':1}",
      "// comment\n{}",
      "{} trailing",
      "NaN",
      "1e400",
      "\"\xff\xfe\"",  // invalid UTF-8
      "\"unterminated",
      std::string("{\"a\":1}\0", 8),
      deep + std::string(json::kMaxDepth + 1, ']'),
      "[\"[[[[\"," + deep,  // brackets inside strings do not count, the rest does
  };
  for (const auto& c : cases) EXPECT_EQ(json::parse(c), std::nullopt) << c.substr(0, 40);
  EXPECT_TRUE(json::parse(deepOk));
  // A thousand brackets inside a string are plain characters, so the depth limit does not apply to
  // them.
  EXPECT_TRUE(json::parse("[\"" + std::string(1000, '[') + "\"]"));
  EXPECT_EQ(json::parse(" {\"a\" : [1, 2.5, \"x\", null, true]} "), (Json{{"a", {1, 2.5, "x", nullptr, true}}}));
}

TEST(JsonParse, OrderedJsonKeepsMemberOrder) {
  auto doc = json::parseOrdered(R"({"zeta":1,"alpha":2,"mid":3})");
  ASSERT_TRUE(doc);
  EXPECT_EQ(json::dump(*doc), R"({"zeta":1,"alpha":2,"mid":3})");
  // Plain Json sorts its members by name, so the same kind of input comes out with alpha first.
  EXPECT_EQ(json::dump(*json::parse(R"({"zeta":1,"alpha":2})")), R"({"alpha":2,"zeta":1})");
}

TEST(JsonParse, DumpNeverThrowsOnBadUtf8) {
  Json v = std::string("ok\xff");
  // The stray byte 0xff is replaced by U+FFFD, whose UTF-8 form is ef bf bd, and the valid "ok"
  // before it is kept.
  EXPECT_EQ(json::dump(v), "\"ok\xef\xbf\xbd\"");
}
