#include "capture/program_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace sirvane {

namespace {

namespace fs = std::filesystem;

// Only the places the program itself comes from: never a folder named by the environment
// or the current folder, so no run loads code it was not installed with.
std::vector<fs::path> Candidates(const std::string& file) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path folder = program.parent_path();
  return {(folder / SIRVANE_MODULES_FROM_BIN / file).lexically_normal(), folder / file};
}

}  // namespace

LoadedModule LoadProgramModule(const std::string& file, const char* entry) {
  const std::vector<fs::path> candidates = Candidates(file);
  for (const fs::path& path : candidates) {
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const std::string why = dlerror();
      // The loader's words when mmap fails: the address space is full.
      return {nullptr, "cannot load " + path.string() + ": " + why,
              why.find("failed to map segment") != std::string::npos};
    }
    void* function = dlsym(handle, entry);
    if (!function) return {nullptr, path.string() + " is not the module it is named after"};
    return {function, ""};
  }
  std::string where;
  for (const fs::path& path : candidates) where += (where.empty() ? "" : " nor ") + path.string();
  return {nullptr, file + " is not installed (no " + (where.empty() ? file : where) + ")"};
}

}  // namespace sirvane
