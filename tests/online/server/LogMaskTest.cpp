/*
 * Parses JSON texts, runs them through log_mask::forLog and compares the result as text, so both
 * the masking and the order of members are checked.
 */
#include <gtest/gtest.h>

#include "online/server/LogMask.h"

namespace {

TEST(LogMask, HidesCredentialsAtAnyDepthAndKeepsTheRest) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A non-empty id, fbID or receipt becomes "***" whatever its type, so the number 42 turns into a
  // string. An empty string stays empty, and similar names such as _id, deviceID and fbIDs are
  // left alone.
  const Case cases[] = {
      {R"({"id":"guest-1","deviceID":"d"})", R"({"id":"***","deviceID":"d"})"},
      {R"({"status":"success","data":{"id":"g","loginState":"newLogin"}})",
       R"({"status":"success","data":{"id":"***","loginState":"newLogin"}})"},
      {R"({"fbID":"123","receipt":"R","price":"0.99"})", R"({"fbID":"***","receipt":"***","price":"0.99"})"},
      {R"({"fbIDs":["1","2"],"levelNumber":3})", R"({"fbIDs":["1","2"],"levelNumber":3})"},
      {R"({"id":""})", R"({"id":""})"},
      {R"({"id":42})", R"({"id":"***"})"},
      {R"({"data":{"requests":[{"_id":"r1","senderID":"s"}],"x":{"id":"deep"}}})",
       R"({"data":{"requests":[{"_id":"r1","senderID":"s"}],"x":{"id":"***"}}})"},
      {R"([{"id":"in an array"}])", R"([{"id":"***"}])"},
      {R"("id")", R"("id")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    auto j = engine::json::parseOrdered(c.in);
    ASSERT_TRUE(j);
    EXPECT_EQ(log_mask::forLog(*j), c.out) << "member order kept";
  }
}

}  // namespace
