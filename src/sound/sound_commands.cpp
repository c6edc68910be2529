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
// Shared base of the song arguments: loadmusic keeps this role, while playmusic and playmidi
// replace it with StartedSong and CuedSong in their rows.
constexpr Argument kSong = arg::File("song", kSongExtension).As(ArgumentRole::Song);

// The text argument with ".cmf" appended.
std::string SongName(SoundContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  // The extension is added whatever the text holds: "theme" gives "theme.cmf", and "theme.cmf"
  // gives "theme.cmf.cmf". The result is therefore never empty, which lets StartMusic take a
  // non-empty MusicName as the sign that loadmusic has run.
  return rt.args.ArgumentWord + std::string(kSongExtension);
}

// MusicName is left alone, so a song that loadmusic named earlier is still the one a later
// startmusic starts.
void PlayMusic(SoundContext& rt) {
  StartSong(rt, SongName(rt));
  AcceptLine(rt);
}

// Only the name is stored. The file is not read until startmusic hands the name to StartSong, so a
// missing song shows there and not on this line.
void LoadMusic(SoundContext& rt) {
  rt.sound.MusicName = SongName(rt);
  AcceptLine(rt);
}

// With no song named by "loadmusic", the loaded song starts again; with none ever loaded there
// is nothing to start, and the chip keeps sounding what it sounds.
void StartMusic(SoundContext& rt) {
  // Either test is enough. The image test covers a song brought in by playmusic or playmidi, whose
  // bodies do not set MusicName; StartSong then gets an empty name.
  if (!rt.sound.MusicName.empty() || !rt.sound.SongImage.empty()) StartSong(rt, rt.sound.MusicName);
  AcceptLine(rt);
}

void StopMusic(SoundContext& rt) {
  StopSong(rt);
  AcceptLine(rt);
}

// Plays nothing itself. The tick handler plays the pending event once SongRunning is 1 and
// EventClock has reached EventDelay.
void ResumeMusic(SoundContext& rt) {
  ResumeSong(rt);
  AcceptLine(rt);
}

// Since StopAllMusic clears CardReady, the next playnote runs DetectCard again before its note.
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
  // The tick handler stores a key in LastKey whenever one is waiting, so without this reset a key
  // pressed earlier could end the wait before it began.
  rt.script.LastKey = kNoKey;
  // An optional, so that the KeyWait exists only when it is needed yet lives until the function
  // returns; declared inside the if, it would be gone before the loop starts.
  std::optional<KeyWait> keyOnly;
  // With both flags 0 no tick can end the song, as PlayDueSongEvents returns at once unless
  // SongRunning is 1. With SongEnded already 1 the loop below is not entered and the command does
  // not wait.
  if (rt.sound.SongRunning == 0 && rt.sound.SongEnded == 0)
    keyOnly.emplace(rt.machine, LocationText(CurrentLocation(rt)));
  while (rt.sound.SongEnded == 0 && rt.script.LastKey == kNoKey) rt.machine.Idle();
  AcceptLine(rt);
}

void CheckTempo(SoundContext& rt) {
  rt.sound.TempoKeysEnabled = 1;
  AcceptLine(rt);
}

// Looks for the chip each time, even with CardReady set, whereas PlaySingleNote looks only while
// CardReady is 0.
void InitMusic(SoundContext& rt) {
  DetectCard(rt);
  AcceptLine(rt);
}

// The event loop reads SongImage at MusicPointer on the ticks, so replacing both while SongRunning
// is 1 makes the player go on in the new stream without a fresh start.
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
// Stored whole, though only the low byte counts later: 300 is 0x012C, so a song rate of 120
// (0x0078) becomes 0x002C, 44 ticks a second.
void SetSongTempo(SoundContext& rt) { rt.sound.SongTempo = static_cast<uint16_t>(SetKeyValue(rt)); }
// A value of 53 gives 3 and 38 gives -12. PlayNote adds Transpose when it looks a note up, so a
// note already sounding keeps its pitch until a later event changes it.
void SetTune(SoundContext& rt) { rt.sound.Transpose = static_cast<int16_t>(SetKeyValue(rt) - 50); }
void SetVolume(SoundContext& rt) { SetOutputLevel(rt, SetKeyValue(rt)); }

// clang-format off
constexpr CommandRowOn<SoundContext> kRows[] = {
    // Found in the table and doing nothing: the line stays unhandled.
    {{"female",
      "A speech command, not available.",
      N(Command::Female), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"male",
      "A speech command, not available.",
      N(Command::Male), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"say",
      "A speech command, not available.",
      N(Command::Say), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayloud",
      "A speech command, not available.",
      N(Command::Sayloud), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"saysoft",
      "A speech command, not available.",
      N(Command::Saysoft), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayfast",
      "A speech command, not available.",
      N(Command::Sayfast), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayslow",
      "A speech command, not available.",
      N(Command::Sayslow), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayslow+",
      "A speech command, not available.",
      N(Command::SayslowPlus), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"saylow",
      "A speech command, not available.",
      N(Command::Saylow), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"sayhigh",
      "A speech command, not available.",
      N(Command::Sayhigh), Dispatch::InTable, {}, LineMark::Unhandled}},
    {{"playvoice",
      "Sends the raw bytes of the voice file to the sound card's voice output, paced by speed, at output level 0 to "
      "8, and waits until all are sent. A file that cannot be opened ends the show with status 4.",
      N(Command::Playvoice), Dispatch::InTable,
      {arg::File("voice file"), arg::Integer("speed").Separated(), arg::Integer("level")}}, PlayVoiceCommand},
    {{"stopvoice",
      "Accepted and does nothing.",
      N(Command::Stopvoice), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"resumevoice",
      "Accepted and does nothing.",
      N(Command::Resumevoice), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"initmusic",
      "Looks for the sound card's FM chip; playnote and playmidi look by themselves when needed.",
      N(Command::Initmusic), Dispatch::InTable, {}}, InitMusic},
    {{"playmusic",
      "Loads the song and starts it, at its own clock rate or the one of set songtempo; the time points of waittimer"
      " count from its start.",
      N(Command::Playmusic), Dispatch::InTable, {kSong.As(ArgumentRole::StartedSong)}}, PlayMusic},
    {{"stopmusic",
      "Pauses the song.",
      N(Command::Stopmusic), Dispatch::InTable, {}}, StopMusic},
    {{"resumemusic",
      "Goes on with the paused song, or starts a song playmidi put in place.",
      N(Command::Resumemusic), Dispatch::InTable, {}}, ResumeMusic},
    {{"nomusic",
      "Stops the song, silences the FM chip and puts the timer back to its standard rate.",
      N(Command::Nomusic), Dispatch::InTable, {}}, NoMusic},
    {{"playnote",
      "Plays one note (1 C sharp to 12 C, up to 18) in octave block, at velocity 0 to 127, on the first FM channel "
      "with the instrument a song gave that channel, and waits for its end.",
      N(Command::Playnote), Dispatch::InTable,
      {arg::Integer("note").Separated(), arg::Integer("block").Separated(), arg::Integer("velocity")}},
     PlayNoteCommand},
    {{"on_status",
      "Accepted and does nothing.",
      N(Command::OnStatus), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"wait_music_end",
      "Waits until the song has ended.",
      N(Command::WaitMusicEnd), Dispatch::InTable, {}}, WaitMusicEnd},
    {{"loadmusic",
      "Names the song that startmusic starts; nothing is loaded yet.",
      N(Command::Loadmusic), Dispatch::InTable, {kSong}}, LoadMusic},
    {{"startmusic",
      "Loads and starts the song loadmusic named; the time points of waittimer count from its start.",
      N(Command::Startmusic), Dispatch::InTable, {}, LineMark::Handled, LineEffect::RestartsTimePoints},
     StartMusic},
    {{"wait_key_music",
      "Waits until the song ends or a key is pressed; the key is then acted on as any key between lines.",
      N(Command::WaitKeyMusic), Dispatch::InTable, {}}, WaitKeyMusic},
    {{"checktempo",
      "From here on the left arrow moves the music a semitone up and the right arrow a semitone down.",
      N(Command::Checktempo), Dispatch::InTable, {}}, CheckTempo},
    {{"playmidi",
      "Loads the song in place of the one playing, which goes on at once with the new one's notes (with none "
      "playing, at the next resumemusic); the time points run on.",
      N(Command::Playmidi), Dispatch::InTable, {kSong.As(ArgumentRole::CuedSong)}}, PlayMidi},
};

// The argument lists only describe the line. The setters for instrument, songtempo, tune and
// volume fetch the value themselves through SetKeyValue, so a change to such a row's arguments
// needs a matching change in its setter.
constexpr SetKeyRowOn<SoundContext> kSetKeys[] = {
    {{"instrument",
      "Reads the value and does nothing with it.",
      static_cast<int16_t>(SetKey::Instrument), {arg::Expression("instrument")}}, SetInstrument},
    {{"songtempo",
      "Makes the songs started from here on run at that many ticks a second (0: the song's own rate); only its low "
      "byte replaces the low byte of the song's rate.",
      static_cast<int16_t>(SetKey::Songtempo),
      {arg::Expression("clock rate low byte").As(ArgumentRole::SongTempo)}},
     SetSongTempo},
    {{"tune",
      "Transposes the music by the tuning − 50 semitones; 50 plays as written.",
      static_cast<int16_t>(SetKey::Tune), {arg::Expression("tuning, 50 for none")}}, SetTune},
    {{"volume",
      "Sets the sound card's output level, 0 to 8 (more counts as 8).",
      static_cast<int16_t>(SetKey::Volume), {arg::Expression("output level")}}, SetVolume},
    {{"stereo",
      "Puts the sound card in stereo mode.",
      static_cast<int16_t>(SetKey::Stereo), {}}, SetStereo},
    {{"mono",
      "Puts the sound card in mono mode.",
      static_cast<int16_t>(SetKey::Mono), {}}, SetMono},
};
// clang-format on

}  // namespace

// The arrays have static storage, so both spans stay valid for the whole run. The speech rows name
// no body, so code that walks this table must not expect one in every row.
std::span<const CommandRowOn<SoundContext>> SoundCommandRows() { return kRows; }
std::span<const SetKeyRowOn<SoundContext>> SoundSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
