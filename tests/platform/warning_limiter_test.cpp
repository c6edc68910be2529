// Warnings a loop repeats are shown ten times, then counted once at the end.
#include "platform/warning_limiter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sirvane {
namespace {

TEST(WarningLimiter, ShowsTenOfAKindThenCountsTheRestOnce) {
  std::ostringstream target;
  LimitedErrorStream err(target);
  std::string expected;
  for (int line = 1; line <= 25; ++line) {
    err << "sirvane: no label 'x' for the jump on line " << line << '\n';
    if (line <= 10) expected += "sirvane: no label 'x' for the jump on line " + std::to_string(line) + "\n";
    err << "Syntax error\n";  // the show's own message is never held back
    expected += "Syntax error\n";
  }
  err << "sirvane: a warning of another kind\n";
  expected += "sirvane: a warning of another kind\n";
  err << "sirvane: half a line";
  EXPECT_EQ(target.str(), expected);  // lines go out whole
  err.Finish();
  expected += "sirvane: half a line\n";
  expected += "sirvane: 15 more warnings like \"no label 'x' for the jump on line 11\"\n";
  EXPECT_EQ(target.str(), expected);
  err.Finish();  // nothing more to say
  EXPECT_EQ(target.str(), expected);
}

}  // namespace
}  // namespace sirvane
