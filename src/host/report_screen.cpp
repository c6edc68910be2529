/*
 * Fills the text cells with a report, wrapping as it goes, and puts the leaving hint below it.
 */
#include "host/report_screen.h"

#include <algorithm>

namespace sirvane {

namespace {

constexpr uint16_t kReportColour = 0x0F00;  // bright white on black
constexpr std::string_view kHowToLeave = "Press a key or close the window.";

}  // namespace

void PutReportOnTextScreen(VideoState& video, std::string_view report) {
  constexpr int kColumns = VideoState::kTextColumns, kRows = VideoState::kTextRows;
  video.textCells.fill(kBlankTextCell);
  int row = 0, column = 0;
  auto put = [&](std::string_view text) {
    for (char c : text) {
      // One branch serves both cases, so a newline just after a full row moves down once, not
      // twice.
      if (c == '\n' || column == kColumns) {
        ++row;
        column = 0;
        if (c == '\n') continue;
      }
      if (row >= kRows - 2) return;  // the last rows keep the way out
      video.textCells[row * kColumns + column++] = static_cast<uint16_t>(kReportColour | static_cast<uint8_t>(c));
    }
  };
  put(report);
  // Leaves a blank row when there is room; the limit matters when trailing newlines pushed the row
  // past the screen.
  row = std::min(row + 1, kRows - 1);
  column = 0;
  for (char c : kHowToLeave) video.textCells[row * kColumns + column++] = static_cast<uint16_t>(0x0700 | c);
}

}  // namespace sirvane
