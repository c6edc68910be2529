/*
 * Reads a bank of General MIDI instruments from a GENMIDI lump, either bare or inside a WAD file.
 * ReadGmBank finds the lump, checks its signature and size, and only then walks two parallel
 * tables, the patches and their names. ReadPatch turns each pair into a GmPatch, with the operator
 * bytes rearranged into register order. Bytes after the tables are ignored.
 */
#include "gm_bank.h"

#include <algorithm>
#include <cstring>

#include "input_error.h"
#include "wad_file.h"

namespace sirvane::tools {

namespace {

constexpr char kLumpSignature[] = "#OPL_II#";
constexpr size_t kSignatureSize = 8;
constexpr size_t kPatchSize = 36;  // flags (2), fine tune, fixed note, two voices of 16 bytes
constexpr size_t kNameSize = 32;
constexpr int kPatchCount = kMelodicPatchCount + kPercussionPatchCount;
constexpr uint16_t kFixedPitch = 0x0001;

// An operator of a GENMIDI voice: 0x20 byte, attack/decay, sustain/release, waveform, key scale
// level (bits 7-6), output level; the CMF record takes them register group by register group.
struct Operator {
  uint8_t characteristic, attackDecay, sustainRelease, waveform, keyScale, level;
};

Operator ReadOperator(const uint8_t* at) { return {at[0], at[1], at[2], at[3], at[4], at[5]}; }

// Uses the first voice only: modulator in bytes 0 to 5, feedback in 6, carrier in 7 to 12, note
// offset in 14 and 15. The note at at[3] counts only when the fixed-pitch flag is set; otherwise
// fixedNote keeps its default.
GmPatch ReadPatch(const uint8_t* at, const uint8_t* name) {
  GmPatch patch;
  const uint16_t flags = static_cast<uint16_t>(at[0] | (at[1] << 8));
  if (flags & kFixedPitch) patch.fixedNote = at[3];
  const uint8_t* voice = at + 4;  // the first voice; a second one needs a chip channel of its own
  const Operator modulator = ReadOperator(voice);
  const uint8_t feedback = voice[6];
  const Operator carrier = ReadOperator(voice + 7);
  // Low byte first, and signed: 0xF4 0xFF reads as 0xFFF4, which is -12.
  patch.noteOffset = static_cast<int16_t>(voice[14] | (voice[15] << 8));
  // Modulator and carrier alternate, and the feedback comes last. Key scale and level share one
  // byte: 0x80 and 0x12 make 0x92. The masks keep stray bits of one field out of the other.
  patch.registers = {modulator.characteristic,
                     carrier.characteristic,
                     static_cast<uint8_t>((modulator.keyScale & 0xC0) | (modulator.level & 0x3F)),
                     static_cast<uint8_t>((carrier.keyScale & 0xC0) | (carrier.level & 0x3F)),
                     modulator.attackDecay,
                     carrier.attackDecay,
                     modulator.sustainRelease,
                     carrier.sustainRelease,
                     static_cast<uint8_t>(modulator.waveform & 0x03),
                     static_cast<uint8_t>(carrier.waveform & 0x03),
                     static_cast<uint8_t>(feedback & 0x0F)};
  // A name that fills all 32 bytes has no closing zero, so the length is capped.
  patch.name.assign(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), kNameSize));
  return patch;
}

// `at` must not be past the end, since the unsigned subtraction would wrap; written this way, the
// test has no sum that could overflow.
bool IsLump(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes.size() - at >= kSignatureSize && std::memcmp(bytes.data() + at, kLumpSignature, kSignatureSize) == 0;
}

// Where the GENMIDI lump of a WAD file starts, and its size.
std::pair<size_t, size_t> FindLump(const std::vector<uint8_t>& bytes) {
  // The first lump of that name wins.
  for (const WadLump& lump : ReadWadDirectory(bytes)) {
    if (lump.name == "GENMIDI") return {lump.offset, lump.size};
  }
  throw InputError(0, "the WAD file holds no GENMIDI lump");
}

}  // namespace

GmBank ReadGmBank(const std::vector<uint8_t>& bytes) {
  // A file that starts with the signature is itself the bank; anything else is read as a WAD.
  auto [at, size] = IsLump(bytes, 0) ? std::pair<size_t, size_t>{0, bytes.size()} : FindLump(bytes);
  if (!IsLump(bytes, at)) throw InputError(0, "the GENMIDI lump does not start with \"#OPL_II#\"");
  // Checked once for both tables, so the loop below needs no bounds tests of its own.
  if (size < kSignatureSize + kPatchCount * (kPatchSize + kNameSize)) {
    throw InputError(0, "the GENMIDI bank is cut short: " + std::to_string(size) + " bytes");
  }
  GmBank bank;
  const uint8_t* patches = bytes.data() + at + kSignatureSize;
  // The names follow as a block after all patches, in the same order, so one index serves both.
  const uint8_t* names = patches + kPatchCount * kPatchSize;
  for (int i = 0; i < kPatchCount; ++i) {
    GmPatch patch = ReadPatch(patches + i * kPatchSize, names + i * kNameSize);
    (i < kMelodicPatchCount ? bank.melodic : bank.percussion).push_back(std::move(patch));
  }
  return bank;
}

// Only lists the paths, without looking whether the files exist.
std::vector<std::filesystem::path> DefaultBankFiles() {
  return {"/usr/share/games/doom/freedoom2.wad", "/usr/share/games/doom/freedoom1.wad"};
}

}  // namespace sirvane::tools
