#include <string>

#include "engine/arguments.h"
#include "engine/command_table.h"
#include "engine/runtime.h"
#include "expression/evaluator.h"
#include "sound/card_setup.h"
#include "sound/music_player.h"
#include "sound/note_commands.h"

namespace sirvane {

namespace {

// The text argument with ".cmf" appended.
std::string SongName(Runtime& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  return rt.args.ArgumentWord + ".cmf";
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

// Waits for the end of the song or a key; the key stays in LastKey.
void WaitKeyMusic(Runtime& rt) {
  rt.script.LastKey = kNoKey;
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

}  // namespace

void AddSoundCommands(CommandBodies& bodies) {
  bodies.Set(Command::Playmusic, PlayMusic);
  bodies.Set(Command::Loadmusic, LoadMusic);
  bodies.Set(Command::Startmusic, StartMusic);
  bodies.Set(Command::Stopmusic, StopMusic);
  bodies.Set(Command::Resumemusic, ResumeMusic);
  bodies.Set(Command::Nomusic, NoMusic);
  bodies.Set(Command::WaitMusicEnd, WaitMusicEnd);
  bodies.Set(Command::WaitKeyMusic, WaitKeyMusic);
  bodies.Set(Command::Checktempo, CheckTempo);
  bodies.Set(Command::Initmusic, InitMusic);
  bodies.Set(Command::Playmidi, PlayMidi);
  bodies.Set(Command::Playnote, PlayNoteCommand);
  bodies.Set(Command::Playvoice, PlayVoiceCommand);
  // Accepted and doing nothing further; "female", "male" and the "say" words stay unhandled.
  for (Command c : {Command::Stopvoice, Command::Resumevoice, Command::OnStatus}) bodies.Set(c, AcceptLine);

  bodies.Set(SetKey::Instrument, SetInstrument);
  bodies.Set(SetKey::Songtempo, SetSongTempo);
  bodies.Set(SetKey::Tune, SetTune);
  bodies.Set(SetKey::Volume, SetVolume);
  bodies.Set(SetKey::Stereo, SetStereo);
  bodies.Set(SetKey::Mono, SetMono);
}

}  // namespace sirvane
