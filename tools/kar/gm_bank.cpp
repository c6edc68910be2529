#include "kar/gm_bank.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "common/input_error.h"
#include "kar/patch_pitch.h"
#include "kar/wad_file.h"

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

GmPatch ReadPatch(const uint8_t* at, const uint8_t* name) {
  GmPatch patch;
  const uint16_t flags = static_cast<uint16_t>(at[0] | (at[1] << 8));
  if (flags & kFixedPitch) patch.fixedNote = at[3];
  const uint8_t* voice = at + 4;  // the first voice; a second one needs a chip channel of its own
  const Operator modulator = ReadOperator(voice);
  const uint8_t feedback = voice[6];
  const Operator carrier = ReadOperator(voice + 7);
  patch.noteOffset = static_cast<int16_t>(voice[14] | (voice[15] << 8));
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
  patch.name.assign(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), kNameSize));
  return patch;
}

bool IsLump(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kSignatureSize && std::memcmp(bytes.data(), kLumpSignature, kSignatureSize) == 0;
}

constexpr size_t kLumpSize = kSignatureSize + kPatchCount * (kPatchSize + kNameSize);

}  // namespace

// The bank was made for a driver whose frequency table starts at C0 for note 0, an octave above
// the MIDI (and our player's) numbering: its note n sounds as the player's n + 12. It adds the
// voice's note offset to the note played, except for a fixed-note patch, which always sounds
// its fixed note. Most patches carry an offset of -12 to come back to the written pitch; those
// with an offset of 0 mostly halve their frequency in the operators instead.
int ChipNote(const GmPatch& patch, int written) {
  constexpr int kDriverOctave = 12;
  const int note = patch.fixedNote ? *patch.fixedNote : written + patch.noteOffset;
  return note + kDriverOctave + patch.tuning;
}

namespace {

struct Tuned {
  PatchRegisters registers;
  int tuning;
};

// What TuneByEar found for a patch, by its registers and note offset: hearing takes a few
// milliseconds, and a batch of songs plays the same patches again and again.
std::optional<Tuned> HeardBefore(const GmPatch& patch, const std::optional<Tuned>& found = std::nullopt) {
  static std::mutex mutex;
  static std::map<std::pair<PatchRegisters, int>, Tuned> heard;
  const std::lock_guard lock(mutex);
  const auto key = std::pair{patch.registers, patch.noteOffset};
  if (found) heard[key] = *found;
  const auto at = heard.find(key);
  return at == heard.end() ? std::nullopt : std::optional<Tuned>(at->second);
}

void TuneByEarOnce(GmPatch& patch) {
  const std::optional<double> partial = LowestStrongPartial(patch.registers);
  if (!partial) return;
  const int placed = ChipNote(patch, 0);  // semitones the placement moves the chip from the note
  // The frequency multiples scaled by whole octaves, nearest to the partial's octave first; else
  // the nearest patch that sounds as the notes moved by octaves would; else the notes moved: the
  // first whose lowest strong partial then lies on the note. The strength of the partials changes with the multiples
  // and the octave (the modulation depth follows the key scaling), so each is heard again.
  const int octaves = static_cast<int>(std::lround(std::log2(*partial)));
  for (const int scale : {-octaves, -octaves - 1, -octaves + 1}) {
    const auto scaled = ScaleMultiples(patch.registers, scale);
    if (scaled && LowestStrongPartial(*scaled) == 1.0) {
      patch.registers = *scaled;
      patch.tuning = -placed;
      return;
    }
  }
  for (const int shift : {-octaves, -octaves + 1, -octaves - 1}) {
    if (shift != 0 && LowestStrongPartial(patch.registers, shift) == std::exp2(-shift)) {
      const auto nearest = NearestOnTheNote(patch.registers, shift);
      if (nearest) patch.registers = *nearest;
      patch.tuning = -placed + (nearest ? 0 : 12 * shift);
      return;
    }
  }
}

}  // namespace

void TuneByEar(GmPatch& patch) {
  if (patch.fixedNote) return;
  if (const auto known = HeardBefore(patch)) {
    patch.registers = known->registers;
    patch.tuning = known->tuning;
    return;
  }
  GmPatch tuned = patch;
  TuneByEarOnce(tuned);
  HeardBefore(patch, Tuned{tuned.registers, tuned.tuning});
  patch = tuned;
}

void SoftenAttacks(GmPatch& patch) {
  constexpr uint8_t kSoftestClick = 13 << 4;
  for (const size_t attackDecay : {4, 5}) {  // modulator, carrier
    uint8_t& r = patch.registers[attackDecay];
    if ((r & 0xF0) > kSoftestClick) r = static_cast<uint8_t>(kSoftestClick | (r & 0x0F));
  }
}

GmBank ReadGmBank(const std::vector<uint8_t>& lump) {
  if (!IsLump(lump)) throw InputError(0, "the GENMIDI lump does not start with \"#OPL_II#\"");
  if (lump.size() < kLumpSize) {
    throw InputError(0, "the GENMIDI bank is cut short: " + std::to_string(lump.size()) + " bytes");
  }
  GmBank bank;
  const uint8_t* patches = lump.data() + kSignatureSize;
  const uint8_t* names = patches + kPatchCount * kPatchSize;
  for (int i = 0; i < kPatchCount; ++i) {
    GmPatch patch = ReadPatch(patches + i * kPatchSize, names + i * kNameSize);
    (i < kMelodicPatchCount ? bank.melodic : bank.percussion).push_back(std::move(patch));
  }
  return bank;
}

GmBank ReadGmBankFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> start(kSignatureSize);
  in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
  if (!in) throw InputError(0, "neither a GENMIDI instrument bank nor a WAD file");
  if (!WadFile::LooksLikeWad(start)) {
    std::vector<uint8_t> lump(kLumpSize);  // a lump file of its own: the bank is all it holds
    in.seekg(0);
    in.read(reinterpret_cast<char*>(lump.data()), static_cast<std::streamsize>(lump.size()));
    lump.resize(static_cast<size_t>(in.gcount()));
    if (!IsLump(lump)) throw InputError(0, "neither a GENMIDI instrument bank nor a WAD file");
    return ReadGmBank(lump);
  }
  const WadFile wad(path);
  for (const WadLump& lump : wad.Lumps()) {
    if (lump.name == "GENMIDI") return ReadGmBank(wad.Read(lump));
  }
  throw InputError(0, "the WAD file holds no GENMIDI lump");
}

std::vector<std::filesystem::path> DefaultBankFiles() {
  return {"/usr/share/games/doom/freedoom2.wad", "/usr/share/games/doom/freedoom1.wad"};
}

}  // namespace sirvane::tools
