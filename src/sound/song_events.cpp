#include "sound/song_events.h"

#include <algorithm>

#include "sound/fm_driver.h"
#include "sound/fm_tables.h"
#include "sound/music_player.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

// What a data byte under running status continues.
enum RunningKinds : uint8_t { kNone = 0, kNote = 1, kController = 2, kNoteOff = 3, kPressure = 4, kPitchBend = 5 };

constexpr uint16_t kHighestNote = 108;
constexpr uint8_t kRhythmController = 103;
constexpr uint8_t kShiftUpController = 104;
constexpr uint8_t kShiftDownController = 105;

// Reads the stream in place. A read past the end of the image yields 0 and marks the event
// as overrun; the song then ends as at its end marker.
class StreamReader {
 public:
  explicit StreamReader(SoundCells& s) : s_(s) {}

  bool AtEnd() const { return s_.MusicPointer >= s_.SongImage.size(); }
  bool Overrun() const { return overrun_; }

  uint8_t Next() {
    if (AtEnd()) {
      overrun_ = true;
      return 0;
    }
    return s_.SongImage[s_.MusicPointer++];
  }
  void StepBack() { --s_.MusicPointer; }

  // One byte, or two when the first is 0x80 or more: (first & 0x7F) * 128 + second.
  uint16_t Delay(uint8_t first) {
    if (first < 0x80) return first;
    return static_cast<uint16_t>((first & 0x7F) * 128 + Next());
  }
  uint16_t Delay() { return Delay(Next()); }

  // A controller has no delay when a note-event status follows it at once.
  uint16_t ControllerDelay() {
    const uint8_t first = Next();
    if (!overrun_ && (first >> 4) == 9) {
      StepBack();
      return 0;
    }
    return Delay(first);
  }

 private:
  SoundCells& s_;
  bool overrun_ = false;
};

// The end of the song: the standard timer rate, the chip silent. MusicPointer stays on the
// end marker, so a later "resumemusic" ends the song again instead of reading on.
void EndSong(SoundContext& rt, StreamReader& reader, bool atMarker) {
  SoundCells& s = rt.sound;
  if (atMarker) reader.StepBack();
  s.SongRunning = 0;
  s.EventDelay = 1;
  RestoreStandardRate(rt);
  s.SongEnded = 1;
  SilenceChip(rt);
}

void PlayNote(SoundContext& rt, int channel, uint8_t noteByte, uint8_t velocityByte) {
  SoundCells& s = rt.sound;
  const uint16_t note = std::min<uint16_t>(noteByte & 0x7F, kHighestNote);
  s.LastNote[static_cast<size_t>(channel)] = note;
  s.EventVelocity = velocityByte & 0x7F;
  const NotePitch pitch = LookUpNote(note + s.Transpose);
  if (s.EventVelocity == 0)
    NoteOff(rt, channel);
  else
    NoteOn(rt, channel, pitch.semitone, pitch.block, s.EventVelocity);
}

void ShiftPitch(SoundContext& rt, int channel, uint16_t amount, bool up) {
  SoundCells& s = rt.sound;
  s.PitchShift[static_cast<size_t>(channel)] = amount;
  s.ShiftUp = up ? 1 : 0;
  const NotePitch pitch = LookUpNote(s.LastNote[static_cast<size_t>(channel)] + s.Transpose);
  Retune(rt, channel, pitch.semitone, pitch.block);
}

// Controllers 103 (rhythm mode), 104 and 105 (pitch shift up and down); `withStatus` is
// false under running status, where 103 does nothing and 105's value is not masked.
void PlayController(SoundContext& rt, int channel, uint8_t number, uint8_t value, bool withStatus) {
  SoundCells& s = rt.sound;
  if (number == kRhythmController && withStatus) {
    s.RhythmMode = value & 1;
    if (s.RhythmMode) {
      s.RhythmShadow = 0x20;
      WriteFmRegister(rt, 0xBD, 0x20);
    }
  } else if (number == kShiftDownController) {
    ShiftPitch(rt, channel, withStatus ? (value & 0x7F) : value, false);
  } else if (number == kShiftUpController) {
    ShiftPitch(rt, channel, value, true);
  }
}

// Reads the rest of an event of `kind` on the current channel (its status, if any, already
// read) and plays it. Returns false when the event ran off the end of the image.
bool PlayChannelEvent(SoundContext& rt, StreamReader& reader, uint8_t kind, uint8_t first, bool withStatus) {
  SoundCells& s = rt.sound;
  const int channel = s.currentChannel;
  switch (kind) {
    case kNote:
    case kNoteOff: {
      const uint8_t velocity = reader.Next();
      const uint16_t delay = reader.Delay();
      if (reader.Overrun()) return false;
      PlayNote(rt, channel, first, kind == kNoteOff ? 0 : velocity);
      s.EventDelay = delay;
      s.RunningKind = kind;
      return true;
    }
    case kController: {
      const uint8_t value = reader.Next();
      const uint16_t delay = reader.ControllerDelay();
      if (reader.Overrun()) return false;
      PlayController(rt, channel, first, value, withStatus);
      s.EventDelay = delay;
      s.RunningKind = kController;
      return true;
    }
    case kPressure:
    case kPitchBend: {
      if (kind == kPitchBend) reader.Next();
      s.EventDelay = reader.Delay();
      s.RunningKind = kind;
      return !reader.Overrun();
    }
    default: return true;  // a data byte with no running status is skipped
  }
}

// 0xCn: program change.
bool PlayProgramChange(SoundContext& rt, StreamReader& reader) {
  SoundCells& s = rt.sound;
  const uint8_t program = reader.Next();
  const uint16_t delay = reader.Delay();
  if (reader.Overrun()) return false;
  s.ChannelProgram[s.currentChannel] = program;
  LoadLevels(rt, s.currentChannel);
  ProgramChannel(rt, s.currentChannel);
  s.EventDelay = delay;
  return true;
}

// 0xAn: polyphonic aftertouch; its delay byte is consumed without waiting.
bool PlayAftertouch(SoundContext& rt, StreamReader& reader) {
  SoundCells& s = rt.sound;
  const uint8_t note = reader.Next();
  const uint8_t pressure = reader.Next();
  reader.Next();
  if (reader.Overrun()) return false;
  s.currentNote = note;
  s.EventVelocity = pressure;
  s.EventDelay = 0;
  return true;
}

// 0xF0: system exclusive, skipped through its closing 0xF7, then its delay. It ends any
// running status, as in MIDI files.
bool SkipSystemExclusive(SoundContext& rt, StreamReader& reader) {
  while (!reader.Overrun() && reader.Next() != 0xF7) {
  }
  rt.sound.EventDelay = reader.Delay();
  rt.sound.RunningKind = kNone;
  return !reader.Overrun();
}

// One event. Returns false when the song has ended.
bool PlayEvent(SoundContext& rt, StreamReader& reader) {
  SoundCells& s = rt.sound;
  if (reader.AtEnd()) {
    EndSong(rt, reader, false);
    return false;
  }
  const uint8_t b = reader.Next();
  if (b >= 0xF1) {
    EndSong(rt, reader, true);
    return false;
  }
  bool complete = true;
  if (b == 0xF0) {
    complete = SkipSystemExclusive(rt, reader);
  } else if (b >= 0x80) {
    s.currentChannel = b & 0x0F;
    switch (b >> 4) {
      case 0x8: complete = PlayChannelEvent(rt, reader, kNoteOff, reader.Next(), true); break;
      case 0x9: complete = PlayChannelEvent(rt, reader, kNote, reader.Next(), true); break;
      case 0xA: complete = PlayAftertouch(rt, reader); break;
      case 0xB: complete = PlayChannelEvent(rt, reader, kController, reader.Next(), true); break;
      case 0xC: complete = PlayProgramChange(rt, reader); break;
      case 0xD: complete = PlayChannelEvent(rt, reader, kPressure, reader.Next(), true); break;
      default: complete = PlayChannelEvent(rt, reader, kPitchBend, reader.Next(), true); break;
    }
  } else if (b != 0x00) {
    complete = PlayChannelEvent(rt, reader, s.RunningKind, b, false);
  }
  if (!complete) {
    EndSong(rt, reader, false);
    return false;
  }
  return true;
}

}  // namespace

void PlayDueSongEvents(SoundContext& rt) {
  SoundCells& s = rt.sound;
  if (s.SongRunning != 1 || s.EventClock < s.EventDelay) return;
  s.EventDelay = 0;
  s.EventClock = 0;
  s.SongRunning = 0;
  StreamReader reader(s);
  while (s.EventDelay == 0) {
    if (!PlayEvent(rt, reader)) return;
  }
  s.SongRunning = 1;
}

}  // namespace sirvane
