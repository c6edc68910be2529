// The inputs the fuzz targets once failed on (tests/fuzz/<target>/), run through their targets
// again; under the sanitizer build any fault they bring back ends the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "fuzz_targets.h"
#include "support/scratch_folder.h"

namespace sirvane::fuzz {
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }
}  // namespace sirvane::fuzz

namespace sirvane::testing {
namespace {

const std::filesystem::path kKept = SIRVANE_SOURCE_DIR "/tests/fuzz";

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, const std::string& extension = "") {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

void RunAll(const fuzz::FuzzTarget& target, const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<uint8_t> input = ReadBytes(file);
    target.run(input);
  }
}

class KeptInputs : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(KeptInputs, RunWithoutAFault) { RunAll(GetParam(), FilesIn(kKept / std::string(GetParam().name))); }

INSTANTIATE_TEST_SUITE_P(Targets, KeptInputs,
                         ::testing::ValuesIn(fuzz::FuzzTargets().begin(), fuzz::FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptInputs, EachFolderNamesATarget) {
  for (const auto& entry : std::filesystem::directory_iterator(kKept)) {
    if (entry.is_directory()) {
      EXPECT_NE(fuzz::FindFuzzTarget(entry.path().filename().string()), nullptr) << entry.path();
    }
  }
}

// The scripts fuzzing found that make a run slow, and the demo's scripts, each a script of the
// script target (one test each, so that they run side by side).
std::vector<std::filesystem::path> SharedScripts() {
  std::vector<std::filesystem::path> scripts = FilesIn(SIRVANE_TESTDATA_DIR "/fuzz", ".qap");
  for (const auto& script : FilesIn(SIRVANE_SOURCE_DIR "/demo", ".qap")) scripts.push_back(script);
  return scripts;
}

class SharedScript : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(SharedScript, RunsWithoutAFault) { RunAll(*fuzz::FindFuzzTarget("script"), {GetParam()}); }

INSTANTIATE_TEST_SUITE_P(Scripts, SharedScript, ::testing::ValuesIn(SharedScripts()), [](const auto& info) {
  const std::string folder = info.param.parent_path().filename().string();
  std::string name = (folder == "demo" ? "demo_" : "shared_") + info.param.stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

}  // namespace
}  // namespace sirvane::testing
