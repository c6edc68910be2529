// The words a show draws, followed into lines with a start and an end, and written as LRC, SRT
// and ASS.
#include "capture/lyrics_capture.h"

#include <gtest/gtest.h>

namespace sirvane {
namespace {

ShowTime Seconds(double s) { return FromSeconds(s); }

TEST(LyricsCapture, ALineLastsUntilReplacedOrClearedAndStartsAgainWhenSung) {
  LyricsCapture capture;
  const PlacedText upper{0, 130, 256, 14}, lower{0, 150, 256, 14}, title{0, 10, 80, 28};
  capture.OnText(Seconds(0.5), title, "  Title  ");
  capture.OnText(Seconds(1), lower, "first line");          // shown ahead, dimmed
  capture.OnText(Seconds(2), upper, "first line");          // sung: on the upper row
  capture.OnText(Seconds(2.1), lower, "second line");       // the next one ahead
  capture.OnText(Seconds(3), lower, "second line");         // sung in its place, another colour
  capture.OnText(Seconds(3.5), {0, 130, 80, 14}, "     ");  // blanks wipe the first line
  capture.OnCleared(Seconds(4));
  capture.OnText(Seconds(5), lower, "third");
  const std::vector<LyricLine> lines = capture.Finish(Seconds(6));
  ASSERT_EQ(lines.size(), 3u) << "the title stood while the lines came and went: a caption";
  const struct {
    const char* text;
    double start, end;
  } expected[] = {{"first line", 2, 3.5}, {"second line", 3, 4}, {"third", 5, 6}};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_EQ(lines[i].start, Seconds(expected[i].start)) << expected[i].text;
    EXPECT_EQ(lines[i].end, Seconds(expected[i].end)) << expected[i].text;
  }
}

// A karaoke screen of two rows: each line shown ahead, then drawn again in its place when sung.
// A line sung twice in a row is two lines; the title and the hint, standing to the end while the
// words come and go, are no lyrics.
TEST(LyricsCapture, RepeatedLinesAreKeptAndStandingCaptionsAreNot) {
  LyricsCapture capture;
  const PlacedText title{0, 40, 160, 28}, hint{0, 186, 248, 14}, rows[2] = {{0, 150, 80, 14}, {0, 172, 80, 14}};
  capture.OnText(Seconds(0), title, "Song");
  capture.OnText(Seconds(0), hint, "Esc stops");
  const char* words[] = {"la la", "la la", "la la", "hey"};
  capture.OnText(Seconds(0.5), rows[0], words[0]);
  for (int i = 0; i < 4; ++i) {
    capture.OnText(Seconds(1 + i), rows[i % 2], words[i]);
    if (i < 3) capture.OnText(Seconds(1 + i), rows[(i + 1) % 2], words[i + 1]);
  }
  const std::vector<LyricLine> lines = capture.Finish(Seconds(6));
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].text, words[i]);
    EXPECT_EQ(lines[i].start, Seconds(1 + i)) << i;
  }
}

TEST(LyricsFormats, LrcSrtAndAssByTheExtension) {
  const std::vector<LyricLine> lines = {{Seconds(1.5), Seconds(4), "one {x}", {8, 150, 56, 14}},
                                        {Seconds(4), Seconds(3725.25), "two", {8, 130, 24, 14}}};
  EXPECT_EQ(LyricsFormatOf("a.LRC"), LyricsFormat::kLrc);
  EXPECT_EQ(LyricsFormatOf("dir.srt/a.ass"), LyricsFormat::kAss);
  EXPECT_EQ(LyricsFormatOf("a.txt"), std::nullopt);
  EXPECT_EQ(LyricsFormatOf("lrc"), std::nullopt);
  EXPECT_EQ(FormatLyrics(lines, LyricsFormat::kLrc), "[00:01.50]one {x}\n[00:04.00]two\n[62:05.25]\n");
  EXPECT_EQ(FormatLyrics(lines, LyricsFormat::kSrt),
            "1\n00:00:01,500 --> 00:00:04,000\none {x}\n\n2\n00:00:04,000 --> 01:02:05,250\ntwo\n\n");
  const std::string ass = FormatLyrics(lines, LyricsFormat::kAss);
  EXPECT_NE(ass.find("PlayResX: 320\nPlayResY: 200\n"), std::string::npos);
  EXPECT_NE(ass.find("Dialogue: 0,0:00:01.50,0:00:04.00,Default,,0,0,0,,{\\pos(8,150)}one \xEF\xBD\x9Bx\xEF\xBD\x9D\n"),
            std::string::npos)
      << ass;
  EXPECT_NE(ass.find("Dialogue: 0,0:00:04.00,1:02:05.25,Default,,0,0,0,,{\\pos(8,130)}two\n"), std::string::npos);
}

// Printed text that looks like a time or a tag is not read as one.
TEST(LyricsFormats, LrcTextCannotMakeATimeOrATag) {
  const std::vector<LyricLine> lines = {{Seconds(1), Seconds(2), "[00:09.00]la [ar:me]", {8, 150, 56, 14}}};
  EXPECT_EQ(FormatLyrics(lines, LyricsFormat::kLrc),
            "[00:01.00]\xEF\xBC\xBB"
            "00:09.00\xEF\xBC\xBDla \xEF\xBC\xBB"
            "ar:me\xEF\xBC\xBD\n[00:02.00]\n");
}

}  // namespace
}  // namespace sirvane
