// The text screen a window leaves up after an error report.
#include "host/report_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace sirvane {
namespace {

// Reads a row back as text from the low byte of each cell, without the blanks at its end. On a
// blank row the search gives npos, and adding 1 wraps it to 0, so the result is empty.
std::string Row(const VideoState& video, int row) {
  std::string text;
  for (int column = 0; column < VideoState::kTextColumns; ++column)
    text += static_cast<char>(video.textCells[row * VideoState::kTextColumns + column] & 0xFF);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ReportScreenTest, TheReportIsWrappedAndFollowedByTheWayOut) {
  VideoState video;
  // 35 characters and 60 more make 95, which wrap into a full row of 80 and one of 15.
  const std::string longLine = "sirvane: show.qap:3: syntax error: " + std::string(60, 'x');
  PutReportOnTextScreen(video, "syntax error on line 3 ( 4 )\n" + longLine + "\n");
  EXPECT_EQ(Row(video, 0), "syntax error on line 3 ( 4 )");
  EXPECT_EQ(Row(video, 1), longLine.substr(0, 80));
  EXPECT_EQ(Row(video, 2), longLine.substr(80));
  EXPECT_EQ(Row(video, 3), "");
  EXPECT_EQ(Row(video, 4), "Press a key or close the window.");
}

TEST(ReportScreenTest, AReportLongerThanTheScreenKeepsTheWayOutOnIt) {
  VideoState video;
  std::string report;
  for (int i = 0; i < 40; ++i) report += "line " + std::to_string(i) + "\n";
  PutReportOnTextScreen(video, report);
  EXPECT_EQ(Row(video, 22), "line 22");
  EXPECT_EQ(Row(video, 24), "Press a key or close the window.");
}

}  // namespace
}  // namespace sirvane
