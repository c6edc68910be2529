#include "show_play.h"

#include <filesystem>

#include "support/scratch_folder.h"
#include "support/show_run.h"

namespace sirvane::fuzz {

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Raw 8-bit samples, what "playvoice" sends to the card.
std::string VoiceSamples() {
  std::string samples;
  for (int i = 0; i < 400; ++i) samples += static_cast<char>(128 + ((i / 4) % 2 ? 60 : -60));
  return samples;
}

// The files of the show folder every play starts from: the built demo show (when it is there),
// a voice file and a file in a folder below.
Files ShowFiles() {
  Files files;
  std::error_code absent;
  for (const auto& entry : std::filesystem::directory_iterator(SIRVANE_DEMO_DIR, absent)) {
    if (!entry.is_regular_file()) continue;
    files.emplace_back(entry.path().filename(), testing::ReadWholeFile(entry.path()));
  }
  files.emplace_back("voice.voc", VoiceSamples());
  files.emplace_back("sub/inside.txt", "a line\n");
  return files;
}

}  // namespace

void Play(const ShowPlay& play) {
  static const Files showFiles = ShowFiles();
  testing::ShowRun run;
  run.MakeFolder("sub");
  for (const auto& [name, bytes] : showFiles) run.Write(name, bytes);
  for (const auto& [name, bytes] : play.files) run.Write(name, bytes);
  static const std::string kScriptName = "f";
  const auto scriptName = play.script.empty() ? std::nullopt : std::make_optional(kScriptName);
  if (scriptName) run.Write(*scriptName + ".qap", play.script);
  run.Press(play.keys);
  run.Type(0.1, play.typed);
  run.Run(scriptName, play.untilSeconds);
}

}  // namespace sirvane::fuzz
