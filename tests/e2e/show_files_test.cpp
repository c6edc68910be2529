// What a show may read: its folder tree only, unless the user allows more; huge files.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/sirvane_run.h"

namespace sirvane::testing {
namespace {

namespace fs = std::filesystem;

// The show lives in show/ of a scratch folder that also holds a private file beside it.
TEST(ShowFilesTest, FilesOutsideTheShowFolderNeedTheOption) {
  ScratchFolder scratch;
  scratch.Write("private.txt", "secret\n");
  fs::create_directories(scratch.Path() / "show");
  scratch.Write("show/look.qap", "openfile '..\\private.txt'\nreadfile A$\nprint1 1,1 A$ 'white'\n");
  const std::string script = (scratch.Path() / "show" / "look").string();

  const RunResult refused =
      RunSirvane({"--headless", "--until", "1", "--transcript", "no.txt", script}, scratch.Path());
  EXPECT_EQ(refused.status, 5);  // the script stops on the file open error
  const std::string place = "sirvane: " + (fs::path(script).parent_path() / "look.qap").string() + ":1: ";
  EXPECT_EQ(refused.err, place +
                             "cannot open text file ..\\private.txt: \"..\" leads outside the show folder "
                             "(--allow-outside-files allows it)\n" +
                             place + "file open error: openfile '..\\private.txt'\n");
  EXPECT_EQ(scratch.Read("no.txt").find("secret"), std::string::npos);
  EXPECT_NE(refused.out.find("file open error"), std::string::npos) << refused.out;

  const RunResult allowed = RunSirvane(
      {"--headless", "--until", "1", "--allow-outside-files", "--transcript", "yes.txt", script}, scratch.Path());
  EXPECT_EQ(allowed.status, 0);
  EXPECT_EQ(allowed.err, "");
  EXPECT_NE(scratch.Read("yes.txt").find("secret"), std::string::npos);
}

// A script past the documented limit is refused before anything of it is read.
TEST(ShowFilesTest, AScriptPastSixteenMebibytesIsRefused) {
  ScratchFolder show;
  const fs::path huge = show.Write("huge.qap", "prints 'never'\n");
  fs::resize_file(huge, (16u << 20) + 1);  // sparse: costs no disk
  const RunResult r = RunSirvane({"--headless", "--until", "1", "huge"}, show.Path());
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err,
            "sirvane: cannot open script \"huge.qap\": 16777217 bytes, more than the 16 MiB a script may have\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace sirvane::testing
