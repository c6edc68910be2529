/*
 * Turns a script line into one FM note or into the bytes of a voice file sent to the card. Each
 * command body reads its arguments from the line in order, hands them to a player function, and
 * marks the line handled only after that returns. Both players hold the script until the sound has
 * been sent.
 */
#include "sound/note_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "language/arguments.h"
#include "language/script_location.h"
#include "platform/ports.h"
#include "platform/run_ended.h"
#include "sound/card_setup.h"
#include "sound/fm_driver.h"
#include "sound/fm_tables.h"
#include "sound/sound_context.h"
#include "sound/sound_state.h"

namespace sirvane {

namespace {

constexpr size_t kVoiceBlockBytes = 1 << 16;

constexpr uint32_t kNoteLengthCounts = 1000u * 1000u;  // 1,000 passes of a 1,000-count loop

}  // namespace

void PlaySingleNote(SoundContext& rt, int16_t note, int16_t block, int16_t velocity) {
  // Script notes count from 1 and the table from 0, so note 1 takes entry 0; the clamp keeps zero,
  // negative or too large notes inside the table.
  const int semitone = std::clamp(note - 1, 0, static_cast<int>(FNumberTable.size()) - 1);
  if (rt.sound.CardReady == 0) DetectCard(rt);
  NoteOn(rt, 0, semitone, std::clamp<int>(block, 0, 7), static_cast<uint16_t>(std::clamp<int>(velocity, 0, 127)));
  rt.machine.Pause(kNoteLengthCounts);
  NoteOff(rt, 0);
}

void PlayVoice(SoundContext& rt, ByteSource& voice, int16_t speed, int16_t level) {
  Machine& m = rt.machine;
  m.Out(port::kOutputLevel, OutputLevelTable[static_cast<size_t>(std::clamp<int>(level, 0, 8))]);
  // Speed 5 gives 52 counts after each byte. The sum is cut to 16 signed bits, so 3277 gives
  // 32772, stored as -32764, and the test in the loop then skips the pause.
  const int16_t pause = static_cast<int16_t>(speed * 10 + 2);
  std::vector<uint8_t> block(kVoiceBlockBytes);  // the file streams through it
  uint64_t at = 0;
  while (const size_t count = voice.ReadAt(at, block)) {
    for (size_t i = 0; i < count; ++i) {
      m.Out(port::kVoiceData, block[i]);
      if (pause > 0) m.Pause(static_cast<uint32_t>(pause));
    }
    at += count;
  }
}

void PlayNoteCommand(SoundContext& rt) {
  const int16_t note = ReadIntegerArgument(rt);
  const int16_t block = ReadIntegerArgument(rt);
  ReadInteger(rt);
  PlaySingleNote(rt, note, block, rt.args.IntegerResult);
  rt.script.LineHandled = 1;
}

void PlayVoiceCommand(SoundContext& rt) {
  ReadText(rt, rt.args.ArgumentWord);
  const std::string name = rt.args.ArgumentWord;
  ReadInteger(rt);
  // Each ReadInteger leaves its number in the same cell, so speed is copied out before level is
  // read.
  const int16_t speed = rt.args.IntegerResult;
  SkipSeparators(rt);
  ReadInteger(rt);
  const int16_t level = rt.args.IntegerResult;

  std::string problem;
  const std::unique_ptr<ShowFileReader> voice = rt.machine.TryOpenFile(name, problem);
  if (!voice) {
    throw RunEnded{4, ShowFileWarning(FileFailure::Open, "voice", name, problem, PlaceOfLine(rt))};
  }
  PlayVoice(rt, *voice, speed, level);
  rt.script.LineHandled = 1;
}

}  // namespace sirvane
