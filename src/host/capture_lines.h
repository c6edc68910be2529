// The line formats of the transcript and the FM register log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/show_time.h"

namespace sirvane {

// "\" "\n" "\r" "\t" written as "\\" "\n" "\r" "\t"; every other byte as it is.
std::string EscapeTranscriptText(std::string_view text);

// "12.000050<TAB>print<TAB>Hello\n"
std::string TranscriptLine(ShowTime now, std::string_view commandWord, std::string_view text);

// "12.000050<TAB>0<TAB>B0<TAB>32\n": bank 0 or 2, register and value in two hex digits.
std::string FmLogLine(ShowTime now, int bank, uint8_t reg, uint8_t value);

}  // namespace sirvane
