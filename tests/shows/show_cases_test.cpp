// The show tests as data: every NAME.qap of this folder runs through the built sirvane, and
// NAME.expect beside it says what the run must give (the format is in the README).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/screenshot.h"
#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

// Taken from the source folder set at build time, so the shows are found from whatever directory
// the tests run in.
const std::filesystem::path kShows = std::filesystem::path(SIRVANE_SOURCE_DIR) / "tests" / "shows";

// The time stays as text because it is both part of the --screenshot argument and the key that
// finds the picture again. The line number is for failure messages.
struct PixelCheck {
  std::string time;
  int x = 0, y = 0;
  std::array<uint8_t, 3> rgb{};
  int line = 0;
};

struct SizeCheck {
  std::string time;
  int width = 0, height = 0;
  int line = 0;
};

// The show time of a transcript line: the line's index in the transcript, give or take.
struct TimeCheck {
  // Counts from 0, as the transcript vector does.
  size_t transcriptLine = 0;
  double seconds = 0, tolerance = 0;
  int line = 0;
};

struct Expectation {
  // An "options" line replaces these defaults as a whole, while "keys" adds to what is there, so
  // "keys" has to come after "options" to survive.
  std::vector<std::string> options{"--headless", "--until", "10"};
  std::vector<std::string> files;
  int status = 0;
  // Compared even when empty: a show whose .expect has no "stdout" or "stderr" line must print
  // nothing there.
  std::string out, err;  // the whole streams
  std::vector<std::string> transcript;
  // While this is false the run is not asked for a transcript and none is compared.
  bool transcriptGiven = false;
  std::vector<PixelCheck> pixels;
  std::vector<SizeCheck> sizes;
  std::vector<TimeCheck> times;
  std::vector<std::string> problems;  // lines of the .expect file that say nothing it knows
};

// A line of a stream: the value with its escapes, then a line feed unless it ends in "\\c".
std::string StreamLine(const std::string& value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (value[++i]) {
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 's': text += ' '; break;
      // Drops the line feed at the very end of the value: "half\c" gives "half". Elsewhere it is a
      // plain c, so "a\cb" gives "acb" and a line feed.
      case 'c':
        if (i + 1 == value.size()) return text;
        text += value[i];
        break;
      default: text += value[i]; break;
    }
  }
  return text + '\n';
}

// Splits at runs of white space and knows no quotes, so a word cannot contain a space.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The lines of the transcript: split at LF, where a final LF adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Takes "TIME X Y RRGGBB" and returns false on a wrong word count or a colour that is not six
// characters long, which the caller reports as a problem.
bool ParsePixel(const std::string& value, int line, PixelCheck& pixel) {
  const std::vector<std::string> w = Words(value);
  unsigned rgb = 0;
  if (w.size() != 4 || w[3].size() != 6 || std::sscanf(w[3].c_str(), "%6x", &rgb) != 1) return false;
  // The casts keep the low byte of each shift: FF8000 gives FF, then FF80 cut to 80, then 00.
  pixel = {w[0],
           std::stoi(w[1]),
           std::stoi(w[2]),
           {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)},
           line};
  return true;
}

bool ParseSize(const std::string& value, int line, SizeCheck& size) {
  const std::vector<std::string> w = Words(value);
  if (w.size() != 3) return false;
  size = {w[0], std::stoi(w[1]), std::stoi(w[2]), line};
  return true;
}

// A time applies to the transcript line given just before it.
bool ParseTime(const std::string& value, int line, const Expectation& e, TimeCheck& time) {
  const std::vector<std::string> w = Words(value);
  if (w.size() != 2 || e.transcript.empty()) return false;
  // "1.5 0.1" after the third transcript line gives index 2, 1.5 seconds, give or take 0.1.
  // Several times may follow the same line.
  time = {e.transcript.size() - 1, std::stod(w[0]), std::stod(w[1]), line};
  return true;
}

Expectation ReadExpectation(const std::filesystem::path& path) {
  Expectation e;
  std::istringstream in(ReadWholeFile(path));
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and remarks are counted too, so the numbers in messages match the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first colon followed by a space, so a value may contain more of them. A key
    // with an empty value still needs that space.
    const size_t colon = line.find(": ");
    const std::string key = line.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
    PixelCheck pixel;
    SizeCheck size;
    TimeCheck time;
    if (colon == std::string::npos) {
      e.problems.push_back("line " + std::to_string(number) + ": no \"KEY: \"");
    } else if (key == "options") {
      e.options = Words(value);
    } else if (key == "keys") {
      // The value goes in as one argument with its spaces, which an "options" line could not do.
      e.options.insert(e.options.end(), {"--keys", value});
    } else if (key == "file") {
      e.files.push_back(value);
    } else if (key == "status") {
      e.status = std::stoi(value);
    } else if (key == "stdout") {
      e.out += StreamLine(value);
    } else if (key == "stderr") {
      e.err += StreamLine(value);
    } else if (key == "transcript") {
      e.transcript.push_back(value);
      e.transcriptGiven = true;
    } else if (key == "pixel" && ParsePixel(value, number, pixel)) {
      e.pixels.push_back(pixel);
    } else if (key == "size" && ParseSize(value, number, size)) {
      e.sizes.push_back(size);
    } else if (key == "time" && ParseTime(value, number, e, time)) {
      e.times.push_back(time);
    } else {
      // Also reached by a "pixel", "size" or "time" whose value does not parse, because the
      // parsing is part of those conditions.
      e.problems.push_back("line " + std::to_string(number) + ": \"" + line + "\" is not understood");
    }
  }
  return e;
}

// The transcript's lines without their times: "WORD TEXT".
std::vector<std::string> TranscriptWithoutTimes(const std::string& transcript) {
  // Cuts at the first two tabs and leaves later ones in the text: time, tab, "say", tab, "hello"
  // becomes "say hello". A line with fewer tabs is kept whole, so it shows up in the comparison.
  std::vector<std::string> lines;
  for (const std::string& line : Lines(transcript)) {
    const size_t first = line.find('\t');
    const size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      lines.push_back(line);
      continue;
    }
    lines.push_back(line.substr(first + 1, second - first - 1) + " " + line.substr(second + 1));
  }
  return lines;
}

std::vector<std::string> ShowNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kShows)) {
    if (entry.path().extension() == ".qap") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

class ShowCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ShowCase, RunsAsItsExpectSays) {
  const std::string name = GetParam();
  const std::filesystem::path expectPath = kShows / (name + ".expect");
  ASSERT_TRUE(std::filesystem::exists(expectPath)) << name << ".qap has no " << name << ".expect beside it";
  const Expectation e = ReadExpectation(expectPath);
  // These failures do not end the test, so every problem is listed and the show still runs.
  for (const std::string& problem : e.problems) ADD_FAILURE() << name << ".expect " << problem;

  // The show runs on copies, so the transcript and pictures it writes stay out of the source
  // folder.
  ScratchFolder folder;
  folder.Write(name + ".qap", ReadWholeFile(kShows / (name + ".qap")));
  for (const std::string& file : e.files) {
    ASSERT_TRUE(std::filesystem::exists(kShows / file)) << name << ".expect names a missing file " << file;
    // Folders in the name are dropped and the file lands beside the show, so two files of one show
    // need different last names.
    folder.Write(std::filesystem::path(file).filename().string(), ReadWholeFile(kShows / file));
  }
  std::vector<std::string> args = e.options;
  if (e.transcriptGiven) args.insert(args.end(), {"--transcript", "transcript.txt"});
  std::map<std::string, std::string> shots;  // time -> file
  // Asks for one picture per distinct time, however many checks use it. Times are compared as
  // text, so "2" and "2.0" make two pictures. The right side is evaluated before the map gains its
  // entry, so the names start at shot0.png.
  const auto shoot = [&](const std::string& time) {
    if (shots.count(time)) return;
    shots[time] = "shot" + std::to_string(shots.size()) + ".png";
    args.insert(args.end(), {"--screenshot", time + ":" + shots[time]});
  };
  for (const PixelCheck& p : e.pixels) shoot(p.time);
  for (const SizeCheck& s : e.sizes) shoot(s.time);
  // The show's name, without its extension, follows the complete list of options.
  args.push_back(name);

  const RunResult run = RunSirvane(args, folder.Path());
  EXPECT_EQ(run.status, e.status) << "stderr:\n" << run.err;
  EXPECT_EQ(run.out, e.out);
  EXPECT_EQ(run.err, e.err);
  if (e.transcriptGiven) {
    const std::string transcript = folder.Read("transcript.txt");
    EXPECT_EQ(TranscriptWithoutTimes(transcript), e.transcript);
    const std::vector<std::string> lines = Lines(transcript);
    for (const TimeCheck& t : e.times) {
      // Guards the index below when the run wrote fewer lines than expected.
      ASSERT_GT(lines.size(), t.transcriptLine) << name << ".expect line " << t.line << ": no such transcript line";
      // std::stod reads the number at the start of the line and stops at the tab after it.
      EXPECT_NEAR(std::stod(lines[t.transcriptLine]), t.seconds, t.tolerance) << name << ".expect line " << t.line;
    }
  }
  for (const SizeCheck& s : e.sizes) {
    // The entry exists because every size and pixel time went through shoot before the run.
    const Screenshot shot = ReadScreenshot(folder / shots[s.time]);
    EXPECT_EQ(shot.width, s.width) << name << ".expect line " << s.line;
    EXPECT_EQ(shot.height, s.height) << name << ".expect line " << s.line;
  }
  for (const PixelCheck& p : e.pixels) {
    const Screenshot shot = ReadScreenshot(folder / shots[p.time]);
    // The bounds are asserted first so that At is not asked for a point outside the picture.
    ASSERT_GT(shot.width, p.x) << name << ".expect line " << p.line << ": no screenshot at " << p.time;
    ASSERT_GT(shot.height, p.y) << name << ".expect line " << p.line;
    EXPECT_EQ(shot.At(p.x, p.y), p.rgb) << name << ".expect line " << p.line;
  }
}

// The folder is listed when the test program starts, so a new .qap needs no new code here. The
// file's stem becomes the test's name, and GoogleTest accepts just letters, digits and underscores
// in it.
INSTANTIATE_TEST_SUITE_P(Shows, ShowCase, ::testing::ValuesIn(ShowNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sirvane::testing
