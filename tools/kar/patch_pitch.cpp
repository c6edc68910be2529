#include "kar/patch_pitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/opl_core.h"

namespace sirvane::tools {

namespace {

constexpr int kRateHz = 49716;      // the chip's own sample rate
constexpr uint16_t kFNumber = 686;  // C4 in block 3, as the player tunes it
constexpr int kBlock = 3;
constexpr double kSettleSeconds = 0.05;  // the attack left out of the window
constexpr double kWindowSeconds = 0.5;
constexpr int kVelocity = 100;           // a typical note's
constexpr int kHalvesMeasured = 40;      // partials from 0.5 to 20 times the chip's frequency
constexpr double kStrongRatio = 0.1778;  // 15 dB below the loudest

// The frequency factor of each 4-bit multiple code.
constexpr std::array<double, 16> kMultiple = {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 12, 12, 15, 15};

double ChipHz(int block) { return kFNumber * kRateHz / std::pow(2.0, 20 - block); }

// A level register as the driver writes it for a note of velocity kVelocity.
uint8_t AtVelocity(uint8_t level) {
  const int loudness = 63 - (level & 0x3F);
  return static_cast<uint8_t>((level & 0xC0) | (63 - ((loudness * (kVelocity | 0x80)) >> 8)));
}

std::vector<double> Render(PatchRegisters r, int block) {
  r[3] = AtVelocity(r[3]);
  if ((r[10] & 0x0E) == 0) r[2] = AtVelocity(r[2]);  // the driver scales the modulator without feedback
  const auto chip = MakeNukedEmulator(kRateHz);
  constexpr uint8_t kWrites[][2] = {{0x20, 0}, {0x23, 1}, {0x40, 2}, {0x43, 3}, {0x60, 4}, {0x63, 5},
                                    {0x80, 6}, {0x83, 7}, {0xE0, 8}, {0xE3, 9}, {0xC0, 10}};
  chip->Write(0x01, 0x20);
  for (const auto& [reg, byte] : kWrites) chip->Write(reg, r[byte]);
  chip->Write(0xA0, kFNumber & 0xFF);
  chip->Write(0xB0, static_cast<uint8_t>(0x20 | (block << 2) | (kFNumber >> 8)));
  const size_t frames = static_cast<size_t>((kSettleSeconds + kWindowSeconds) * kRateHz);
  std::vector<int16_t> stereo(2 * frames);
  chip->Generate(stereo.data(), frames);
  const size_t first = static_cast<size_t>(kSettleSeconds * kRateHz);
  std::vector<double> mono;
  for (size_t i = first; i < frames; ++i) mono.push_back(stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

// The magnitude of one frequency in a Hann-windowed block (Goertzel).
double Magnitude(const std::vector<double>& samples, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRateHz;
  const double coefficient = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  const double n = static_cast<double>(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
    const double s = samples[i] * hann + coefficient * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
}

}  // namespace

std::optional<double> LowestStrongPartial(const PatchRegisters& registers, int octaves) {
  const int block = kBlock + octaves;
  if (block < 0 || block > 7) return std::nullopt;
  const std::vector<double> samples = Render(registers, block);
  std::vector<double> partials;
  for (int half = 1; half <= kHalvesMeasured; ++half) partials.push_back(Magnitude(samples, ChipHz(block) * half / 2));
  const double loudest = *std::max_element(partials.begin(), partials.end());
  if (loudest < 1e-3 * static_cast<double>(samples.size())) return std::nullopt;
  const auto strong =
      std::find_if(partials.begin(), partials.end(), [&](double m) { return m >= loudest * kStrongRatio; });
  return static_cast<double>(strong - partials.begin() + 1) / 2;
}

namespace {

struct Candidate {
  double distance;
  PatchRegisters registers;
};

// Every patch of multiples, modulator level and feedback a few steps from `registers`, with its
// distance from the ideal multiples (those of `registers` scaled by 2^octaves).
std::vector<Candidate> CandidatesNear(const PatchRegisters& registers, int octaves) {
  constexpr double kLevelStepDistance = 0.25;     // four steps of 0.75 dB
  constexpr double kFeedbackStepDistance = 0.25;  // one step of feedback
  constexpr std::array<int, 3> kLevelSteps = {0, 4, 8};
  constexpr std::array<int, 5> kFeedbackSteps = {0, 1, -1, 2, -2};
  const double idealModulator = kMultiple[registers[0] & 0x0F] * std::exp2(octaves);
  const double idealCarrier = kMultiple[registers[1] & 0x0F] * std::exp2(octaves);
  const int level = registers[2] & 0x3F, feedback = (registers[10] >> 1) & 7;
  std::vector<Candidate> candidates;
  for (uint8_t m = 0; m < kMultiple.size(); ++m) {
    for (uint8_t c = 0; c < kMultiple.size(); ++c) {
      if ((m > 0 && kMultiple[m] == kMultiple[m - 1]) || (c > 0 && kMultiple[c] == kMultiple[c - 1])) {
        continue;  // a code that repeats the multiple of the code below it
      }
      const double apart =
          std::abs(std::log2(kMultiple[m] / idealModulator)) + std::abs(std::log2(kMultiple[c] / idealCarrier));
      for (const int louder : kLevelSteps) {
        for (const int more : kFeedbackSteps) {
          if (level - louder < 0 || feedback + more < 0 || feedback + more > 7) continue;
          PatchRegisters r = registers;
          r[0] = static_cast<uint8_t>((r[0] & 0xF0) | m);
          r[1] = static_cast<uint8_t>((r[1] & 0xF0) | c);
          r[2] = static_cast<uint8_t>((r[2] & 0xC0) | (level - louder));
          r[10] = static_cast<uint8_t>((r[10] & 0xF1) | ((feedback + more) << 1));
          candidates.push_back({apart + kLevelStepDistance * louder / 4 + kFeedbackStepDistance * std::abs(more), r});
        }
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  return candidates;
}

}  // namespace

std::optional<PatchRegisters> NearestOnTheNote(const PatchRegisters& registers, int octaves) {
  constexpr double kFarthest = 1.5;  // beyond this the sound is another instrument's
  for (const Candidate& candidate : CandidatesNear(registers, octaves)) {
    if (candidate.distance > kFarthest) break;
    const auto onTheNote = [&](int octave) { return LowestStrongPartial(candidate.registers, octave) == 1.0; };
    if (onTheNote(0) && onTheNote(-1) && onTheNote(1)) return candidate.registers;
  }
  return std::nullopt;
}

std::optional<PatchRegisters> ScaleMultiples(const PatchRegisters& registers, int octaves) {
  PatchRegisters scaled = registers;
  for (size_t op = 0; op < 2; ++op) {
    const double wanted = kMultiple[registers[op] & 0x0F] * std::pow(2.0, octaves);
    const auto code = std::find(kMultiple.begin(), kMultiple.end(), wanted);
    if (code == kMultiple.end()) return std::nullopt;
    scaled[op] = static_cast<uint8_t>((registers[op] & 0xF0) | (code - kMultiple.begin()));
  }
  return scaled;
}

}  // namespace sirvane::tools
