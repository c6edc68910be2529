// The show program on fuzzed scripts, expressions and the files a show loads.
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "show_play.h"

namespace sirvane::fuzz {

namespace {

// The input split at NUL bytes: the first part, the rest (empty when there is no NUL).
std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

// A script that works on one fuzzed file.
void PlayOnFile(const std::string& name, Input input, const std::string& script, double untilSeconds) {
  ShowPlay play;
  play.script = script;
  play.files = {{name, std::string(AsText(input))}};
  play.untilSeconds = untilSeconds;
  Play(play);
}

}  // namespace

// Script text, then after a NUL a key schedule (the --keys form), then after another NUL the
// lines typed at the keyboard. Without script text the typed lines run in keyboard mode.
void FuzzScript(Input input) {
  const auto [script, rest] = SplitAtNul(AsText(input));
  const auto [schedule, typed] = SplitAtNul(rest);
  ShowPlay play;
  play.script = script;
  std::string error;
  if (auto keys = ParseKeySchedule(schedule, error)) play.keys = std::move(*keys);
  play.typed = typed;
  play.untilSeconds = 0.5;
  Play(play);
}

// One expression (the first line of the input) where each kind of variable and a drawing
// command take it.
void FuzzExpression(Input input) {
  std::string_view text = AsText(input);
  text = text.substr(0, text.find_first_of("\r\n"));
  const std::string e(text);
  ShowPlay play;
  play.script = "A% " + e + "\nB! " + e + "\nC# " + e + "\nbox 'red' " + e + ",10,20,20,1\nprints " + e + "\n";
  play.untilSeconds = 0.2;
  Play(play);
}

void FuzzSong(Input input) {
  PlayOnFile("fuzz.cmf", input,
             "playmusic 'fuzz'\ndelay 0.5\nstopmusic\nresumemusic\nplaymidi 'fuzz'\nresumemusic\nwait_music_end\n",
             1.0);
}

void FuzzPicture(Input input) {
  PlayOnFile("fuzz.pcx", input, "loadpcx 'fuzz.pcx' 0,0,320,200,9\nloadpcx 'fuzz.pcx' 300,190,100,50,0\n", 0.5);
}

void FuzzFont(Input input) {
  PlayOnFile("fuzz.fnt", input, "loadfont 'fuzz.fnt'\nputfont 22086 0 7\nputfont 0 130 10\nputfont 63000 200 9\n", 0.5);
}

void FuzzVoice(Input input) {
  PlayOnFile("fuzz.voc", input, "playvoice 'fuzz.voc' 1, 8\nplayvoice 'fuzz.voc' 9, 0\n", 1.0);
}

void FuzzTextFile(Input input) {
  PlayOnFile("fuzz.txt", input,
             "openfile 'fuzz.txt'\nframe 'next'\nreadfile A$\nreadfile B%\nreadfile C!\nreadfile D#\nprints A$\n"
             "goto 'next'\n",
             0.5);
}

}  // namespace sirvane::fuzz
