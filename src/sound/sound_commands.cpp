// The rows of the sound commands and of the sound keys of "set", and the bodies of the music words.
#include "sound/sound_commands.h"

#include <optional>
#include <string>

#include "expression/evaluator.h"
#include "language/arguments.h"
#include "language/command_numbers.h"
#include "language/row_body.h"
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
constexpr Argument kSong = arg::File("song", kSongExtension).As(ArgumentRole::Song);

// The text argument with ".cmf" appended.
std::string SongName(SoundContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  return rt.args.ArgumentWord + std::string(kSongExtension);
}

void PlayMusic(SoundContext& rt) {
  StartSong(rt, SongName(rt));
  AcceptLine(rt);
}

void LoadMusic(SoundContext& rt) {
  rt.sound.MusicName = SongName(rt);
  AcceptLine(rt);
}

// With no song named by "loadmusic", the loaded song starts again; with none ever loaded there
// is nothing to start, and the chip keeps sounding what it sounds.
void StartMusic(SoundContext& rt) {
  if (!rt.sound.MusicName.empty() || !rt.sound.SongImage.empty()) StartSong(rt, rt.sound.MusicName);
  AcceptLine(rt);
}

void StopMusic(SoundContext& rt) {
  StopSong(rt);
  AcceptLine(rt);
}

void ResumeMusic(SoundContext& rt) {
  ResumeSong(rt);
  AcceptLine(rt);
}

void NoMusic(SoundContext& rt) {
  StopAllMusic(rt);
  AcceptLine(rt);
}

// Waits for the end of the song; with no song running nothing can end it, so it returns.
void WaitMusicEnd(SoundContext& rt) {
  while (rt.sound.SongEnded == 0 && rt.sound.SongRunning != 0) rt.machine.Idle();
  AcceptLine(rt);
}

// Waits for the end of the song or a key; the key stays in LastKey. With no song playing
// only a key can end it.
void WaitKeyMusic(SoundContext& rt) {
  rt.script.LastKey = kNoKey;
  std::optional<KeyWait> keyOnly;
  if (rt.sound.SongRunning == 0 && rt.sound.SongEnded == 0)
    keyOnly.emplace(rt.machine, LocationText(CurrentLocation(rt)));
  while (rt.sound.SongEnded == 0 && rt.script.LastKey == kNoKey) rt.machine.Idle();
  AcceptLine(rt);
}

void CheckTempo(SoundContext& rt) {
  rt.sound.TempoKeysEnabled = 1;
  AcceptLine(rt);
}

void InitMusic(SoundContext& rt) {
  DetectCard(rt);
  AcceptLine(rt);
}

void PlayMidi(SoundContext& rt) {
  CueSong(rt, SongName(rt));
  AcceptLine(rt);
}

// The value of a "set" key: an expression; a failed one leaves IntegerResult as it was.
int16_t SetKeyValue(SoundContext& rt) {
  EvaluateExpression(rt);
  return rt.args.IntegerResult;
}

void SetInstrument(SoundContext& rt) { SetKeyValue(rt); }
void SetSongTempo(SoundContext& rt) { rt.sound.SongTempo = static_cast<uint16_t>(SetKeyValue(rt)); }
void SetTune(SoundContext& rt) { rt.sound.Transpose = static_cast<int16_t>(SetKeyValue(rt) - 50); }
void SetVolume(SoundContext& rt) { SetOutputLevel(rt, SetKeyValue(rt)); }

// clang-format off
constexpr CommandRowOn<SoundContext> kRows[] = {
    // Found in the table and doing nothing: the line stays unhandled.
    {{"female", N(Command::Female), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"male", N(Command::Male), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"say", N(Command::Say), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayloud", N(Command::Sayloud), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"saysoft", N(Command::Saysoft), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayfast", N(Command::Sayfast), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayslow", N(Command::Sayslow), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayslow+", N(Command::SayslowPlus), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"saylow", N(Command::Saylow), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayhigh", N(Command::Sayhigh), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"playvoice", N(Command::Playvoice), Dispatch::InTable,
      {arg::File("voice file"), arg::Integer("speed").Separated(), arg::Integer("level")}}, PlayVoiceCommand},
    {{"stopvoice", N(Command::Stopvoice), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"resumevoice", N(Command::Resumevoice), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"initmusic", N(Command::Initmusic), Dispatch::InTable, {}}, InitMusic},
    {{"playmusic", N(Command::Playmusic), Dispatch::InTable, {kSong.As(ArgumentRole::StartedSong)}}, PlayMusic},
    {{"stopmusic", N(Command::Stopmusic), Dispatch::InTable, {}}, StopMusic},
    {{"resumemusic", N(Command::Resumemusic), Dispatch::InTable, {}}, ResumeMusic},
    {{"nomusic", N(Command::Nomusic), Dispatch::InTable, {}}, NoMusic},
    {{"playnote", N(Command::Playnote), Dispatch::InTable,
      {arg::Integer("note").Separated(), arg::Integer("block").Separated(), arg::Integer("velocity")}},
     PlayNoteCommand},
    {{"on_status", N(Command::OnStatus), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"wait_music_end", N(Command::WaitMusicEnd), Dispatch::InTable, {}}, WaitMusicEnd},
    {{"loadmusic", N(Command::Loadmusic), Dispatch::InTable, {kSong}}, LoadMusic},
    {{"startmusic", N(Command::Startmusic), Dispatch::InTable, {}, LineMark::Handled, LineEffect::RestartsTimePoints},
     StartMusic},
    {{"wait_key_music", N(Command::WaitKeyMusic), Dispatch::InTable, {}}, WaitKeyMusic},
    {{"checktempo", N(Command::Checktempo), Dispatch::InTable, {}}, CheckTempo},
    {{"playmidi", N(Command::Playmidi), Dispatch::InTable, {kSong.As(ArgumentRole::CuedSong)}}, PlayMidi},
};

constexpr SetKeyRowOn<SoundContext> kSetKeys[] = {
    {{"instrument", static_cast<int16_t>(SetKey::Instrument), {arg::Expression("instrument")}}, SetInstrument},
    {{"songtempo", static_cast<int16_t>(SetKey::Songtempo),
      {arg::Expression("clock rate low byte").As(ArgumentRole::SongTempo)}},
     SetSongTempo},
    {{"tune", static_cast<int16_t>(SetKey::Tune), {arg::Expression("tuning, 50 for none")}}, SetTune},
    {{"volume", static_cast<int16_t>(SetKey::Volume), {arg::Expression("output level")}}, SetVolume},
    {{"stereo", static_cast<int16_t>(SetKey::Stereo), {}}, SetStereo},
    {{"mono", static_cast<int16_t>(SetKey::Mono), {}}, SetMono},
};
// clang-format on

}  // namespace

std::span<const CommandRowOn<SoundContext>> SoundCommandRows() { return kRows; }
std::span<const SetKeyRowOn<SoundContext>> SoundSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
