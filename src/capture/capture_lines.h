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

// "12.000050<TAB>show.qap<TAB>14<TAB>print 'Hello'\n"; the number is left empty when `line`
// is 0 (an interrupt or a key taken).
std::string TraceLine(ShowTime now, std::string_view source, int line, std::string_view text);

// "12.000050<TAB>0<TAB>B0<TAB>32\n": bank 0 or 2, register and value in two hex digits.
std::string FmLogLine(ShowTime now, int bank, uint8_t reg, uint8_t value);

}  // namespace sirvane
