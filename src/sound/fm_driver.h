// The FM driver: register writes to the OPL2 chip and the channel operations built on them.
#pragma once

#include <cstdint>

namespace sirvane {

struct Runtime;

// Register number to FmBase (+ RegisterBank when BankSplit is set), pause 31 counts,
// value to the next port, pause 51 counts; never split by the tick handler.
void WriteFmRegister(Runtime& rt, uint8_t reg, uint8_t value);

// Keys every channel off and silences every carrier, on both banks.
void SilenceChip(Runtime& rt);

}  // namespace sirvane
