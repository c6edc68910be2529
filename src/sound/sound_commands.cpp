// The rows of the sound commands and of the sound keys of "set", and the bodies of the music words.
#include "sound/sound_commands.h"

#include <optional>
#include <string>

#include "language/script_location.h"
#include "expression/evaluator.h"
#include "language/arguments.h"
#include "language/command_bodies.h"
#include "language/command_numbers.h"
#include "language/runtime.h"
#include "sound/card_setup.h"
#include "sound/music_player.h"
#include "sound/note_commands.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

constexpr std::string_view kSongExtension = ".cmf";
constexpr Argument kSong = arg::File("song", kSongExtension);

// The text argument with ".cmf" appended.
std::string SongName(Runtime& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  return rt.args.ArgumentWord + std::string(kSongExtension);
}

void PlayMusic(Runtime& rt) {
  StartSong(rt, SongName(rt));
  AcceptLine(rt);
}

void LoadMusic(Runtime& rt) {
  rt.sound.MusicName = SongName(rt);
  AcceptLine(rt);
}

// With no song named by "loadmusic", the loaded song starts again; with none ever loaded there
// is nothing to start, and the chip keeps sounding what it sounds.
void StartMusic(Runtime& rt) {
  if (!rt.sound.MusicName.empty() || !rt.sound.SongImage.empty()) StartSong(rt, rt.sound.MusicName);
  AcceptLine(rt);
}

void StopMusic(Runtime& rt) {
  StopSong(rt);
  AcceptLine(rt);
}

void ResumeMusic(Runtime& rt) {
  ResumeSong(rt);
  AcceptLine(rt);
}

void NoMusic(Runtime& rt) {
  StopAllMusic(rt);
  AcceptLine(rt);
}

// Waits for the end of the song; with no song running nothing can end it, so it returns.
void WaitMusicEnd(Runtime& rt) {
  while (rt.sound.SongEnded == 0 && rt.sound.SongRunning != 0) rt.machine.Idle();
  AcceptLine(rt);
}

// Waits for the end of the song or a key; the key stays in LastKey. With no song playing
// only a key can end it.
void WaitKeyMusic(Runtime& rt) {
  rt.script.LastKey = kNoKey;
  std::optional<KeyWait> keyOnly;
  if (rt.sound.SongRunning == 0 && rt.sound.SongEnded == 0)
    keyOnly.emplace(rt.machine, LocationText(CurrentLocation(rt)));
  while (rt.sound.SongEnded == 0 && rt.script.LastKey == kNoKey) rt.machine.Idle();
  AcceptLine(rt);
}

void CheckTempo(Runtime& rt) {
  rt.sound.TempoKeysEnabled = 1;
  AcceptLine(rt);
}

void InitMusic(Runtime& rt) {
  DetectCard(rt);
  AcceptLine(rt);
}

void PlayMidi(Runtime& rt) {
  CueSong(rt, SongName(rt));
  AcceptLine(rt);
}

// The value of a "set" key: an expression; a failed one leaves IntegerResult as it was.
int16_t SetKeyValue(Runtime& rt) {
  EvaluateExpression(rt);
  return rt.args.IntegerResult;
}

void SetInstrument(Runtime& rt) { SetKeyValue(rt); }
void SetSongTempo(Runtime& rt) { rt.sound.SongTempo = static_cast<uint16_t>(SetKeyValue(rt)); }
void SetTune(Runtime& rt) { rt.sound.Transpose = static_cast<int16_t>(SetKeyValue(rt) - 50); }
void SetVolume(Runtime& rt) { SetOutputLevel(rt, SetKeyValue(rt)); }

// clang-format off
constexpr CommandRow kRows[] = {
    // Found in the table and doing nothing: the line stays unhandled.
    {"female", N(Command::Female), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"male", N(Command::Male), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"say", N(Command::Say), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"sayloud", N(Command::Sayloud), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"saysoft", N(Command::Saysoft), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"sayfast", N(Command::Sayfast), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"sayslow", N(Command::Sayslow), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"sayslow+", N(Command::SayslowPlus), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"saylow", N(Command::Saylow), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"sayhigh", N(Command::Sayhigh), Dispatch::InTable, nullptr, {}, LineMark::Unhandled},
    {"playvoice", N(Command::Playvoice), Dispatch::InTable, PlayVoiceCommand,
     {arg::File("voice file"), arg::Integer("speed").Separated(), arg::Integer("level")}},
    {"stopvoice", N(Command::Stopvoice), Dispatch::InTable, AcceptLine, {}},
    {"resumevoice", N(Command::Resumevoice), Dispatch::InTable, AcceptLine, {}},
    {"initmusic", N(Command::Initmusic), Dispatch::InTable, InitMusic, {}},
    {"playmusic", N(Command::Playmusic), Dispatch::InTable, PlayMusic, {kSong}},
    {"stopmusic", N(Command::Stopmusic), Dispatch::InTable, StopMusic, {}},
    {"resumemusic", N(Command::Resumemusic), Dispatch::InTable, ResumeMusic, {}},
    {"nomusic", N(Command::Nomusic), Dispatch::InTable, NoMusic, {}},
    {"playnote", N(Command::Playnote), Dispatch::InTable, PlayNoteCommand,
     {arg::Integer("note").Separated(), arg::Integer("block").Separated(), arg::Integer("velocity")}},
    {"on_status", N(Command::OnStatus), Dispatch::InTable, AcceptLine, {}},
    {"wait_music_end", N(Command::WaitMusicEnd), Dispatch::InTable, WaitMusicEnd, {}},
    {"loadmusic", N(Command::Loadmusic), Dispatch::InTable, LoadMusic, {kSong}},
    {"startmusic", N(Command::Startmusic), Dispatch::InTable, StartMusic, {}},
    {"wait_key_music", N(Command::WaitKeyMusic), Dispatch::InTable, WaitKeyMusic, {}},
    {"checktempo", N(Command::Checktempo), Dispatch::InTable, CheckTempo, {}},
    {"playmidi", N(Command::Playmidi), Dispatch::InTable, PlayMidi, {kSong}},
};

constexpr SetKeyRow kSetKeys[] = {
    {"instrument", static_cast<int16_t>(SetKey::Instrument), SetInstrument, {arg::Expression("instrument")}},
    {"songtempo", static_cast<int16_t>(SetKey::Songtempo), SetSongTempo, {arg::Expression("clock rate low byte")}},
    {"tune", static_cast<int16_t>(SetKey::Tune), SetTune, {arg::Expression("tuning, 50 for none")}},
    {"volume", static_cast<int16_t>(SetKey::Volume), SetVolume, {arg::Expression("output level")}},
    {"stereo", static_cast<int16_t>(SetKey::Stereo), SetStereo, {}},
    {"mono", static_cast<int16_t>(SetKey::Mono), SetMono, {}},
};
// clang-format on

}  // namespace

std::span<const CommandRow> SoundCommandRows() { return kRows; }
std::span<const SetKeyRow> SoundSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
