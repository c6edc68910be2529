#include "show_play.h"

#include <unistd.h>

#include <filesystem>

#include "show_run.h"

namespace sirvane::fuzz {

namespace {

// Raw 8-bit samples, what "playvoice" sends to the card.
std::string VoiceSamples() {
  std::string samples;
  for (int i = 0; i < 400; ++i) samples += static_cast<char>(128 + ((i / 4) % 2 ? 60 : -60));
  return samples;
}

class ShowFolder {
 public:
  ShowFolder() : path_(std::filesystem::temp_directory_path() / ("sirvane-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "sub");
    std::error_code absent;  // without the built demo the show folder has only the files below
    std::filesystem::copy(SIRVANE_DEMO_DIR, path_, absent);
    testing::ShowRun writer(path_);
    writer.Write("voice.voc", VoiceSamples());
    writer.Write("sub/inside.txt", "a line\n");
  }
  ~ShowFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ShowFolder(const ShowFolder&) = delete;
  ShowFolder& operator=(const ShowFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

void Play(const ShowPlay& play) {
  static const ShowFolder folder;
  std::error_code ignored;
  std::filesystem::remove(folder.Path() / "Time.dat", ignored);  // each play starts alike
  testing::ShowRun run(folder.Path());
  for (const auto& [name, bytes] : play.files) run.Write(name, bytes);
  std::optional<std::string> scriptName;
  if (!play.script.empty()) {
    run.Write("f.qap", play.script);
    scriptName = "f";
  }
  run.Press(play.keys);
  run.Type(0.1, play.typed);
  run.Run(scriptName, play.untilSeconds);
}

}  // namespace sirvane::fuzz
