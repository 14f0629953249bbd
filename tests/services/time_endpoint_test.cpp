// The local time endpoint: only a plain decimal body is a time; failures and delays come from
// the settings; answers arrive at a dispatch, never inside fetch.

#include <gtest/gtest.h>

#include "platform/services/time_local.h"

namespace pim::services {
namespace {

TEST(TimeEndpoint, OnlyAPlainDecimalBodyIsATime) {
  // nullopt means the body is refused as a whole; no part of it is used as a time.
  struct Case {
    const char* body;
    std::optional<int64_t> seconds;
  };
  // Spaces and line ends around the digits are accepted, but a space between digits is not.
  // INT64_MAX is the largest accepted value and one more is refused instead of wrapping. Signs,
  // exponents, fractions and hex are refused too.
  for (const Case& c : {Case{"1700000000", 1700000000}, Case{" 1700000000\r\n", 1700000000}, Case{"0", 0},
                        Case{"9223372036854775807", INT64_MAX}, Case{"9223372036854775808", std::nullopt},
                        Case{"", std::nullopt}, Case{"  ", std::nullopt}, Case{"-5", std::nullopt},
                        Case{"+5", std::nullopt}, Case{"17e8", std::nullopt}, Case{"1700000000.5", std::nullopt},
                        Case{"0x10", std::nullopt}, Case{"12 34", std::nullopt}, Case{"<html>", std::nullopt}})
    EXPECT_EQ(parseTimeBody(c.body), c.seconds) << '"' << c.body << '"';
}

TEST(TimeEndpoint, AnswersFromItsSettingsAtADispatchAfterTheDelay) {
  // In manual mode the test moves the time itself with advance, so the delay is checked without
  // waiting.
  ServiceClock clock(ServiceClock::Mode::Manual);
  ServiceRecorder recorder;
  LocalTimeEndpoint endpoint(clock, recorder, {"1700000000", false, 0.5});
  std::vector<std::optional<int64_t>> answers;
  endpoint.fetch([&](std::optional<int64_t> s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty());  // never inside fetch
  endpoint.dispatch();
  clock.advance(0.4);
  endpoint.dispatch();
  EXPECT_TRUE(answers.empty());  // not before the delay
  // 0.4 + 0.1 reaches the delay of 0.5, and the answer still waits for the next dispatch.
  clock.advance(0.1);
  endpoint.dispatch();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], 1700000000);

  // The failure flag wins over a valid body, and with no delay the next dispatch answers without
  // advancing the clock.
  endpoint.setSettings({"1700000000", true, 0});
  endpoint.fetch([&](std::optional<int64_t> s) { answers.push_back(s); });
  endpoint.dispatch();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], std::nullopt);
  const std::string records = recorder.toJson().dump();
  EXPECT_NE(records.find("\"answer\""), std::string::npos) << records;
  EXPECT_NE(records.find("\"failed\""), std::string::npos) << records;
}

}  // namespace
}  // namespace pim::services
