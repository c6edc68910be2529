#include "kar/midi_performance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace sirvane::tools {

namespace {

constexpr int kVolume = 7;
constexpr int kExpression = 11;
constexpr int kDataEntry = 6;
constexpr int kParameterLow = 100;
constexpr int kParameterHigh = 101;
constexpr int kAllNotesOff = 123;
constexpr int kBendCentre = 8192;

struct ChannelState {
  int program = 0;
  int volume = 100;
  int expression = 127;
  int parameter = 0x3FFF;  // registered parameter chosen by controllers 101 and 100 (none)
  double bendRange = 2;    // semitones either way
  int bend = kBendCentre;
};

class PerformanceReader {
 public:
  explicit PerformanceReader(const TempoMap& tempo) : tempo_(tempo) {}

  MidiPerformance Read(const MidiFile& song) {
    for (const MidiEvent& event : song.events) {
      const double time = tempo_.Seconds(event.pulse);
      if (time > kLongestSongSeconds) {
        if (event.kind == MidiEventKind::kChannel && IsNoteOn(event)) ++result_.notesPastLongest;
        continue;
      }
      result_.end = std::max(result_.end, time);
      if (event.kind == MidiEventKind::kChannel) Channel(event, time);
    }
    for (auto& [key, starts] : sounding_) {
      for (size_t index : starts) result_.notes[index].end = result_.end;
    }
    std::stable_sort(result_.notes.begin(), result_.notes.end(),
                     [](const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
    return std::move(result_);
  }

 private:
  static bool IsNoteOn(const MidiEvent& e) { return (e.status & 0xF0) == 0x90 && e.data[1] > 0; }

  void Channel(const MidiEvent& event, double time) {
    const int channel = event.status & 0x0F;
    ChannelState& state = channels_[static_cast<size_t>(channel)];
    switch (event.status & 0xF0) {
      case 0x80: NoteOff(channel, event.data[0], time); break;
      case 0x90:
        if (event.data[1] == 0) {
          NoteOff(channel, event.data[0], time);
        } else {
          NoteOn(channel, event.data[0], event.data[1], time);
        }
        break;
      case 0xB0: Controller(channel, event.data[0], event.data[1], time); break;
      case 0xC0: state.program = event.data[0]; break;
      case 0xE0:
        state.bend = event.data[0] | (event.data[1] << 7);
        result_.bends.push_back({channel, time, (state.bend - kBendCentre) * state.bendRange / kBendCentre});
        break;
      default: break;  // aftertouch and channel pressure have no place on the chip
    }
  }

  void NoteOn(int channel, int note, int velocity, double time) {
    const ChannelState& state = channels_[static_cast<size_t>(channel)];
    const double loudness = velocity * (state.volume / 127.0) * (state.expression / 127.0);
    const int folded = std::clamp(static_cast<int>(std::lround(loudness)), 1, 127);
    sounding_[{channel, note}].push_back(result_.notes.size());
    result_.notes.push_back({channel, note, folded, state.program, time, time});
    result_.channelsPlayed[static_cast<size_t>(channel)] = true;
  }

  void NoteOff(int channel, int note, double time) {
    auto found = sounding_.find({channel, note});
    if (found == sounding_.end() || found->second.empty()) return;
    result_.notes[found->second.front()].end = time;  // the earliest of equal notes ends first
    found->second.pop_front();
  }

  void Controller(int channel, int number, int value, double time) {
    ChannelState& state = channels_[static_cast<size_t>(channel)];
    switch (number) {
      case kVolume: state.volume = value; break;
      case kExpression: state.expression = value; break;
      case kParameterHigh: state.parameter = (value << 7) | (state.parameter & 0x7F); break;
      case kParameterLow: state.parameter = (state.parameter & ~0x7F) | value; break;
      case kDataEntry:
        if (state.parameter == 0) state.bendRange = value;  // the pitch bend sensitivity
        break;
      case kAllNotesOff:
        for (auto& [key, starts] : sounding_) {
          if (key.first != channel) continue;
          for (size_t index : starts) result_.notes[index].end = time;
          starts.clear();
        }
        break;
      default: break;
    }
  }

  const TempoMap& tempo_;
  std::array<ChannelState, kMidiChannelCount> channels_{};
  std::map<std::pair<int, int>, std::deque<size_t>> sounding_;  // (channel, note): the notes not yet ended
  MidiPerformance result_;
};

}  // namespace

MidiPerformance ReadPerformance(const MidiFile& song, const TempoMap& tempo) {
  return PerformanceReader(tempo).Read(song);
}

}  // namespace sirvane::tools
