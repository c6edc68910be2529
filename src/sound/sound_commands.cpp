// The rows of the sound commands and of the sound keys of "set", and the bodies of the music words.
#include "sound/sound_commands.h"

#include <optional>
#include <string>

#include "expression/evaluator.h"
#include "language/arguments.h"
#include "language/command_bodies.h"
#include "language/command_numbers.h"
#include "language/runtime.h"
#include "language/script_location.h"
#include "sound/card_setup.h"
#include "sound/music_player.h"
#include "sound/note_commands.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

constexpr std::string_view kSongExtension = ".cmf";
constexpr Argument kSong = arg::File("song", kSongExtension);

// The text argument with ".cmf" appended.
std::string SongName(const SoundContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  return rt.args.ArgumentWord + std::string(kSongExtension);
}

void PlayMusic(const SoundContext& rt) {
  StartSong(rt, SongName(rt));
  AcceptLine(rt);
}

void LoadMusic(const SoundContext& rt) {
  rt.sound.MusicName = SongName(rt);
  AcceptLine(rt);
}

// With no song named by "loadmusic", the loaded song starts again; with none ever loaded there
// is nothing to start, and the chip keeps sounding what it sounds.
void StartMusic(const SoundContext& rt) {
  if (!rt.sound.MusicName.empty() || !rt.sound.SongImage.empty()) StartSong(rt, rt.sound.MusicName);
  AcceptLine(rt);
}

void StopMusic(const SoundContext& rt) {
  StopSong(rt);
  AcceptLine(rt);
}

void ResumeMusic(const SoundContext& rt) {
  ResumeSong(rt);
  AcceptLine(rt);
}

void NoMusic(const SoundContext& rt) {
  StopAllMusic(rt);
  AcceptLine(rt);
}

// Waits for the end of the song; with no song running nothing can end it, so it returns.
void WaitMusicEnd(const SoundContext& rt) {
  while (rt.sound.SongEnded == 0 && rt.sound.SongRunning != 0) rt.machine.Idle();
  AcceptLine(rt);
}

// Waits for the end of the song or a key; the key stays in LastKey. With no song playing
// only a key can end it.
void WaitKeyMusic(const SoundContext& rt) {
  rt.script.LastKey = kNoKey;
  std::optional<KeyWait> keyOnly;
  if (rt.sound.SongRunning == 0 && rt.sound.SongEnded == 0)
    keyOnly.emplace(rt.machine, LocationText(CurrentLocation(rt)));
  while (rt.sound.SongEnded == 0 && rt.script.LastKey == kNoKey) rt.machine.Idle();
  AcceptLine(rt);
}

void CheckTempo(const SoundContext& rt) {
  rt.sound.TempoKeysEnabled = 1;
  AcceptLine(rt);
}

void InitMusic(const SoundContext& rt) {
  DetectCard(rt);
  AcceptLine(rt);
}

void PlayMidi(const SoundContext& rt) {
  CueSong(rt, SongName(rt));
  AcceptLine(rt);
}

// The value of a "set" key: an expression; a failed one leaves IntegerResult as it was.
int16_t SetKeyValue(const SoundContext& rt) {
  EvaluateExpression(rt);
  return rt.args.IntegerResult;
}

void SetInstrument(const SoundContext& rt) { SetKeyValue(rt); }
void SetSongTempo(const SoundContext& rt) { rt.sound.SongTempo = static_cast<uint16_t>(SetKeyValue(rt)); }
void SetTune(const SoundContext& rt) { rt.sound.Transpose = static_cast<int16_t>(SetKeyValue(rt) - 50); }
void SetVolume(const SoundContext& rt) { SetOutputLevel(rt, SetKeyValue(rt)); }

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
    {"playvoice", N(Command::Playvoice), Dispatch::InTable, NarrowBody<PlayVoiceCommand>,
     {arg::File("voice file"), arg::Integer("speed").Separated(), arg::Integer("level")}},
    {"stopvoice", N(Command::Stopvoice), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"resumevoice", N(Command::Resumevoice), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"initmusic", N(Command::Initmusic), Dispatch::InTable, NarrowBody<InitMusic>, {}},
    {"playmusic", N(Command::Playmusic), Dispatch::InTable, NarrowBody<PlayMusic>, {kSong}},
    {"stopmusic", N(Command::Stopmusic), Dispatch::InTable, NarrowBody<StopMusic>, {}},
    {"resumemusic", N(Command::Resumemusic), Dispatch::InTable, NarrowBody<ResumeMusic>, {}},
    {"nomusic", N(Command::Nomusic), Dispatch::InTable, NarrowBody<NoMusic>, {}},
    {"playnote", N(Command::Playnote), Dispatch::InTable, NarrowBody<PlayNoteCommand>,
     {arg::Integer("note").Separated(), arg::Integer("block").Separated(), arg::Integer("velocity")}},
    {"on_status", N(Command::OnStatus), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"wait_music_end", N(Command::WaitMusicEnd), Dispatch::InTable, NarrowBody<WaitMusicEnd>, {}},
    {"loadmusic", N(Command::Loadmusic), Dispatch::InTable, NarrowBody<LoadMusic>, {kSong}},
    {"startmusic", N(Command::Startmusic), Dispatch::InTable, NarrowBody<StartMusic>, {}},
    {"wait_key_music", N(Command::WaitKeyMusic), Dispatch::InTable, NarrowBody<WaitKeyMusic>, {}},
    {"checktempo", N(Command::Checktempo), Dispatch::InTable, NarrowBody<CheckTempo>, {}},
    {"playmidi", N(Command::Playmidi), Dispatch::InTable, NarrowBody<PlayMidi>, {kSong}},
};

constexpr SetKeyRow kSetKeys[] = {
    {"instrument", static_cast<int16_t>(SetKey::Instrument), NarrowBody<SetInstrument>, {arg::Expression("instrument")}},
    {"songtempo", static_cast<int16_t>(SetKey::Songtempo), NarrowBody<SetSongTempo>, {arg::Expression("clock rate low byte")}},
    {"tune", static_cast<int16_t>(SetKey::Tune), NarrowBody<SetTune>, {arg::Expression("tuning, 50 for none")}},
    {"volume", static_cast<int16_t>(SetKey::Volume), NarrowBody<SetVolume>, {arg::Expression("output level")}},
    {"stereo", static_cast<int16_t>(SetKey::Stereo), NarrowBody<SetStereo>, {}},
    {"mono", static_cast<int16_t>(SetKey::Mono), NarrowBody<SetMono>, {}},
};
// clang-format on

}  // namespace

std::span<const CommandRow> SoundCommandRows() { return kRows; }
std::span<const SetKeyRow> SoundSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
