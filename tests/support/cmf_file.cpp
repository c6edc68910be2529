/*
 * Writes small songs as bytes and reads them back into events with absolute ticks, so that a test
 * can compare the player with a second walk of the same stream. `MakeSong` fills in the header
 * offsets that the walker later starts from. The walker moves one position through the file, adds
 * each delay to a running tick and stops at an end marker or at the first read that would leave
 * the file.
 */
#include "support/cmf_file.h"

namespace sirvane::testing {

namespace {

// Stores the low byte first, over bytes that must already exist.
void PutWord(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

class StreamWalker {
 public:
  // The + 1 steps over the delay before the first event, so that event gets tick 0.
  explicit StreamWalker(CmfSong& song) : song_(song), pos_(song.Word(8) + 1u) {}

  void Walk() {
    while (pos_ < song_.file.size()) {
      const uint8_t b = song_.file[pos_];
      // Tested before `Event`, so the end needs no complete event or delay after it.
      if (b >= 0xF1) {
        song_.ended = true;
        song_.endTick = tick_;
        return;
      }
      if (!Event(b)) return;
    }
    song_.problem = "the stream runs past the end of the file";
  }

 private:
  bool Event(uint8_t b) {
    // A zero is stepped over even under running status, so it never begins a run of data bytes.
    if (b == 0x00) return Skip();
    if (b == 0xF0) return SystemExclusive();
    if (b < 0x80) {
      if (running_ == 0) return Skip();
      const uint8_t status = static_cast<uint8_t>(running_ | channel_);
      // The byte just read is already data, hence a skip of 0; a written status is skipped with 1.
      return Take(status, 0, DataBytes(status), true);
    }
    // Each status below 0xF0 sets the channel, but program changes and aftertouch leave the
    // running kind alone. After 0x90 and then 0xC1, data bytes are read as 0x91.
    channel_ = b & 0x0F;
    const uint8_t kind = b & 0xF0;
    if (kind == 0xA0) return Take(b, 1, 2, false, false);  // its delay byte is not waited
    if (kind != 0xC0) running_ = kind;
    return Take(b, 1, DataBytes(b), false);
  }

  static size_t DataBytes(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
  }

  bool SystemExclusive() {
    ++pos_;
    while (pos_ < song_.file.size() && song_.file[pos_] != 0xF7) ++pos_;
    if (pos_ >= song_.file.size()) return Fail("a system-exclusive message runs past the end of the file");
    ++pos_;
    running_ = 0;
    song_.events.push_back({tick_, {0xF0}});
    return Delay();
  }

  bool Skip() {
    ++pos_;
    return true;
  }

  // One event: `status`, then `data` bytes found `skip` bytes on, then its delay (read and
  // not waited unless `waits`).
  bool Take(uint8_t status, size_t skip, size_t data, bool running, bool waits = true) {
    pos_ += skip;
    if (pos_ + data > song_.file.size()) return Fail("an event runs past the end of the file");
    CmfEvent event{tick_, {status}, running};
    event.bytes.insert(event.bytes.end(), song_.file.begin() + pos_, song_.file.begin() + pos_ + data);
    song_.events.push_back(std::move(event));
    pos_ += data;
    if (pos_ >= song_.file.size()) return Fail("the delay runs past the end of the file");
    if (!waits) {
      ++pos_;
      return true;
    }
    // After a controller, a byte from 0x90 to 0x9F is the next note's status and not a delay. It
    // stays unread here, and both events share one tick.
    if ((status & 0xF0) == 0xB0 && (song_.file[pos_] & 0xF0) == 0x90) return true;
    return Delay();
  }

  // The delay after an event: one byte, or two when the first has its top bit set.
  bool Delay() {
    if (pos_ >= song_.file.size()) return Fail("the delay runs past the end of the file");
    uint32_t delay = song_.file[pos_++];
    if (delay >= 0x80) {
      if (pos_ >= song_.file.size()) return Fail("the delay runs past the end of the file");
      // Only the first byte loses its top bit: 0x81, 0x02 gives 1 * 128 + 2 = 130, and the longest
      // delay is 127 * 128 + 255.
      delay = (delay & 0x7F) * 128 + song_.file[pos_++];
    }
    tick_ += delay;
    return true;
  }

  // Returns false so that callers can pass it straight on to end the walk; `ended` stays false.
  bool Fail(const std::string& problem) {
    song_.problem = problem;
    return false;
  }

  CmfSong& song_;
  size_t pos_;
  uint32_t tick_ = 0;
  uint8_t running_ = 0;  // the kind (high nibble) of the running status; 0 for none
  uint8_t channel_ = 0;
};

}  // namespace

Instrument MakeInstrument(std::initializer_list<std::pair<int, uint8_t>> bytes, uint8_t fill) {
  Instrument record;
  record.fill(fill);
  for (const auto& [index, value] : bytes) record[static_cast<size_t>(index)] = value;
  return record;
}

std::string MakeSong(const std::vector<Instrument>& instruments, const std::vector<uint8_t>& stream,
                     uint16_t ticksPerSecond) {
  std::string bytes(40, '\0');
  bytes.replace(0, 4, "CTMF");
  PutWord(bytes, 4, 0x0101);
  PutWord(bytes, 6, 40);
  // The stream follows the records directly: with one instrument it starts at 40 + 16 = 56.
  PutWord(bytes, 8, static_cast<uint16_t>(40 + 16 * instruments.size()));
  PutWord(bytes, 10, 48);
  PutWord(bytes, 12, ticksPerSecond);
  PutWord(bytes, 36, static_cast<uint16_t>(instruments.size()));
  for (const Instrument& record : instruments) bytes.append(record.begin(), record.end());
  bytes.append(stream.begin(), stream.end());
  return bytes;
}

CmfSong ReadCmf(std::vector<uint8_t> file) {
  CmfSong song;
  song.file = std::move(file);
  // The walker reads the offset at byte 8 with bounds checks that throw, so short files are turned
  // away first.
  if (song.file.size() < 40) {
    song.problem = "shorter than a header";
    return song;
  }
  StreamWalker(song).Walk();
  return song;
}

}  // namespace sirvane::testing
