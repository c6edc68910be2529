/*
 * Turns a text song notation into a CMF song file as a command line tool. The shared runner
 * handles the arguments, file access and error messages, and calls back into a small converter
 * that parses the text into a Song and serialises that to bytes. No state is kept between runs.
 */
#include "song/tool.h"

#include "common/cmf_writer.h"
#include "common/tool_runner.h"
#include "song/notation.h"

namespace sirvane::tools {

namespace {

// Shown to users by --help, so it has to change together with what ParseSongNotation accepts. With
// the defaults it gives, a quarter note is 48 of 96 ticks per second, half a second; /8. is 24 +
// 12 = 36 ticks.
constexpr const char* kFormatHelp = R"(Song notation (one statement a line, ';' starts a comment):
  ticks-per-quarter 48          ticks in a quarter note (default 48)
  clock-rate 96                 song ticks per second, 19 to 65535 (default 96)
  instrument piano 01 11 4F 00 F1 D2 53 74 00 00 06
                                a name and the 11 OPL register bytes in hex: 20 group
                                modulator, carrier; 40 mod, car; 60 mod, car; 80 mod, car;
                                E0 mod, car; C0. Instruments are programs 0, 1, ... (16 at most)
  rhythm on                     rhythm mode (controller 103); before any channel: at tick 0
  channel 0                     the lines below play on channel 0 (0 to 15), carrying on
                                from where that channel's last block ended
  program piano                 program change (by name or number)
  velocity 100                  default velocity, 1 to 127 (default 100)
  length 8                      default length (default 4, a quarter)
  c4 d#4/8 eb4/8.@90 n60/t12 r/2
                                notes: pitch [/length] [@velocity]; pitch is c d e f g a b with
                                # or b and an octave (c4 = 60), or n0 to n127; r is a rest;
                                length 1 2 4 8 16 32 64 (dotted with '.') or t<ticks>
  g4/2~ ~/4                     '~' ties a note: it sounds on until the next note or rest;
                                '~/<length>' holds the tied note longer
  shift up 64 | shift down 32   pitch shift of the channel's last note (controllers 104/105);
                                put it inside a tie; 'shift up 0' ends it
  repeat 4 ... end              play the lines between them 4 times
Channels play in parallel; all events are merged into one stream in time order.
)";

}  // namespace

int RunSongTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ToolInfo info{"sirvane-song", kInputOutputUsage, "Makes a CMF song from a text song notation.", kFormatHelp};
  // The output path goes unused because the result depends on the input alone. AsText makes a
  // view, not a copy, so the text has no terminating zero and is valid only while input lives.
  const auto convert = [](const std::vector<uint8_t>& input, const std::string&) {
    return WriteCmf(ParseSongNotation(AsText(input)));
  };
  // An InputError thrown while parsing passes through convert to the runner, which reports it and
  // returns 1.
  return RunTool(info, args, convert, out, err);
}

}  // namespace sirvane::tools
