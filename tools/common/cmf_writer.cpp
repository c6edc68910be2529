#include "common/cmf_writer.h"

#include <algorithm>
#include <cmath>

#include "common/input_error.h"
#include "common/little_endian.h"

namespace sirvane::tools {

namespace {

constexpr size_t kHeaderSize = 40;
constexpr size_t kInstrumentRecordSize = 16;
constexpr size_t kAddressableBytes = 65536;        // the player reads the stream through a 16-bit offset
constexpr uint32_t kMaxDelay = 0x7F * 128 + 0x7F;  // two delay bytes at most
// After a controller a delay byte 0x90-0x9F would be taken for a note status, so delays from
// 2048 to 4095 (first byte 0x90-0x9F) are never written there.
constexpr uint32_t kFirstNoteLikeDelay = 0x10 * 128;
constexpr uint32_t kLastNoteLikeDelay = 0x20 * 128 - 1;
// A controller that does nothing, to carry a delay that cannot follow the event before it.
constexpr uint8_t kFiller[] = {0xB0, 0x03, 0x00};
constexpr uint8_t kEndOfSong[] = {0xFF, 0x2F, 0x00};

bool IsController(uint8_t status) { return (status & 0xF0) == 0xB0; }

class StreamWriter {
 public:
  explicit StreamWriter(std::vector<uint8_t>& out) : out_(out) {
    out_.push_back(0);  // the delay before the first event, which the player skips unread
  }

  void Event(const uint8_t* bytes, size_t size, uint32_t tick) {
    if (pending_) Delay(tick - lastTick_);
    out_.insert(out_.end(), bytes, bytes + size);
    pending_ = true;
    afterController_ = IsController(bytes[0]);
    lastTick_ = tick;
  }

  void Finish(uint32_t endTick) {
    if (!pending_) Event(kFiller, sizeof kFiller, 0);
    Delay(endTick - lastTick_);
    out_.insert(out_.end(), std::begin(kEndOfSong), std::end(kEndOfSong));
  }

 private:
  void Delay(uint32_t ticks) {
    for (;;) {
      const bool noteLike = afterController_ && ticks >= kFirstNoteLikeDelay && ticks <= kLastNoteLikeDelay;
      if (ticks <= kMaxDelay && !noteLike) break;
      const uint32_t part = ticks > kMaxDelay ? kMaxDelay : kFirstNoteLikeDelay - 1;
      PutDelay(part);
      out_.insert(out_.end(), std::begin(kFiller), std::end(kFiller));
      afterController_ = true;
      ticks -= part;
    }
    PutDelay(ticks);
  }

  void PutDelay(uint32_t ticks) {
    if (ticks >= 0x80) out_.push_back(static_cast<uint8_t>(0x80 | (ticks >> 7)));
    out_.push_back(static_cast<uint8_t>(ticks & 0x7F));
  }

  std::vector<uint8_t>& out_;
  bool pending_ = false;  // an event is written whose delay is still to come
  bool afterController_ = false;
  uint32_t lastTick_ = 0;
};

void WriteHeader(const Song& song, std::vector<uint8_t>& out) {
  const size_t count = song.instruments.size();
  out.assign(kHeaderSize + count * kInstrumentRecordSize, 0);
  std::copy_n("CTMF", 4, out.begin());
  PutWord(out, 4, 0x0101);  // version 1.1
  PutWord(out, 6, kHeaderSize);
  PutWord(out, 8, static_cast<uint16_t>(out.size()));
  PutWord(out, 10, song.ticksPerQuarter);
  PutWord(out, 12, song.clockRate);
  // 14, 16, 18: no title, composer or remarks.
  for (int channel = 0; channel < kChannelCount; ++channel) out[20 + channel] = song.channelsInUse[channel];
  PutWord(out, 36, static_cast<uint16_t>(count));
  const double beatsPerMinute = 60.0 * song.clockRate / song.ticksPerQuarter;
  PutWord(out, 38, static_cast<uint16_t>(std::min(65535.0, std::round(beatsPerMinute))));
  for (size_t i = 0; i < count; ++i) {
    const auto& registers = song.instruments[i].registers;
    std::copy(registers.begin(), registers.end(), out.begin() + kHeaderSize + i * kInstrumentRecordSize);
  }
}

}  // namespace

std::vector<uint8_t> WriteCmf(const Song& song) {
  std::vector<uint8_t> out;
  WriteHeader(song, out);

  std::vector<const SongEvent*> ordered;
  for (const auto& event : song.events) ordered.push_back(&event);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const SongEvent* a, const SongEvent* b) { return a->tick < b->tick; });

  StreamWriter stream(out);
  // The player ignores the first delay, so a song that starts later starts with a filler at tick 0.
  if (!ordered.empty() && ordered.front()->tick > 0) stream.Event(kFiller, sizeof kFiller, 0);
  for (const SongEvent* event : ordered) {
    stream.Event(event->bytes.data(), event->bytes.size(), event->tick);
    if (out.size() > kAddressableBytes) {
      throw InputError(event->line, "the song does not fit in the 65,536 bytes the player can read");
    }
  }
  stream.Finish(song.endTick);
  if (out.size() > kAddressableBytes) {
    throw InputError(0, "the song does not fit in the 65,536 bytes the player can read");
  }
  return out;
}

}  // namespace sirvane::tools
