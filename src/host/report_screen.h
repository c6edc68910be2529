// The text screen a window leaves up when the show stopped on an error report.
#pragma once

#include <string_view>

#include "platform/video.h"

namespace sirvane {

// Writes `report` (lines ending in "\n", long ones wrapped at 80 columns) from the top of the
// text screen, then a line saying how to leave; the screen must be in text mode.
void PutReportOnTextScreen(VideoState& video, std::string_view report);

}  // namespace sirvane
