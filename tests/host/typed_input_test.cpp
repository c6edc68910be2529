/*
 * Feeds TypedInput through a pipe and checks the keys it makes, their times and its messages. The
 * fixture holds both ends, so a test decides which bytes have arrived and when the input ends.
 */
#include "host/typed_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "host/key_words.h"

namespace sirvane {
namespace {

// The cast comes first so that the multiplication is done in ShowTime and not in int.
constexpr ShowTime Ms(int ms) { return static_cast<ShowTime>(ms) * 1000 * kUnitsPerMicrosecond; }

class TypedInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    // CloseWriter leaves -1 here, which keeps the descriptor from being closed twice.
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Write(std::string_view bytes) { ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void CloseWriter() {
    close(fds_[1]);
    fds_[1] = -1;
  }

  int fds_[2] = {-1, -1};
  std::ostringstream messages_;
};

const auto kNoWait = std::function<bool()>();

TEST_F(TypedInputTest, EachLineIsTypedOnFromTheLastKeyAndOnlyWhenItHasCome) {
  TypedInput input(fds_[0], messages_);
  EXPECT_EQ(input.NextLineTime(), 0);
  EXPECT_FALSE(input.ReadLine(kNoWait)) << "nothing there yet";
  Write("a\r\nb");
  // Keys are 30 ms apart: 'a' at 0, Enter at 30, so the next line starts at 60. CR and LF together
  // give one Enter.
  EXPECT_EQ(input.ReadLine(kNoWait), (std::vector<ScheduledKey>{{0, 0x1E61}, {Ms(30), kKeyEnter}}));
  EXPECT_EQ(input.NextLineTime(), Ms(60));
  EXPECT_FALSE(input.ReadLine(kNoWait)) << "a line without its LF waits for it";
  // The length is passed because a NUL would otherwise end the text.
  Write(std::string_view("\0\n", 2));
  EXPECT_EQ(input.ReadLine(kNoWait), (std::vector<ScheduledKey>{{Ms(60), 0x3062}, {Ms(90), kKeyEnter}}));
  Write("c");
  CloseWriter();
  EXPECT_EQ(input.ReadLine(kNoWait), (std::vector<ScheduledKey>{{Ms(120), 0x2E63}})) << "the last line, at the end";
  EXPECT_TRUE(input.Ended());
  EXPECT_EQ(input.NextLineTime(), kNever);
  EXPECT_EQ(messages_.str(), "sirvane: --keys -: NUL bytes on standard input type nothing\n");
}

TEST_F(TypedInputTest, ALinePastTheLongestEndsTheInput) {
  TypedInput input(fds_[0], messages_);
  // The 18 blocks, 73728 bytes, can exceed what a pipe holds, so writing them before reading could
  // block forever.
  std::thread writer([&] {
    const std::string block(4096, 'x');
    for (size_t written = 0; written <= TypedInput::kLongestLine + block.size(); written += block.size()) Write(block);
  });
  EXPECT_FALSE(input.ReadLine([] { return true; }));
  writer.join();
  EXPECT_TRUE(input.Ended());
  EXPECT_NE(messages_.str().find("longer than 65536 bytes; the input is read no further"), std::string::npos);
}

}  // namespace
}  // namespace sirvane
