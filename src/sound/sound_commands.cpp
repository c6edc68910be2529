#include "engine/arguments.h"
#include "engine/command_table.h"
#include "engine/runtime.h"
#include "expression/evaluator.h"
#include "platform/ports.h"
#include "sound/card_setup.h"
#include "sound/music_player.h"
#include "sound/note_commands.h"

namespace sirvane {

namespace {

void MarkHandled(Runtime& rt) { rt.script.LineHandled = 1; }

// The text argument with ".cmf" appended.
std::string SongName(Runtime& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  return rt.args.ArgumentWord + ".cmf";
}

void PlayMusic(Runtime& rt) {
  StartSong(rt, SongName(rt));
  MarkHandled(rt);
}

void LoadMusic(Runtime& rt) {
  rt.sound.MusicName = SongName(rt);
  MarkHandled(rt);
}

void StartMusic(Runtime& rt) {
  StartSong(rt, rt.sound.MusicName);
  MarkHandled(rt);
}

void StopMusic(Runtime& rt) {
  StopSong(rt);
  MarkHandled(rt);
}

void ResumeMusic(Runtime& rt) {
  ResumeSong(rt);
  MarkHandled(rt);
}

void NoMusic(Runtime& rt) {
  StopAllMusic(rt);
  MarkHandled(rt);
}

// Waits for the end of the song; with no song running nothing can end it, so it returns.
void WaitMusicEnd(Runtime& rt) {
  while (rt.sound.SongEnded == 0 && rt.sound.SongRunning != 0) rt.machine.Idle();
  MarkHandled(rt);
}

// Waits for the end of the song or a key; the key stays in LastKey.
void WaitKeyMusic(Runtime& rt) {
  rt.script.LastKey = 0xFF;
  while (rt.sound.SongEnded == 0 && rt.script.LastKey == 0xFF) rt.machine.Idle();
  MarkHandled(rt);
}

void CheckTempo(Runtime& rt) {
  rt.sound.TempoKeysEnabled = 1;
  MarkHandled(rt);
}

void InitMusic(Runtime& rt) {
  DetectCard(rt);
  MarkHandled(rt);
}

void PlayMidi(Runtime& rt) {
  CueSong(rt, SongName(rt));
  MarkHandled(rt);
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
  auto set = [&](Command c, CommandBody body) { bodies.commands[static_cast<size_t>(c)] = body; };
  set(Command::Playmusic, PlayMusic);
  set(Command::Loadmusic, LoadMusic);
  set(Command::Startmusic, StartMusic);
  set(Command::Stopmusic, StopMusic);
  set(Command::Resumemusic, ResumeMusic);
  set(Command::Nomusic, NoMusic);
  set(Command::WaitMusicEnd, WaitMusicEnd);
  set(Command::WaitKeyMusic, WaitKeyMusic);
  set(Command::Checktempo, CheckTempo);
  set(Command::Initmusic, InitMusic);
  set(Command::Playmidi, PlayMidi);
  set(Command::Playnote, PlayNoteCommand);
  set(Command::Playvoice, PlayVoiceCommand);
  // Accepted and doing nothing further; "female", "male" and the "say" words stay unhandled.
  for (Command c : {Command::Stopvoice, Command::Resumevoice, Command::OnStatus}) set(c, MarkHandled);

  auto key = [&](SetKey k, CommandBody body) { bodies.setKeys[static_cast<size_t>(k)] = body; };
  key(SetKey::Instrument, SetInstrument);
  key(SetKey::Songtempo, SetSongTempo);
  key(SetKey::Tune, SetTune);
  key(SetKey::Volume, SetVolume);
  key(SetKey::Stereo, SetStereo);
  key(SetKey::Mono, SetMono);
}

}  // namespace sirvane
