#include "kar/midi_file.h"

#include <algorithm>

#include "common/input_error.h"

namespace sirvane::tools {

namespace {

constexpr uint8_t kMetaStatus = 0xFF;
constexpr uint8_t kEndOfTrack = 0x2F;

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// Data bytes that follow a channel status: program change and channel pressure take one.
int DataByteCount(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// One track chunk's events, read with running status.
class TrackReader {
 public:
  TrackReader(const std::vector<uint8_t>& bytes, size_t begin, size_t end, int track, MidiFile& song)
      : bytes_(bytes), at_(begin), end_(end), track_(track), song_(song) {}

  void Read() {
    while (at_ < end_) {
      uint32_t delta = 0;
      if (!ReadNumber(delta) || at_ >= end_) {
        Cut();
        return;
      }
      pulse_ += delta;
      if (!ReadEvent()) return;
    }
    Warn("ends without an end-of-track event");
  }

 private:
  // Returns false after the end-of-track event or when the track is cut short.
  bool ReadEvent() {
    uint8_t status = bytes_[at_];
    if (status < 0x80 && running_ == 0) {
      // Data with no status to run on (at a track's start, or after a meta or system event):
      // skipped up to the next status byte, as other readers do.
      const size_t from = at_;
      while (at_ < end_ && bytes_[at_] < 0x80) ++at_;
      Warn("has data bytes with no status before them at byte " + std::to_string(from) + "; they were skipped");
      if (at_ >= end_) return Cut();
      status = bytes_[at_++];
    } else if (status < 0x80) {
      status = running_;
    } else {
      ++at_;
    }
    if (status == kMetaStatus) return ReadMeta();
    if (status == 0xF0 || status == 0xF7) return ReadSysEx(status);
    if (status > 0xF0) {
      throw InputError(0, "track " + std::to_string(track_ + 1) + ": status " + Hex(status) +
                              " is not allowed in a MIDI file (byte " + std::to_string(at_ - 1) + ")");
    }
    running_ = status;
    const int count = DataByteCount(status);
    if (at_ + count > end_) return Cut();
    MidiEvent event{pulse_, track_, MidiEventKind::kChannel, status, {}};
    for (int i = 0; i < count; ++i) event.data.push_back(bytes_[at_++] & 0x7F);
    song_.events.push_back(std::move(event));
    return true;
  }

  bool ReadMeta() {
    running_ = 0;  // meta and system events cancel running status
    if (at_ >= end_) return Cut();
    const uint8_t type = bytes_[at_++];
    uint32_t length = 0;
    if (!ReadNumber(length) || length > end_ - at_) return Cut();
    if (type == kEndOfTrack) return false;
    MidiEvent event{pulse_, track_, MidiEventKind::kMeta, type, {}};
    event.data.assign(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + length));
    at_ += length;
    song_.events.push_back(std::move(event));
    return true;
  }

  bool ReadSysEx(uint8_t status) {
    running_ = 0;
    uint32_t length = 0;
    if (!ReadNumber(length) || length > end_ - at_) return Cut();
    at_ += length;  // nothing of a system-exclusive message reaches the chip
    song_.events.push_back({pulse_, track_, MidiEventKind::kSysEx, status, {}});
    return true;
  }

  // A variable-length number: seven bits a byte, four bytes at most.
  bool ReadNumber(uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_ >= end_) return false;
      const uint8_t byte = bytes_[at_++];
      value = (value << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    throw InputError(0, "track " + std::to_string(track_ + 1) + ": a number longer than four bytes at byte " +
                            std::to_string(at_ - 4));
  }

  // Always false: the track is read no further.
  bool Cut() {
    Warn("is cut short; its events up to byte " + std::to_string(at_) + " are kept");
    return false;
  }

  void Warn(const std::string& what) { song_.warnings.push_back("track " + std::to_string(track_ + 1) + " " + what); }

  static std::string Hex(uint8_t byte) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
  }

  const std::vector<uint8_t>& bytes_;
  size_t at_;
  size_t end_;
  int track_;
  MidiFile& song_;
  uint64_t pulse_ = 0;
  uint8_t running_ = 0;
};

void ReadHeader(const std::vector<uint8_t>& bytes, MidiFile& song) {
  if (bytes.size() < 14 || !std::equal(bytes.begin(), bytes.begin() + 4, "MThd")) {
    throw InputError(0, "not a standard MIDI file (it does not start with \"MThd\")");
  }
  const uint32_t length = BigEndian(bytes, 4, 4);
  if (length < 6) throw InputError(0, "the MIDI header is " + std::to_string(length) + " bytes long, not 6");
  song.format = static_cast<int>(BigEndian(bytes, 8, 2));
  song.trackCount = static_cast<int>(BigEndian(bytes, 10, 2));
  const uint32_t division = BigEndian(bytes, 12, 2);
  if (song.format > 1) {
    throw InputError(0, "MIDI format " + std::to_string(song.format) + " is not read; formats 0 and 1 are");
  }
  if (division & 0x8000) {
    const int framesPerSecond = 256 - static_cast<int>(division >> 8);
    song.smpte = true;
    song.division = static_cast<uint32_t>(framesPerSecond) * (division & 0xFF);
  } else {
    song.division = division;
  }
  if (song.division == 0) throw InputError(0, "the time division is 0");
}

// A RIFF MIDI file ("RMID", as song collections keep them): the standard MIDI file of its
// "data" chunk; any other file as it is.
std::vector<uint8_t> Unwrapped(const std::vector<uint8_t>& bytes) {
  const auto is = [&](size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + static_cast<long>(at));
  };
  if (!is(0, "RIFF") || !is(8, "RMID")) return bytes;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size =
        bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16) | (uint32_t{bytes[at + 7]} << 24);
    const size_t begin = at + 8, end = begin + std::min<size_t>(size, bytes.size() - begin);
    if (is(at, "data")) return {bytes.begin() + static_cast<long>(begin), bytes.begin() + static_cast<long>(end)};
    at = end + (size & 1);
  }
  throw InputError(0, "a RIFF MIDI file (RMID) with no \"data\" chunk");
}

}  // namespace

MidiFile ReadMidiFile(const std::vector<uint8_t>& wrapped) {
  const std::vector<uint8_t> bytes = Unwrapped(wrapped);
  MidiFile song;
  ReadHeader(bytes, song);
  size_t at = 8 + BigEndian(bytes, 4, 4);
  int track = 0;
  while (track < song.trackCount && at + 8 <= bytes.size()) {
    const uint32_t length = BigEndian(bytes, at + 4, 4);
    const size_t begin = at + 8;
    const size_t end = begin + std::min<size_t>(length, bytes.size() - begin);
    if (std::equal(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4, "MTrk")) {
      TrackReader(bytes, begin, end, track, song).Read();
      ++track;
    }  // chunks of other kinds are skipped, as the format asks
    at = end;
  }
  if (track < song.trackCount) {
    song.warnings.push_back("the header names " + std::to_string(song.trackCount) + " tracks; " +
                            std::to_string(track) + " are in the file");
  }
  if (track == 0) throw InputError(0, "the file holds no track");
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.pulse < b.pulse; });
  return song;
}

}  // namespace sirvane::tools
