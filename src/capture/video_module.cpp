#include "capture/video_module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace sirvane {

namespace {

namespace fs = std::filesystem;

// Only the places the program itself comes from: never a folder named by the environment
// or the current folder, so no run loads code it was not installed with.
std::vector<fs::path> Candidates() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path folder = program.parent_path();
  return {(folder / SIRVANE_MODULES_FROM_BIN / kVideoModuleFile).lexically_normal(), folder / kVideoModuleFile};
}

LoadedVideoModule Load() {
  const std::vector<fs::path> candidates = Candidates();
  for (const fs::path& file : candidates) {
    std::error_code ec;
    if (!fs::exists(file, ec)) continue;
    // Kept loaded for the life of the process: the encoders' code runs until its end.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const std::string why = dlerror();
      // The loader's words when mmap fails: the address space is full.
      return {nullptr, "cannot load " + file.string() + ": " + why,
              why.find("failed to map segment") != std::string::npos};
    }
    using Entry = const VideoModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kVideoModuleEntry));
    const VideoModule* module = entry ? entry() : nullptr;
    if (!module) return {nullptr, file.string() + " is not Sirvane's video module"};
    if (std::strcmp(module->version, SIRVANE_VERSION) != 0) {
      return {nullptr, file.string() + " belongs to Sirvane " + module->version + ", not " SIRVANE_VERSION};
    }
    return {module, ""};
  }
  std::string where;
  for (const fs::path& file : candidates) where += (where.empty() ? "" : " nor ") + file.string();
  return {nullptr,
          "the video module is not installed (no " + (where.empty() ? std::string(kVideoModuleFile) : where) + ")"};
}

}  // namespace

const LoadedVideoModule& LoadVideoModule() {
  static const LoadedVideoModule loaded = Load();
  return loaded;
}

}  // namespace sirvane
