// When a chip is at rest: no key on and every envelope run out, until the next register write.
#include "platform/opl2_chip.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace sirvane {
namespace {

struct Write {
  uint8_t reg, value;
};

// Channel 0 as a plain carrier with a fast attack and release; the modulator silent.
const std::vector<Write> kVoice = {{0x20, 0x21}, {0x23, 0x21}, {0x40, 0x3F}, {0x43, 0x00}, {0x60, 0xF0},
                                   {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F}, {0xA0, 0x44}, {0xC0, 0x00}};

struct RestCase {
  const char* name;
  std::vector<Write> writes;  // after the voice is programmed
  bool atRest;                // after a second of rendering
};

const RestCase kCases[] = {
    {"programmed, never keyed", {}, true},
    {"a note playing", {{0xB0, 0x32}}, false},
    {"a key on a fully attenuated note", {{0x43, 0x3F}, {0xB0, 0x32}}, false},
    {"a note keyed off and decayed", {{0xB0, 0x32}, {0xB0, 0x12}}, true},
    {"a drum key in rhythm mode", {{0xBD, 0x30}}, false},
    {"drum bits without rhythm mode", {{0xBD, 0x10}}, true},
};

TEST(Opl2Chip, RestsOnlyWithNoKeyOnAndEveryEnvelopeEnded) {
  constexpr int kRate = 49716;
  for (const OplCore core : {OplCore::Nuked, OplCore::Mame, OplCore::Woody})
    for (const RestCase& c : kCases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(static_cast<int>(core));
      Opl2Chip chip(core, kRate);
      std::vector<int16_t> block(2 * 1024);
      for (const std::vector<Write>* writes : {&kVoice, &c.writes}) {
        for (const Write& w : *writes) {
          chip.WriteIndex(w.reg);
          chip.WriteData(w.value, 0);
        }
      }
      for (int i = 0; i < kRate / 1024; ++i) chip.Generate(block.data(), 1024);
      EXPECT_EQ(chip.AtRest(), c.atRest);
      chip.WriteIndex(0xA0);
      chip.WriteData(0x44, 0);
      EXPECT_FALSE(chip.AtRest()) << "a write wakes it";
    }
}

}  // namespace
}  // namespace sirvane
