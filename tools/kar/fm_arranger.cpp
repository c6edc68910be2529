#include "kar/fm_arranger.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

#include "kar/handler_time.h"
#include "kar/instrument_choice.h"
#include "kar/patch_waveforms.h"
#include "kar/rhythm_section.h"
#include "kar/song_gain.h"

namespace sirvane::tools {

namespace {

constexpr double kTimerInputHz = 1193180;  // the interval timer's input clock
constexpr int kMelodicChannels = 9;
constexpr int kLowestNote = 13;            // C#0, the lowest the player tunes
constexpr int kHighestNote = 108;          // C8, the highest
constexpr int kShiftSteps = 128;           // a shift counts 128ths of a semitone
constexpr double kShortestTail = 0.5;      // the song ends at least this long after its last note
constexpr double kLongestTail = 4;         // and at most this long, for a release that rings on
constexpr double kTailSeconds = 1;         // the notes ending this close to the last one ring out
constexpr double kSlowestRelease = 39.28;  // seconds release rate 1 takes to fall 96 dB; each rate up halves it
constexpr double kOverlapSeconds = 0.1;    // a note ending this soon loses nothing a listener misses

// A moment of the arrangement: note ends come before note starts, and bends after both.
enum class ActionKind { kNoteEnd, kNoteStart, kBend };

struct Action {
  uint32_t tick = 0;
  ActionKind kind = ActionKind::kNoteStart;
  size_t index = 0;  // into the notes or the bends
};

struct Voice {
  int owner = -1;      // the note sounding on it
  int program = -1;    // the record the channel is loaded with
  uint32_t since = 0;  // when its note started, or when it became free
  int shift = 0;       // 128ths of a semitone the channel's notes are shifted by, in the one direction
};

class Arranger {
 public:
  Arranger(const MidiPerformance& performance, const GmBank& bank, const ArrangeOptions& options)
      : performance_(performance), bank_(bank), options_(options) {
    result_.tickSeconds = TickSeconds(options.clockRate);
    result_.song.clockRate = options.clockRate;
    // One quarter a second at 60 beats a minute: the header's tempo word then reads the clock rate.
    result_.song.ticksPerQuarter = options.clockRate;
    rhythm_ = options.rhythm && std::any_of(performance.notes.begin(), performance.notes.end(),
                                            [](const MidiNote& n) { return n.channel == kDrumChannel; });
    voices_.resize(rhythm_ ? kRhythmMelodicChannels : kMelodicChannels);
    drumOwner_.fill(-1);
    std::set<int> programs;
    for (const MidiNote& n : performance.notes) {
      if (!IsDrum(n)) programs.insert(n.program);
    }
    for (const int program : programs) {
      GmPatch& patch = bank_.melodic[static_cast<size_t>(program)];
      TakeOutDc(patch.registers);
      TuneByEar(patch);
      SoftenAttacks(patch);
    }
  }

  Arrangement Run() {
    ChooseRecords();
    if (rhythm_) StartRhythm();
    for (const Action& action : Actions()) {
      switch (action.kind) {
        case ActionKind::kNoteEnd: End(action); break;
        case ActionKind::kNoteStart: Start(action); break;
        case ActionKind::kBend: Bend(action); break;
      }
    }
    const double lastNote = std::accumulate(performance_.notes.begin(), performance_.notes.end(), 0.0,
                                            [](double t, const MidiNote& n) { return std::max(t, n.end); });
    result_.song.endTick = Tick(std::max(performance_.end, lastNote) + std::clamp(tail_, kShortestTail, kLongestTail));
    result_.summary.liftDecibels = loss_.Decibels();
    LiftVelocities(result_.song, result_.summary.liftDecibels);
    result_.playedTicks = FitEventsToHandler(result_.song, result_.tickSeconds, rhythm_);
    return std::move(result_);
  }

 private:
  uint32_t Tick(double seconds) const { return SongTick(seconds, result_.tickSeconds); }

  bool IsDrum(const MidiNote& note) const { return note.channel == kDrumChannel; }

  // The bank patch a note plays with; -1 for a drum the bank has no patch for.
  int PatchOfNote(const MidiNote& note) const {
    if (!IsDrum(note)) return note.program;
    return bank_.Drum(note.note) != nullptr ? kFirstDrumPatch + note.note - kFirstPercussionNote : -1;
  }

  void ChooseRecords() {
    std::vector<Instrument> fixed;
    if (rhythm_) {
      for (int voice = 0; voice < kRhythmVoiceCount; ++voice) fixed.push_back(RhythmInstrument(voice, bank_));
    }
    std::map<int, int> notesByPatch;
    for (const MidiNote& note : performance_.notes) {
      if (rhythm_ && IsDrum(note)) continue;
      const int patch = PatchOfNote(note);
      if (patch >= 0) ++notesByPatch[patch];
    }
    choice_ = ChooseInstruments(fixed, notesByPatch, bank_);
    result_.song.instruments = choice_.records;
    result_.summary.programsMerged = choice_.merged;
  }

  // Rhythm mode from tick 0, then each drum voice loaded with its record.
  void StartRhythm() {
    Emit(0, {0xB0, kRhythmController, 1});
    for (int voice = 0; voice < kRhythmVoiceCount; ++voice) {
      const int channel = kFirstRhythmChannel + voice;
      Emit(static_cast<uint32_t>(1 + voice), {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(voice)});
      result_.song.channelsInUse[static_cast<size_t>(channel)] = true;
    }
  }

  std::vector<Action> Actions() {
    std::vector<Action> actions;
    for (size_t i = 0; i < performance_.notes.size(); ++i) {
      const MidiNote& note = performance_.notes[i];
      const uint32_t start = Tick(note.start);
      actions.push_back({start, ActionKind::kNoteStart, i});
      actions.push_back({std::max(Tick(note.end), start + 1), ActionKind::kNoteEnd, i});
    }
    if (options_.bends) {
      for (size_t i = 0; i < performance_.bends.size(); ++i) {
        actions.push_back({Tick(performance_.bends[i].time), ActionKind::kBend, i});
      }
    }
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.kind < b.kind;
    });
    return actions;
  }

  void Start(const Action& action) {
    const MidiNote& note = performance_.notes[action.index];
    if (rhythm_ && IsDrum(note)) return StartDrum(action, note);
    loss_.Wanted(note.velocity, note.end - note.start);
    const int patch = PatchOfNote(note);
    if (patch < 0) return Drop(note);
    const GmPatch& gm = PatchOf(patch, bank_);
    const int pitch = IsDrum(note) ? DrumPitch(note.note, bank_) : ChipNote(gm, note.note);
    const int program = choice_.programOfPatch.at(patch);
    const int channel = ChooseVoice(note, program, action.tick);
    if (channel < 0) return Drop(note);
    Voice& voice = voices_[static_cast<size_t>(channel)];
    const uint8_t status = static_cast<uint8_t>(channel);
    if (voice.program != program) {
      Emit(ProgramTick(voice, action.tick), {static_cast<uint8_t>(0xC0 | status), static_cast<uint8_t>(program)});
    }
    voice.program = program;
    voice.owner = static_cast<int>(action.index);
    voice.since = action.tick;
    played_[action.index] = PlayedNote{channel, NoteByte(pitch), static_cast<uint8_t>(note.velocity)};
    Emit(action.tick, {static_cast<uint8_t>(0x90 | status), NoteByte(pitch), static_cast<uint8_t>(note.velocity)});
    ++result_.summary.notesPlayed;
    result_.summary.fmChannels[static_cast<size_t>(channel)] = true;
    result_.song.channelsInUse[static_cast<size_t>(channel)] = true;
    int wanted = WantedShift(note.channel);
    if (AgainstAnotherShift(channel, wanted)) wanted = 0;
    if (Effective(voice) != wanted) Shift(action.tick, channel, wanted);
  }

  // A program change on a channel free before `tick` goes on the least busy of the few ticks
  // before it, so that no tick loads many instruments; a busy channel is loaded on the tick.
  uint32_t ProgramTick(const Voice& voice, uint32_t tick) {
    constexpr uint32_t kSpread = 8;
    uint32_t best = tick;
    if (voice.owner < 0) {
      const uint32_t earliest = std::max(voice.since + 1, tick > kSpread ? tick - kSpread : 1);
      for (uint32_t t = tick - 1; t >= earliest && t < tick; --t) {
        if (best == tick || programsAt_[t] < programsAt_[best]) best = t;
      }
    }
    ++programsAt_[best];
    return best;
  }

  void Drop(const MidiNote& note) {
    if (result_.summary.notesDropped++ == 0) result_.summary.firstDropped = note.start;
  }

  void StartDrum(const Action& action, const MidiNote& note) {
    const int voice = RhythmVoiceOf(note.note);
    const int channel = kFirstRhythmChannel + voice;
    const uint8_t pitch = NoteByte(RhythmPitch(note.note, bank_));
    int& owner = drumOwner_[static_cast<size_t>(voice)];
    if (owner >= 0) {  // struck again while it sounds: off and on, so that the chip strikes it anew
      Emit(action.tick, {static_cast<uint8_t>(0x90 | channel), played_[static_cast<size_t>(owner)].note, 0});
      played_.erase(static_cast<size_t>(owner));
    }
    owner = static_cast<int>(action.index);
    played_[action.index] = PlayedNote{channel, pitch, static_cast<uint8_t>(note.velocity)};
    Emit(action.tick, {static_cast<uint8_t>(0x90 | channel), pitch, static_cast<uint8_t>(note.velocity)});
    ++result_.summary.notesPlayed;
    result_.summary.fmChannels[static_cast<size_t>(channel)] = true;
  }

  // How long a record's sounding operator rings after its key-off, to 48 dB down.
  double ReleaseSeconds(int record, bool rhythmVoice) const {
    const auto& r = result_.song.instruments[static_cast<size_t>(record)].registers;
    const int rate = r[rhythmVoice ? 6 : 7] & 0x0F;  // one-operator voices sound their modulator half
    return rate == 0 ? kLongestTail : kSlowestRelease / std::exp2(rate - 1) / 2;
  }

  // The song ends when the notes that end last have rung out.
  void RingOut(double end, int record, bool rhythmVoice) {
    if (end > lastEnd_ + kTailSeconds) tail_ = 0;
    const double release = ReleaseSeconds(record, rhythmVoice);
    tail_ = std::max(tail_ - std::max(0.0, end - lastEnd_), release);
    lastEnd_ = std::max(lastEnd_, end);
  }

  void End(const Action& action) {
    const auto found = played_.find(action.index);
    if (found == played_.end()) return;  // dropped, or cut for a newer note
    const PlayedNote played = found->second;
    played_.erase(found);
    Emit(action.tick, {static_cast<uint8_t>(0x90 | played.channel), played.note, 0});
    const double end = performance_.notes[action.index].end;
    if (played.channel >= kFirstRhythmChannel && rhythm_) {
      const int voice = played.channel - kFirstRhythmChannel;
      RingOut(end, voice, voice != 0);
      drumOwner_[static_cast<size_t>(played.channel - kFirstRhythmChannel)] = -1;
      return;
    }
    Voice& voice = voices_[static_cast<size_t>(played.channel)];
    loss_.Heard(played.velocity, end - performance_.notes[action.index].start);
    RingOut(end, voice.program, false);
    voice.owner = -1;
    voice.since = action.tick;
  }

  // A free channel (one loaded with the note's program first, then the one free longest), else one
  // whose note is cut: the melody's last, and first a note that ends within moments anyway (a
  // legato overlap), then the oldest. -1 when only melody notes sound and the new note is not one.
  int ChooseVoice(const MidiNote& note, int program, uint32_t tick) {
    int best = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      if (v.owner >= 0) continue;
      const auto rank = [&](const Voice& w) { return std::pair{w.program != program, w.since}; };
      if (best < 0 || rank(v) < rank(voices_[static_cast<size_t>(best)])) best = static_cast<int>(i);
    }
    if (best >= 0) return best;
    const bool melody = note.channel == options_.melodyChannel;
    const auto ownerOf = [&](const Voice& w) -> const MidiNote& {
      return performance_.notes[static_cast<size_t>(w.owner)];
    };
    const auto ending = [&](const Voice& w) { return ownerOf(w).end - note.start <= kOverlapSeconds; };
    for (size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      if (ownerOf(v).channel == options_.melodyChannel && !melody) continue;
      const auto rank = [&](const Voice& w) {
        return std::tuple{ownerOf(w).channel == options_.melodyChannel, !ending(w), w.since};
      };
      if (best < 0 || rank(v) < rank(voices_[static_cast<size_t>(best)])) best = static_cast<int>(i);
    }
    if (best < 0) return -1;
    const Voice& chosen = voices_[static_cast<size_t>(best)];
    ++(ending(chosen) ? result_.summary.overlapsTrimmed : result_.summary.notesCut);
    const auto cut = played_.find(static_cast<size_t>(chosen.owner));
    loss_.Heard(cut->second.velocity, note.start - ownerOf(chosen).start);
    Emit(tick, {static_cast<uint8_t>(0x90 | best), cut->second.note, 0});
    played_.erase(cut);
    return best;
  }

  // The shift a channel's bend asks for, in signed 128ths; 0 when it does not fit in one.
  int WantedShift(int midiChannel) const {
    const double semitones = bendOf_[static_cast<size_t>(midiChannel)];
    const long steps = std::lround(semitones * kShiftSteps);
    return std::abs(steps) < kShiftSteps ? static_cast<int>(steps) : 0;
  }

  void Bend(const Action& action) {
    const MidiBend& bend = performance_.bends[action.index];
    bendOf_[static_cast<size_t>(bend.channel)] = bend.semitones;
    const long steps = std::lround(bend.semitones * kShiftSteps);
    for (size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      if (v.owner < 0 || performance_.notes[static_cast<size_t>(v.owner)].channel != bend.channel) continue;
      if (std::abs(steps) >= kShiftSteps || AgainstAnotherShift(static_cast<int>(i), static_cast<int>(steps))) {
        ++result_.summary.bendsLeftOut;
        continue;
      }
      if (Effective(v) != steps) Shift(action.tick, static_cast<int>(i), static_cast<int>(steps));
    }
  }

  int Effective(const Voice& v) const { return shiftUp_ ? v.shift : -v.shift; }

  // The direction of the shifts is one for all channels: a shift the other way would move the
  // notes of every other shifted channel.
  bool AgainstAnotherShift(int channel, int steps) const {
    if (steps == 0 || (steps > 0) == shiftUp_) return false;
    for (size_t i = 0; i < voices_.size(); ++i) {
      if (static_cast<int>(i) != channel && voices_[i].owner >= 0 && voices_[i].shift != 0) return true;
    }
    return false;
  }

  // The player re-tunes a channel's last note with the velocity of the last note event, so an
  // aftertouch (which sets that velocity and sounds nothing) comes first.
  void Shift(uint32_t tick, int channel, int steps) {
    Voice& voice = voices_[static_cast<size_t>(channel)];
    const auto played = played_.find(static_cast<size_t>(voice.owner));
    if (played == played_.end()) return;
    if (steps != 0) shiftUp_ = steps > 0;
    const uint8_t c = static_cast<uint8_t>(channel);
    Emit(tick, {static_cast<uint8_t>(0xA0 | c), played->second.note, played->second.velocity});
    Emit(tick, {static_cast<uint8_t>(0xB0 | c), shiftUp_ ? kShiftUpController : kShiftDownController,
                static_cast<uint8_t>(std::abs(steps))});
    voice.shift = std::abs(steps);
  }

  uint8_t NoteByte(int pitch) {
    if (pitch < kLowestNote || pitch > kHighestNote) ++result_.summary.notesOutOfRange;
    return static_cast<uint8_t>(std::clamp(pitch, 0, 127));
  }

  void Emit(uint32_t tick, std::vector<uint8_t> bytes) { result_.song.events.push_back({tick, 0, std::move(bytes)}); }

  struct PlayedNote {
    int channel = 0;
    uint8_t note = 0;
    uint8_t velocity = 0;
  };

  const MidiPerformance& performance_;
  GmBank bank_;  // the bank, with the patches the song plays tuned by ear
  const ArrangeOptions& options_;
  Arrangement result_;
  bool rhythm_ = false;
  InstrumentChoice choice_;
  std::vector<Voice> voices_;
  std::array<int, kRhythmVoiceCount> drumOwner_{};
  std::map<size_t, PlayedNote> played_;  // the notes sounding, by index into the performance
  std::array<double, kMidiChannelCount> bendOf_{};
  bool shiftUp_ = false;                // the player starts with shifts going down
  std::map<uint32_t, int> programsAt_;  // program changes by tick
  double lastEnd_ = 0;                  // seconds: the latest note end so far
  double tail_ = 0;                     // how long after lastEnd_ the notes ending about then ring
  VoiceLoss loss_;                      // of the melodic notes, made up for by a lift of all notes
};

}  // namespace

double TickSeconds(uint16_t clockRate) {
  const double divisor = std::floor(kTimerInputHz / clockRate);
  return divisor / kTimerInputHz;
}

uint32_t SongTick(double seconds, double tickSeconds) {
  return kLeadInTicks + static_cast<uint32_t>(std::llround(seconds / tickSeconds));
}

Arrangement Arrange(const MidiPerformance& performance, const GmBank& bank, const ArrangeOptions& options) {
  return Arranger(performance, bank, options).Run();
}

}  // namespace sirvane::tools
