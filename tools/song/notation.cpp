/*
 * Turns the text of a song into timed MIDI-style events. ParseSongNotation splits it into lines of
 * words, and NotationReader runs them like a small program, where repeat and end move the line to
 * read next. Header lines must come before the first channel line. Each channel keeps its own
 * clock, so channels are written one after another though they sound together, and events are
 * appended in the order of reading, not sorted by tick. At the end, notes still tied are released
 * and the song's end covers the longest channel.
 */
#include "song/notation.h"

#include <algorithm>
#include <optional>

#include "common/input_error.h"
#include "common/word_lines.h"

namespace sirvane::tools {

namespace {

// Status bytes of MIDI channel messages: the low four bits are zero here and take the channel
// number.
constexpr uint8_t kNoteEvent = 0x90;
constexpr uint8_t kController = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr int kDefaultVelocity = 100;
// Bounds that keep a runaway "repeat" from running for ever; far beyond what a 64 KB stream holds.
constexpr uint32_t kMaxTicks = 1u << 30;
constexpr size_t kMaxEvents = 1u << 16;
constexpr long kMaxStatements = 10'000'000;

// Kept for the whole reading, so a channel opened a second time goes on from its clock, velocity
// and length.
struct ChannelState {
  uint32_t clock = 0;
  int velocity = kDefaultVelocity;
  uint32_t length = 0;  // the default note length in ticks, a quarter until "length" says otherwise
  bool programmed = false;
  int tiedPitch = -1;  // a note held past its length ('~'), released by the next note or rest
  int tiedLine = 0;
};

struct OpenRepeat {
  size_t body = 0;  // index of the first line of the body
  long remaining = 0;
  int line = 0;
};

// Both values are negative, so pitch >= 0 is the test for a real note.
constexpr int kRest = -1;
constexpr int kHold = -2;  // '~': the tied note sounds on

// An absent length or velocity means the channel's default at the moment the note is played.
struct NoteToken {
  int pitch = kRest;
  std::optional<uint32_t> ticks;
  std::optional<int> velocity;
  bool tied = false;
};

int SemitoneOfLetter(char letter) {
  // Setting bit 0x20 folds upper case to lower: 'C' (0x43) becomes 'c' (0x63).
  switch (letter | 0x20) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
  }
}

// pitch = n<0-127> | letter [# | b] octave, octave -1 to 9, c4 = 60.
std::optional<int> ParsePitch(std::string_view word, int line) {
  if (word.size() > 1 && word[0] == 'n') return ParseNumber(word.substr(1), 0, 127, line, "a note number");
  if (word.size() < 2 || SemitoneOfLetter(word[0]) < 0) return std::nullopt;
  int pitch = SemitoneOfLetter(word[0]);
  std::string_view rest = word.substr(1);
  // The first letter is already gone, so a 'b' here is a flat: bb3 is 11 - 1 + 48 = 58, while b3
  // is 59.
  if (rest.size() > 1 && (rest[0] == '#' || rest[0] == 'b')) {
    pitch += rest[0] == '#' ? 1 : -1;
    rest.remove_prefix(1);
  }
  if (rest.empty() || (rest[0] != '-' && (rest[0] < '0' || rest[0] > '9'))) return std::nullopt;
  const long octave = ParseNumber(rest, -1, 9, line, "the octave of '" + std::string(word) + "'");
  pitch += static_cast<int>(octave + 1) * 12;
  // An accidental can step over either end: cb-1 gives -1 and g#9 gives 128.
  if (pitch < 0 || pitch > 127) {
    throw InputError(line, "'" + std::string(word) + "' is outside the note range c-1 to g9");
  }
  return pitch;
}

// length = 1 | 2 | 4 | 8 | 16 | 32 | 64, optionally dotted; or t<ticks>.
uint32_t ParseLength(std::string_view word, uint16_t ticksPerQuarter, int line) {
  if (word.starts_with("t")) return ParseNumber(word.substr(1), 1, kMaxTicks, line, "a length in ticks");
  const bool dotted = word.ends_with(".");
  if (dotted) word.remove_suffix(1);
  const long fraction = ParseNumber(word, 1, 64, line, "a note length");
  // A power of two shares no bit with the number below it: 16 & 15 is 0, but 12 & 11 is 8.
  if ((fraction & (fraction - 1)) != 0) {
    throw InputError(line, "a note length must be 1, 2, 4, 8, 16, 32 or 64, not " + std::to_string(fraction));
  }
  const uint32_t whole = 4u * ticksPerQuarter;
  uint32_t ticks = whole / fraction;
  // A length is refused rather than rounded. At 48 ticks per quarter a 64th is 192 / 64 = 3 ticks,
  // which is exact, but dotted it would need 4.5.
  const bool exact = whole % fraction == 0 && (!dotted || ticks % 2 == 0);
  if (!exact) {
    throw InputError(line, "length " + std::string(word) + (dotted ? "." : "") + " is not a whole number of ticks at " +
                               std::to_string(ticksPerQuarter) + " ticks per quarter");
  }
  if (dotted) ticks += ticks / 2;
  return ticks;
}

class NotationReader {
 public:
  explicit NotationReader(std::vector<WordLine> lines) : lines_(std::move(lines)) {}

  Song Read() {
    long statements = 0;
    for (size_t next = 0; next < lines_.size();) {
      // Counts lines as they are run, not as written, so nested repeats with no notes in them are
      // stopped as well.
      if (++statements > kMaxStatements) {
        throw InputError(lines_[next].number, "the repeats expand to more than ten million lines");
      }
      // Moved on before the line runs: repeat stores the new position as the start of its body,
      // and end may set it back.
      const WordLine& line = lines_[next++];
      Statement(line, next);
    }
    if (!repeats_.empty()) throw InputError(repeats_.back().line, "'repeat' has no 'end'");
    // The member itself is the loop variable because Channel() and NoteStatus() read it.
    for (channel_ = 0; channel_ < kChannelCount; ++channel_) {
      ReleaseTiedNote(Channel().tiedLine);
      song_.endTick = std::max(song_.endTick, Channel().clock);
    }
    return std::move(song_);
  }

 private:
  // The order of the tests matters: header lines, channel and rhythm are accepted with no channel
  // open, the channel_ < 0 test stops everything after it, and a line with no known keyword is
  // read as notes.
  void Statement(const WordLine& line, size_t& next) {
    const std::string& keyword = line.words[0];
    if (keyword == "ticks-per-quarter" || keyword == "clock-rate" || keyword == "instrument") {
      HeaderStatement(line);
    } else if (keyword == "channel") {
      OpenChannel(line);
    } else if (keyword == "rhythm") {
      Rhythm(line);
    } else if (channel_ < 0) {
      throw InputError(line.number, "'" + keyword + "' must follow a 'channel' line");
    } else if (keyword == "program") {
      Program(line);
    } else if (keyword == "velocity") {
      Expect(line, 2, "velocity <1-127>");
      Channel().velocity = static_cast<int>(ParseNumber(line.words[1], 1, 127, line.number, "a velocity"));
    } else if (keyword == "length") {
      Expect(line, 2, "length <note length>");
      Channel().length = ParseLength(line.words[1], song_.ticksPerQuarter, line.number);
    } else if (keyword == "shift") {
      Shift(line);
    } else if (keyword == "repeat") {
      Expect(line, 2, "repeat <count>");
      repeats_.push_back({next, ParseNumber(line.words[1], 1, 65535, line.number, "a repeat count"), line.number});
    } else if (keyword == "end") {
      End(line, next);
    } else {
      for (const auto& word : line.words) Note(line, ParseNoteToken(word, line.number));
    }
  }

  void HeaderStatement(const WordLine& line) {
    const std::string& keyword = line.words[0];
    // Channel lengths are stored in ticks, so changing ticks-per-quarter later would leave them at
    // the old scale.
    if (channel_ >= 0) throw InputError(line.number, "'" + keyword + "' belongs before the first 'channel'");
    if (keyword == "ticks-per-quarter") {
      Expect(line, 2, "ticks-per-quarter <1-65535>");
      song_.ticksPerQuarter =
          static_cast<uint16_t>(ParseNumber(line.words[1], 1, 65535, line.number, "ticks per quarter"));
    } else if (keyword == "clock-rate") {
      Expect(line, 2, "clock-rate <19-65535>");
      // Below 19 ticks a second the timer divisor no longer fits in 16 bits.
      song_.clockRate = static_cast<uint16_t>(ParseNumber(line.words[1], 19, 65535, line.number, "the clock rate"));
    } else {
      AddInstrument(line);
    }
  }

  void AddInstrument(const WordLine& line) {
    Expect(line, 2 + kInstrumentRegisterCount, "instrument <name> <11 register bytes in hexadecimal>");
    if (song_.instruments.size() == kMaxInstruments) {
      throw InputError(line.number, "a song has at most 16 instruments");
    }
    Instrument instrument;
    instrument.name = line.words[1];
    // A program line tries names before numbers, so a name made of digits would hide the program
    // of that number.
    if (instrument.name.find_first_not_of("0123456789") == std::string::npos) {
      throw InputError(line.number, "an instrument name must not be a number");
    }
    if (FindInstrument(instrument.name) >= 0) {
      throw InputError(line.number, "instrument '" + instrument.name + "' is already defined");
    }
    for (int i = 0; i < kInstrumentRegisterCount; ++i) {
      instrument.registers[i] = ParseHexByte(line.words[2 + i], line.number, "register byte " + std::to_string(i));
    }
    song_.instruments.push_back(std::move(instrument));
  }

  void OpenChannel(const WordLine& line) {
    Expect(line, 2, "channel <0-15>");
    // A repeat has to close before the next channel line, so a body never switches channels.
    if (!repeats_.empty()) throw InputError(repeats_.back().line, "'repeat' has no 'end'");
    channel_ = static_cast<int>(ParseNumber(line.words[1], 0, kChannelCount - 1, line.number, "a channel"));
    // Zero marks a channel not opened before, since a parsed length is at least 1 tick; one opened
    // again keeps its length.
    if (Channel().length == 0) Channel().length = song_.ticksPerQuarter;
  }

  void Rhythm(const WordLine& line) {
    Expect(line, 2, "rhythm on|off");
    if (line.words[1] != "on" && line.words[1] != "off") {
      throw InputError(line.number, "rhythm takes 'on' or 'off', not '" + line.words[1] + "'");
    }
    const uint8_t value = line.words[1] == "on" ? 1 : 0;
    // Before any channel line the switch goes out on channel 0 at tick 0.
    const int channel = channel_ < 0 ? 0 : channel_;
    Add(line.number, channel_ < 0 ? 0 : Channel().clock,
        {static_cast<uint8_t>(kController | channel), kRhythmController, value});
  }

  void Program(const WordLine& line) {
    Expect(line, 2, "program <instrument name or number>");
    const std::string& which = line.words[1];
    int program = FindInstrument(which);
    if (program < 0 && which.find_first_not_of("0123456789") == std::string::npos) {
      program = static_cast<int>(ParseNumber(which, 0, kMaxInstruments - 1, line.number, "a program number"));
      // Instruments cannot be added once a channel is open, so the count is final here.
      if (program >= static_cast<int>(song_.instruments.size())) {
        throw InputError(line.number, "program " + which + " has no instrument (there are " +
                                          std::to_string(song_.instruments.size()) + ")");
      }
    }
    if (program < 0) throw InputError(line.number, "no instrument is named '" + which + "'");
    Add(line.number, Channel().clock, {static_cast<uint8_t>(kProgramChange | channel_), static_cast<uint8_t>(program)});
    Channel().programmed = true;
    song_.channelsInUse[channel_] = true;
  }

  void Shift(const WordLine& line) {
    Expect(line, 3, "shift up|down <0-127>");
    const std::string& direction = line.words[1];
    if (direction != "up" && direction != "down") {
      throw InputError(line.number, "shift goes 'up' or 'down', not '" + direction + "'");
    }
    const auto amount = static_cast<uint8_t>(ParseNumber(line.words[2], 0, 127, line.number, "a shift amount"));
    const uint8_t controller = direction == "up" ? kShiftUpController : kShiftDownController;
    Add(line.number, Channel().clock, {static_cast<uint8_t>(kController | channel_), controller, amount});
  }

  void End(const WordLine& line, size_t& next) {
    Expect(line, 1, "end");
    if (repeats_.empty()) throw InputError(line.number, "'end' without 'repeat'");
    OpenRepeat& open = repeats_.back();
    // With repeat 3, end is met with 3, 2 and 1 remaining: it jumps back twice and then drops the
    // repeat, so the body runs 3 times. An inner repeat is pushed anew on each outer pass.
    if (--open.remaining > 0) {
      next = open.body;
    } else {
      repeats_.pop_back();
    }
  }

  NoteToken ParseNoteToken(std::string_view word, int line) const {
    NoteToken token;
    std::string_view pitch = word;
    // A lone '~' is a hold, not an empty note with a tie.
    token.tied = pitch.ends_with("~") && pitch.size() > 1;
    if (token.tied) pitch.remove_suffix(1);
    // Parts are cut off from the right, so the velocity has to follow the length: c#4/8.@90~ loses
    // the tie, then 90, then the length 8., and leaves c#4.
    if (const size_t at = pitch.find('@'); at != std::string_view::npos) {
      token.velocity = static_cast<int>(ParseNumber(pitch.substr(at + 1), 1, 127, line, "a velocity"));
      pitch = pitch.substr(0, at);
    }
    if (const size_t slash = pitch.find('/'); slash != std::string_view::npos) {
      token.ticks = ParseLength(pitch.substr(slash + 1), song_.ticksPerQuarter, line);
      pitch = pitch.substr(0, slash);
    }
    if (pitch == "r" || pitch == "~") {
      token.pitch = pitch == "r" ? kRest : kHold;
      if (token.velocity)
        throw InputError(line, std::string("a ") + (pitch == "r" ? "rest" : "hold") + " has no velocity");
      if (token.tied && token.pitch == kRest) throw InputError(line, "a rest cannot be tied");
      return token;
    }
    const auto number = ParsePitch(pitch, line);
    if (!number) throw InputError(line, "'" + std::string(word) + "' is not a note, a rest or a statement");
    token.pitch = *number;
    return token;
  }

  // A pitch or rest first releases a note tied over, while a hold lets it sound on; then the clock
  // moves by the length. At 96 ticks per quarter, c4~ ~ e4 in quarters gives c4 on at 0 and off at
  // 192, then e4 on at 192 and off at 288.
  void Note(const WordLine& line, const NoteToken& note) {
    ChannelState& channel = Channel();
    const uint32_t ticks = note.ticks.value_or(channel.length);
    if (note.pitch == kHold) {
      if (channel.tiedPitch < 0) throw InputError(line.number, "'~' holds a note, but no tied note sounds");
    } else {
      ReleaseTiedNote(line.number);
    }
    if (note.pitch >= 0) {
      if (!channel.programmed) {
        throw InputError(line.number,
                         "channel " + std::to_string(channel_) + " plays a note before its first 'program'");
      }
      const auto velocity = static_cast<uint8_t>(note.velocity.value_or(channel.velocity));
      Add(line.number, channel.clock, {NoteStatus(), static_cast<uint8_t>(note.pitch), velocity});
      // Set for an untied note too: the release at the end of this method works from it, once the
      // clock has moved.
      channel.tiedPitch = note.pitch;
      song_.channelsInUse[channel_] = true;
    }
    // The clock stays at or below kMaxTicks, so this subtraction cannot wrap.
    if (ticks > kMaxTicks - channel.clock) {
      throw InputError(line.number, "the song runs past " + std::to_string(kMaxTicks) + " ticks");
    }
    channel.clock += ticks;
    // Read names this line if releasing a note still tied at the end fails.
    channel.tiedLine = line.number;
    if (!note.tied) ReleaseTiedNote(line.number);
  }

  // Ends the channel's sounding note, if any, at the channel's clock: a note event of velocity 0.
  void ReleaseTiedNote(int line) {
    ChannelState& channel = Channel();
    if (channel.tiedPitch < 0) return;
    Add(line, channel.clock, {NoteStatus(), static_cast<uint8_t>(channel.tiedPitch), 0});
    channel.tiedPitch = -1;
  }

  uint8_t NoteStatus() const { return static_cast<uint8_t>(kNoteEvent | channel_); }

  void Add(int line, uint32_t tick, std::vector<uint8_t> bytes) {
    // Events are added one at a time and only here, so testing for equality is enough.
    if (song_.events.size() == kMaxEvents) {
      throw InputError(line, "the song has more events than its 65,536 bytes can hold");
    }
    song_.events.push_back({tick, line, std::move(bytes)});
  }

  static void Expect(const WordLine& line, size_t words, const char* form) {
    if (line.words.size() != words) throw InputError(line.number, std::string("expected '") + form + "'");
  }

  int FindInstrument(const std::string& name) const {
    // The index in order of definition is also the program number put into the event.
    for (size_t i = 0; i < song_.instruments.size(); ++i) {
      if (song_.instruments[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // Needs channel_ at 0 or above: Statement checks this for most statements, and Rhythm tests it
  // before calling.
  ChannelState& Channel() { return channels_[channel_]; }

  std::vector<WordLine> lines_;
  Song song_;
  std::array<ChannelState, kChannelCount> channels_{};
  // Below zero until the first channel line, which is what ends the header.
  int channel_ = -1;
  std::vector<OpenRepeat> repeats_;
};

}  // namespace

// An empty notation (or one of comments only) is most likely the wrong file: it is refused
// rather than made into a song of silence.
Song ParseSongNotation(std::string_view text) {
  auto lines = ReadWordLines(text);
  if (lines.empty()) throw InputError(0, "the notation is empty: a song needs at least one statement");
  return NotationReader(std::move(lines)).Read();
}

}  // namespace sirvane::tools
