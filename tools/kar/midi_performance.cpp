#include "kar/midi_performance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "kar/song_gain.h"

namespace sirvane::tools {

namespace {

constexpr int kVolume = 7;
constexpr int kExpression = 11;
constexpr int kDataEntry = 6;
constexpr int kParameterLow = 100;
constexpr int kParameterHigh = 101;
constexpr int kSustainPedal = 64;
constexpr int kAllSoundOff = 120;
constexpr int kResetControllers = 121;
constexpr int kAllNotesOff = 123;
constexpr int kBendCentre = 8192;

struct ChannelState {
  int program = 0;
  int volume = 100;
  int expression = 127;
  int parameter = 0x3FFF;  // registered parameter chosen by controllers 101 and 100 (none)
  double bendRange = 2;    // semitones either way
  int bend = kBendCentre;
  bool pedal = false;        // the sustain pedal is down
  std::vector<size_t> held;  // notes released while the pedal is down: they sound until it lifts
};

// The velocity a note is given: its General MIDI loudness (40 log10 of velocity, volume and
// expression over 127, in dB) with its range halved, as a karaoke machine's compressor leaves
// it, so that a song is about as loud as a GM synthesizer plays it; on the player's scale,
// where velocity v attenuates a full-level carrier by 63 - 63 (128 + v) / 256 steps of 0.75 dB.
int ChipVelocity(int velocity, int volume, int expression) {
  if (velocity <= 0 || volume <= 0 || expression <= 0) return 1;
  const double dB = 20 * (std::log10(velocity / 127.0) + std::log10(volume / 127.0) + std::log10(expression / 127.0));
  int best = 1;
  double bestDistance = 1e9;
  for (int v = 1; v <= 127; ++v) {
    const double distance = std::abs(ChipVelocityDecibels(v) - dB);
    if (distance < bestDistance) best = v, bestDistance = distance;
  }
  return best;
}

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
    for (ChannelState& state : channels_) EndHeld(state, result_.end);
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
      case 0xE0: Bend(channel, event.data[0] | (event.data[1] << 7), time); break;
      default: break;  // aftertouch and channel pressure have no place on the chip
    }
  }

  void NoteOn(int channel, int note, int velocity, double time) {
    ChannelState& state = channels_[static_cast<size_t>(channel)];
    // A held note struck again ends where it is struck anew.
    std::erase_if(state.held, [&](size_t index) {
      MidiNote& held = result_.notes[index];
      if (held.note != note) return false;
      held.end = time;
      return true;
    });
    const int folded = ChipVelocity(velocity, state.volume, state.expression);
    sounding_[{channel, note}].push_back(result_.notes.size());
    result_.notes.push_back({channel, note, folded, state.program, time, time});
    result_.channelsPlayed[static_cast<size_t>(channel)] = true;
  }

  void NoteOff(int channel, int note, double time) {
    auto found = sounding_.find({channel, note});
    if (found == sounding_.end() || found->second.empty()) return;
    const size_t index = found->second.front();  // the earliest of equal notes ends first
    found->second.pop_front();
    result_.notes[index].end = time;
    ChannelState& state = channels_[static_cast<size_t>(channel)];
    if (state.pedal) state.held.push_back(index);
  }

  void EndHeld(ChannelState& state, double time) {
    for (size_t index : state.held) result_.notes[index].end = time;
    state.held.clear();
  }

  void EndAll(int channel, double time) {
    for (auto& [key, starts] : sounding_) {
      if (key.first != channel) continue;
      for (size_t index : starts) result_.notes[index].end = time;
      starts.clear();
    }
    EndHeld(channels_[static_cast<size_t>(channel)], time);
  }

  void Bend(int channel, int value, double time) {
    ChannelState& state = channels_[static_cast<size_t>(channel)];
    state.bend = value;
    result_.bends.push_back({channel, time, (state.bend - kBendCentre) * state.bendRange / kBendCentre});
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
      case kSustainPedal:
        state.pedal = value >= 64;
        if (!state.pedal) EndHeld(state, time);
        break;
      case kAllSoundOff:
      case kAllNotesOff: EndAll(channel, time); break;
      case kResetControllers:  // as General MIDI resets them: the volume stays
        state.expression = 127;
        state.parameter = 0x3FFF;
        state.pedal = false;
        EndHeld(state, time);
        if (state.bend != kBendCentre) Bend(channel, kBendCentre, time);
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
