// What every asset tool does with an input it cannot read, an output it cannot write and a
// command line it cannot follow: "program: file: problem" and status 1, or a short usage and 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "font/tool.h"
#include "kar/tool.h"
#include "pcx/tool.h"
#include "song/tool.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

// Runs the asset tools on unreadable inputs, unwritable outputs and faulty command lines, and
// compares the exact message and exit status. Tools supplies the song, picture and font tools with
// a good input each, and BadFiles lays those inputs out beside the troublesome files. Most tests
// call a tool's entry function in-process through RunWith; the last one starts the built programs
// to cover the standard streams. The karaoke tool has its own test because it may stop earlier for
// want of an instrument bank.
struct Tool {
  ToolEntry entry;
  const char* input;  // a good input, its name telling its format
  std::string text;
};

// Each text is a small but complete input, since the output failures and the stream test need a
// conversion that would otherwise succeed. The glyph gets its full 24 rows of 24 clear pixels.
std::vector<Tool> Tools() {
  std::string glyph = "glyph A\n";
  for (int row = 0; row < 24; ++row) glyph += std::string(24, '.') + "\n";
  return {{tools::RunSongTool, "good.song",
           "instrument piano 01 11 4F 00 F1 D2 53 74 00 00 06\nchannel 0\nprogram piano\nc4\n"},
          {tools::RunPcxTool, "good.pix", "size 2 1\ncolour . 0 0 0 0\n"},
          {tools::RunFontTool, "good.font", glyph}};
}

// A folder holding each tool's good input, a folder, a named pipe, a file nobody may read and a
// 1 GiB file (refused by its size, before it is read).
class BadFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Tool& tool : Tools()) folder_.Write(tool.input, tool.text);
    std::filesystem::create_directory(Path("folder"));
    // Nothing ever writes to this pipe, so a tool that simply opened it for reading would hang
    // instead of failing the test.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    folder_.Write("locked", "");
    folder_.Write("huge", "");
    // 1 GiB is four times the 256 MiB limit that the expected message names.
    std::filesystem::resize_file(Path("huge"), std::uintmax_t{1} << 30);  // sparse: takes no disk
    // Permissions go last, once the file has been created.
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::none);
  }

  std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }

  ToolFolder folder_;
};

TEST_F(BadFiles, AreNamedWithTheProblemAndStatusOne) {
  struct Case {
    std::string input;
    std::string output;
    std::string message;  // after "program: "
  };
  // An empty input stands for the tool's own good input, so that only the output can be at fault.
  // /proc/self/mem can be opened but fails when read from its start, which covers an error that
  // comes after a successful open.
  const std::vector<Case> cases = {
      {Path("folder"), Path("out"), Path("folder") + ": cannot be read: it is a folder"},
      {Path("pipe"), Path("out"), Path("pipe") + ": cannot be read: it is a pipe (name - to read standard input)"},
      {Path("absent"), Path("out"), Path("absent") + ": cannot be read: No such file or directory"},
      {"/dev/null", Path("out"), "/dev/null: cannot be read: it is a device"},
      {Path("huge"), Path("out"), Path("huge") + ": cannot be read: it is larger than 256 MiB"},
      {"/proc/self/mem", Path("out"), "/proc/self/mem: cannot be read: Input/output error"},
      {"", Path("folder"), Path("folder") + ": cannot be written: a folder, pipe or device has that name"},
      {"", Path("absent/out"), Path("absent/out") + ": cannot be written: No such file or directory"},
  };
  for (const Tool& tool : Tools()) {
    for (const Case& c : cases) {
      const std::string input = c.input.empty() ? Path(tool.input) : c.input;
      const ToolResult result = RunWith(tool.entry, {input, "-o", c.output});
      EXPECT_EQ(result.status, 1) << c.message;
      EXPECT_EQ(result.err, ProgramOf(tool.entry) + ": " + c.message + "\n");
    }
    // Kept out of the table because the result depends on the user running the test.
    if (geteuid() != 0) {  // root reads any file
      const ToolResult locked = RunWith(tool.entry, {Path("locked"), "-o", Path("out")});
      EXPECT_EQ(locked.status, 1);
      EXPECT_EQ(locked.err, ProgramOf(tool.entry) + ": " + Path("locked") + ": cannot be read: Permission denied\n");
    }
  }
  // No failed run may leave an output behind, nor put a temporary file in the folder that was
  // named as output.
  EXPECT_FALSE(folder_.Exists("out"));
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
}

TEST_F(BadFiles, ABadCommandLineGetsTheShortUsageAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  for (const Tool& tool : Tools()) {
    const std::string good = Path(tool.input);
    // The problems cover no arguments, no output option, an option without its value, a second
    // input and an unknown option. Every argument but the faulty one is valid, so the message can
    // only come from the intended mistake.
    const std::vector<Case> cases = {
        {{}, "input is required"},
        {{good}, "--output is required"},
        {{good, "-o"}, "--output: 1 required TEXT missing"},
        {{good, good, "-o", Path("out")}, "The following argument was not expected: " + good},
        {{good, "-o", Path("out"), "--loud"}, "The following argument was not expected: --loud"},
    };
    const std::string program = ProgramOf(tool.entry);
    for (const Case& c : cases) {
      const ToolResult result = RunWith(tool.entry, c.args);
      EXPECT_EQ(result.status, 2) << c.problem;
      EXPECT_EQ(result.err, program + ": " + c.problem + "\nUsage: " + program +
                                " INPUT -o OUTPUT  (- for standard input or output)\nTry '" + program +
                                " --help' for more.\n");
      // The usage goes to standard error alone, so that it cannot mix with output written to a
      // pipe.
      EXPECT_EQ(result.out, "");
    }
  }
  EXPECT_FALSE(folder_.Exists("out"));
}

// sirvane-kar reads its song the same way (after finding its instrument bank).
TEST_F(BadFiles, TheKaraokeToolNamesTheSameProblems) {
  struct Case {
    std::string input;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Path("folder"), Path("folder") + ": cannot be read: it is a folder"},
      {Path("pipe"), Path("pipe") + ": cannot be read: it is a pipe (name - to read standard input)"},
      {Path("absent"), Path("absent") + ": cannot be read: No such file or directory"},
      {"/dev/null", "/dev/null: cannot be read: it is a device"},
  };
  for (const Case& c : cases) {
    const ToolResult result = RunWith(tools::RunKarTool, {c.input, "-o", Path("show")});
    // Without a bank the tool never reaches the song, so there is nothing to compare. The skip
    // leaves the whole test, including the usage check after the loop.
    if (result.err.find("no GM instrument bank") != std::string::npos) GTEST_SKIP() << "no freedoom bank";
    EXPECT_EQ(result.status, 1) << c.message;
    // Searches for the message instead of comparing the whole stream, so other text in standard
    // error does not matter.
    EXPECT_NE(result.err.find("sirvane-kar: " + c.message + "\n"), std::string::npos) << result.err;
  }
  const ToolResult usage = RunWith(tools::RunKarTool, {});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err,
            "sirvane-kar: input is required\nUsage: sirvane-kar SONG -o FOLDER [OPTIONS]\n"
            "Try 'sirvane-kar --help' for more.\n");
  EXPECT_FALSE(folder_.Exists("show"));
}

// The built programs: "-" reads standard input and writes standard output, and a folder as input
// ends with status 1 rather than an abort.
TEST_F(BadFiles, TheProgramsReadAndWriteTheStandardStreams) {
  for (const Tool& tool : Tools()) {
    const std::string program = ProgramOf(tool.entry);
    // The in-process run writes the reference bytes that the piped run of the same text must
    // reproduce.
    ASSERT_EQ(RunWith(tool.entry, {Path(tool.input), "-o", Path("made")}).status, 0);
    const std::vector<uint8_t> made = folder_.Read("made");

    const RunResult piped = folder_.RunProgram(program, {"-", "-o", "-"}, tool.text);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(std::vector<uint8_t>(piped.out.begin(), piped.out.end()), made) << program;

    const RunResult bad = folder_.RunProgram(program, {"-", "-o", "out"}, "~~~\n");
    EXPECT_EQ(bad.status, 1);
    // rfind from position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message differs between tools.
    EXPECT_EQ(bad.err.rfind(program + ": standard input:1: ", 0), 0u) << bad.err;

    const RunResult folder = folder_.RunProgram(program, {"folder", "-o", "out"}, "");
    // A program ended by an abort would report 128 + 6 = 134 here, so status 1 shows an orderly
    // exit.
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, program + ": folder: cannot be read: it is a folder\n");

    EXPECT_EQ(folder_.RunProgram(program, {"--help"}, "").status, 0);
    const RunResult usage = folder_.RunProgram(program, {}, "");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err.rfind(program + ": input is required\nUsage: ", 0), 0u) << usage.err;
  }
  EXPECT_FALSE(folder_.Exists("out"));
}

}  // namespace
}  // namespace sirvane::testing
