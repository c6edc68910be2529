/*
 * Feeds argument lists to ParseCommandLine and checks the parsed options, the exit status and the
 * text written to the two streams. Parse adds the program name, calls the parser once and packs
 * all results into an Outcome for the tests to read. A result without a commandLine means that no
 * show is to run: the status is then 0 after help or version, and 2 after a bad option or value,
 * with a message and the usage on the error stream.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "host/key_words.h"

namespace sirvane {
namespace {

struct Outcome {
  ParsedCommandLine parsed;
  std::string out;
  std::string err;
};

Outcome Parse(std::vector<std::string> args) {
  // The first entry of a C argument vector is the program's name, so the tests list only what
  // follows it.
  args.insert(args.begin(), "sirvane");
  std::vector<const char*> argv;
  // These pointers refer to the strings in args, which must not change from here on. No null
  // pointer is added at the end, so the count alone bounds the vector.
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  // The strings in args die when this function returns, so whatever the parsed result keeps of
  // them must be its own copy.
  Outcome outcome{ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(CommandLine, ReadsEveryOption) {
  const Outcome o = Parse({"--headless",   "--until",      "12.5",         "--keys",    "1:enter",
                           "--screenshot", "2:a.png",      "--screenshot", "end:b.png", "--wav",
                           "s.wav",        "--transcript", "t.txt",        "--fm-log",  "f.txt",
                           "--opl",        "mame",         "--scale",      "2",         "--fullscreen",
                           "--loop-rate",  "500",          "--line-cost",  "0.5",       "shows/demo"});
  ASSERT_TRUE(o.parsed.commandLine) << o.err;
  const CommandLine& cl = *o.parsed.commandLine;
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.until, FromSeconds(12.5));
  ASSERT_TRUE(cl.keys);
  EXPECT_EQ(*cl.keys, (std::vector<ScheduledKey>{{kUnitsPerSecond, kKeyEnter}}));
  // A screenshot value is a time and a file name joined by a colon. The word "end" has no time of
  // its own and becomes nullopt.
  EXPECT_EQ(cl.screenshots, (std::vector<ScreenshotRequest>{{2 * kUnitsPerSecond, "a.png"}, {std::nullopt, "b.png"}}));
  EXPECT_EQ(cl.wav, "s.wav");
  EXPECT_EQ(cl.transcript, "t.txt");
  EXPECT_EQ(cl.fmLog, "f.txt");
  EXPECT_EQ(cl.opl, OplCore::Mame);
  EXPECT_EQ(cl.scale, 2);
  EXPECT_TRUE(cl.fullscreen);
  EXPECT_EQ(cl.loopRate, 500u);
  // Half a microsecond is rounded up to whole units: if a microsecond had 3 units, 0.5 would give
  // (3 + 1) / 2 = 2.
  EXPECT_EQ(cl.lineCost, (kUnitsPerMicrosecond + 1) / 2);
  EXPECT_EQ(cl.script, "shows/demo");
}

TEST(CommandLine, CheckTraceAndKeysFromStandardInput) {
  const Outcome o = Parse({"--check", "--trace", "-", "--keys", "-", "show"});
  ASSERT_TRUE(o.parsed.commandLine) << o.err;
  const CommandLine& cl = *o.parsed.commandLine;
  EXPECT_TRUE(cl.check);
  EXPECT_EQ(cl.trace, "-");
  EXPECT_TRUE(cl.keysFromStandardInput);
  // With "-" there are no keys to parse yet, so the list stays unset and the flag alone says where
  // they come from.
  EXPECT_FALSE(cl.keys);
  EXPECT_FALSE(Parse({"show"}).parsed.commandLine->keysFromStandardInput);
}

TEST(CommandLine, ScreenshotTakesOneValueEachTime) {
  // The script stands right after a screenshot value to prove that the option does not swallow it
  // as a second value.
  const Outcome o = Parse({"--screenshot", "1:a.png", "show", "--screenshot", "end:b.png"});
  ASSERT_TRUE(o.parsed.commandLine) << o.err;
  EXPECT_EQ(o.parsed.commandLine->screenshots.size(), 2u);
  EXPECT_EQ(o.parsed.commandLine->script, "show");
}

TEST(CommandLine, DefaultsWithoutOptions) {
  const Outcome o = Parse({});
  // A line without a script is accepted, which is why script is optional and must be tested before
  // use.
  ASSERT_TRUE(o.parsed.commandLine);
  const CommandLine& cl = *o.parsed.commandLine;
  EXPECT_FALSE(cl.headless);
  EXPECT_FALSE(cl.until);
  EXPECT_FALSE(cl.keys);
  EXPECT_EQ(cl.scale, 3);
  EXPECT_EQ(cl.loopRate, kDefaultLoopRate);
  EXPECT_EQ(cl.lineCost, kDefaultLineCost);
  EXPECT_EQ(cl.opl, OplCore::Nuked);
  EXPECT_FALSE(cl.script);
}

TEST(CommandLine, BadOptionsAndValuesExitWithStatusTwo) {
  // The cases cover unknown options, missing, repeated, malformed and out-of-range values, and
  // options that need or exclude another. As an empty line is accepted, a case such as "--scale 0"
  // fails for its value and not for the lack of a script.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--until"},
      {"--until", "soon"},
      {"--until", "-1"},
      {"--until", "1", "--until", "2"},
      {"--keys", "1:nokey"},
      {"--screenshot", "5"},
      {"--screenshot", "x:a.png"},
      {"--screenshot", "5:"},
      {"--opl", "adlib"},
      {"--scale", "0"},
      {"--scale", "2.5"},
      {"--scale", "17"},
      {"--loop-rate", "0"},
      {"--loop-rate", "fast"},
      {"--line-cost", "-3"},
      {"--line-cost", "2000000"},
      {"--line-cost", "0"},  // a "goto" loop would never reach its time bound
      {"--line-cost", "0.000001"},
      {"--wav", ""},
      {"--trace", ""},
      {"--check"},  // nothing to check
      {"--video", ""},
      {"--video", "a.mp4", "--video-fps", "0"},
      {"--video", "a.mp4", "--video-fps", "241"},
      {"--video", "a.mp4", "--video-size", "1441x1080"},  // the encoders need even sizes
      {"--video", "a.mp4", "--video-size", "1440"},
      {"--video", "a.mp4", "--video-size", "8x8"},
      {"--video", "a.mp4", "--video-crf", "52"},
      {"--video", "a.mp4", "--video-crf", "-1"},
      {"--video-crf", "20"},  // without --video
      {"--quiet=1"},
      {"--headless=yes"},
      {"one", "two"},
      {"--web", "site"},  // no show to put on the page
      {"--web", ""},
      {"--web-single", "show.html", "--keys", "-", "show"},
  };
  for (const auto& args : cases) {
    const Outcome o = Parse(args);
    EXPECT_FALSE(o.parsed.commandLine) << args[0];
    EXPECT_EQ(o.parsed.exitStatus, 2) << args[0];
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(o.err.rfind("sirvane: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find("\nUsage: sirvane "), std::string::npos) << "the usage follows the message";
    EXPECT_TRUE(o.out.empty());
  }
}

TEST(CommandLine, ReadsTheVideoOptions) {
  const Outcome o = Parse({"--video", "out/Show.MKV", "--video-fps", "70", "--video-size", "960x720", "--video-crf",
                           "0", "--video-preset", "slow", "--quiet"});
  ASSERT_TRUE(o.parsed.commandLine) << o.err;
  const CommandLine& cl = *o.parsed.commandLine;
  // The suffix is accepted in capitals and the path keeps its spelling. The 0 is a quality that
  // was given, unlike the nullopt in the defaults below.
  EXPECT_EQ(cl.video, (VideoSettings{"out/Show.MKV", 70, 960, 720, 0, "slow"}));
  EXPECT_TRUE(cl.quiet);
  const Outcome defaults = Parse({"--video", "a.mp4"});
  ASSERT_TRUE(defaults.parsed.commandLine) << defaults.err;
  EXPECT_EQ(defaults.parsed.commandLine->video, (VideoSettings{"a.mp4", 60, 1440, 1080, std::nullopt, ""}));
}

// What cannot be written is named along with what can.
TEST(CommandLine, AnUnknownContainerOrPresetListsWhatIsAvailable) {
  // The first case has a suffix that is not on offer, the second has none at all, and the third
  // has a good file but an unknown preset.
  const struct {
    std::vector<std::string> args;
    const char* listed;
  } cases[] = {
      {{"--video", "show.avi"}, "mp4 (libx264, aac)"},
      {{"--video", "show"}, "mkv (libx264, flac)"},
      {{"--video", "a.mp4", "--video-preset", "quick"}, "ultrafast, superfast"},
  };
  for (const auto& c : cases) {
    const Outcome o = Parse(c.args);
    EXPECT_EQ(o.parsed.exitStatus, 2) << c.args[1];
    EXPECT_NE(o.err.find("available: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.listed), std::string::npos) << o.err;
  }
}

TEST(CommandLine, TheWebPageTakesTheOptionsOfItsRunsAsTyped) {
  const Outcome o = Parse(
      {"--web", "site", "--web-single", "one.html", "--keys", "1:a", "--line-cost", "75", "--scale", "2", "show"});
  ASSERT_TRUE(o.parsed.commandLine) << o.err;
  const WebPageRequest& web = o.parsed.commandLine->web;
  EXPECT_EQ(web.folder, "site");
  EXPECT_EQ(web.singleFile, "one.html");
  // Names lose their dashes and values stay as typed, so the line cost is "75" and not a number of
  // time units. The page's own options and the script are not passed on.
  const std::vector<std::pair<std::string, std::string>> passed{{"keys", "1:a"}, {"line-cost", "75"}, {"scale", "2"}};
  EXPECT_EQ(web.runOptions, passed);
  EXPECT_FALSE(Parse({"show"}).parsed.commandLine->web.Requested());
}

TEST(CommandLine, ABadValueIsOneLineAndTheUsage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--keys", "zz", "show"}, {"--scale", "abc", "show"}, {"--no-such-option", "show"}}) {
    const Outcome o = Parse(args);
    EXPECT_EQ(o.parsed.exitStatus, 2) << args[0];
    EXPECT_TRUE(o.err.starts_with("sirvane: ")) << o.err;
    EXPECT_NE(o.err.find("\nUsage: sirvane [OPTIONS] [SCRIPT]\n"), std::string::npos) << o.err;
    // One line end belongs to the message and one to the usage line, so the full help must not
    // follow an error.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 2) << o.err;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const Outcome o = Parse({"--help"});
  // Help yields no commandLine although nothing went wrong; a caller has to tell it from an error
  // by the exit status.
  EXPECT_FALSE(o.parsed.commandLine);
  EXPECT_EQ(o.parsed.exitStatus, 0);
  for (const char* option : {"--headless",     "--until",     "--keys",  "--screenshot", "--wav",        "--transcript",
                             "--fm-log",       "--trace",     "--check", "--opl",        "--scale",      "--fullscreen",
                             "--loop-rate",    "--line-cost", "--video", "--video-fps",  "--video-size", "--video-crf",
                             "--video-preset", "--quiet",     "--web",   "--web-single", "SCRIPT"}) {
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, VersionPrintsTheProjectVersion) {
  // The version request wins over the options and the script after it, so no show is started.
  const Outcome o = Parse({"--version", "--headless", "show"});
  EXPECT_FALSE(o.parsed.commandLine);
  EXPECT_EQ(o.parsed.exitStatus, 0);
  // The macro must expand to a string literal, since the compiler joins it with the literals on
  // both sides.
  EXPECT_EQ(o.out, "sirvane " SIRVANE_VERSION "\n");
  EXPECT_TRUE(o.err.empty());
}

}  // namespace
}  // namespace sirvane
