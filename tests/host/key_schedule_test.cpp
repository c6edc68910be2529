/*
 * Checks the two sources of timed keys: a schedule of comma-separated "seconds:key" items, and
 * plain text typed from a given moment. Both give a list of times and key codes, with the
 * characters of a text 30 ms apart.
 */
#include "host/key_schedule.h"

#include <gtest/gtest.h>

#include "host/key_words.h"

namespace sirvane {
namespace {

// The cast comes first so that the multiplications are not done in int.
constexpr ShowTime Ms(int ms) { return static_cast<ShowTime>(ms) * 1000 * kUnitsPerMicrosecond; }

struct GoodCase {
  const char* schedule;
  std::vector<ScheduledKey> keys;
};

TEST(KeySchedule, ParsesCharactersNamesAndText) {
  // Items come out in order of time, so "2:enter,1:esc" gives Esc first, while items at the same
  // time keep their written order. A backslash is needed before a comma in a text, but a colon
  // there may stand bare.
  const std::vector<GoodCase> cases = {
      {"", {}},
      {"0:a", {{0, 0x1E61}}},
      {"1:A", {{Ms(1000), 0x1E41}}},
      {"0.5:7", {{Ms(500), 0x0837}}},
      {"2:enter,1:esc", {{Ms(1000), kKeyEsc}, {Ms(2000), kKeyEnter}}},
      {"0:SPACE,0:backspace", {{0, kKeySpace}, {0, kKeyBackspace}}},
      {"0:left,0:right,0:up,0:down", {{0, kKeyLeft}, {0, kKeyRight}, {0, kKeyUp}, {0, kKeyDown}}},
      {"0:pgup,0:pgdown,0:ins,0:del", {{0, kKeyPgUp}, {0, kKeyPgDown}, {0, kKeyIns}, {0, kKeyDel}}},
      {"0:f1,0:f10", {{0, 0x3B00}, {0, 0x4400}}},
      {"1:text=hi", {{Ms(1000), 0x2368}, {Ms(1030), 0x1769}}},
      {"0:text=a b", {{0, 0x1E61}, {Ms(30), kKeySpace}, {Ms(60), 0x3062}}},
      {"0:text=\\,\\:\\\\", {{0, 0x332C}, {Ms(30), 0x273A}, {Ms(60), 0x2B5C}}},
      {"0:\\,", {{0, 0x332C}}},
      {"0:text=a:b", {{0, 0x1E61}, {Ms(30), 0x273A}, {Ms(60), 0x3062}}},
      {"0: ", {{0, kKeySpace}}},
  };
  for (const GoodCase& c : cases) {
    std::string error;
    const auto keys = ParseKeySchedule(c.schedule, error);
    ASSERT_TRUE(keys) << c.schedule << ": " << error;
    EXPECT_EQ(*keys, c.keys) << c.schedule;
  }
}

TEST(KeySchedule, RejectsBadItemsWithAReason) {
  // A comma at either end leaves an empty item, function keys stop at f10, and \n is no escape.
  for (const char* schedule : {"a", "x:a", "-1:a", "1e3:a", "1..2:a", "1:", "1:foo", "1:f11", "1:f0", "1:text=", "1:a,",
                               ",1:a", "1:text=a\\", "1:text=a\\n", "1:\xC3\xA9", "1:text=caf\xC3\xA9", "99999999:a"}) {
    std::string error;
    EXPECT_FALSE(ParseKeySchedule(schedule, error)) << schedule;
    EXPECT_FALSE(error.empty()) << schedule;
  }
}

TEST(KeySchedule, TypedTextMakesEnterOfEveryLineEnding) {
  size_t skipped = 0;
  // The length is given because the string ends in a NUL that has to count. Ten bytes make eight
  // keys: \r\n is one Enter, and the NUL becomes no key but is counted in skipped.
  const auto keys = TypedTextKeys(std::string("a\nb\r\nc\rd\x01\0", 10), Ms(100), skipped);
  const std::vector<ScheduledKey> expected = {
      {Ms(100), 0x1E61}, {Ms(130), kKeyEnter}, {Ms(160), 0x3062}, {Ms(190), kKeyEnter},
      {Ms(220), 0x2E63}, {Ms(250), kKeyEnter}, {Ms(280), 0x2064}, {Ms(310), 0x1E01},
  };
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(skipped, 1u);
}

}  // namespace
}  // namespace sirvane
