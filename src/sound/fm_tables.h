// Fixed tables of the FM driver: operator and channel registers of the 16 music channels.
#pragma once

#include <array>
#include <cstdint>

namespace sirvane {

struct ChannelRegisters {
  uint8_t modulator;  // 0x20-group register of the modulator
  uint8_t carrier;    // 0x20-group register of the carrier
  uint8_t feedback;   // 0xC0-group register
};

// Channels 9 and 10 have no operators: every register is 0x00, the level registers 0x40.
inline constexpr std::array<ChannelRegisters, 16> kChannelRegisters = {{
    {0x20, 0x23, 0xC0}, {0x21, 0x24, 0xC1}, {0x22, 0x25, 0xC2}, {0x28, 0x2B, 0xC3},
    {0x29, 0x2C, 0xC4}, {0x2A, 0x2D, 0xC5}, {0x30, 0x33, 0xC6}, {0x31, 0x34, 0xC7},
    {0x32, 0x35, 0xC8}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}, {0x30, 0x33, 0xC6},
    {0x34, 0x34, 0xC7}, {0x32, 0x32, 0xC8}, {0x35, 0x35, 0xC8}, {0x31, 0x31, 0xC7},
}};

inline constexpr bool HasNoOperators(int channel) { return channel == 9 || channel == 10; }

// The register of an operator in the 0x40, 0x60, 0x80 or 0xE0 group (groupBase - 0x20 added
// to its 0x20-group register).
constexpr uint8_t OperatorRegister(int channel, bool carrier, uint8_t groupBase) {
  if (HasNoOperators(channel)) return groupBase == 0x40 ? 0x40 : 0x00;
  const auto& r = kChannelRegisters[static_cast<size_t>(channel)];
  return static_cast<uint8_t>((carrier ? r.carrier : r.modulator) + (groupBase - 0x20));
}

constexpr uint8_t CarrierLevelRegister(int channel) { return OperatorRegister(channel, true, 0x40); }
constexpr uint8_t ModulatorLevelRegister(int channel) { return OperatorRegister(channel, false, 0x40); }

}  // namespace sirvane
