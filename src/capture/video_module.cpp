/*
 * Gets the VideoModule table through the module's entry function and refuses it when its version
 * string differs from the program's.
 */
#include "capture/video_module.h"

#include <cstring>

#include "capture/program_module.h"

namespace sirvane {

namespace {

LoadedVideoModule Load() {
  const LoadedModule loaded = LoadProgramModule(kVideoModuleFile, kVideoModuleEntry);
  if (!loaded.entry) return {nullptr, loaded.error, loaded.outOfMemory};
  const VideoModule* module = reinterpret_cast<const VideoModule* (*)()>(loaded.entry)();
  if (std::strcmp(module->version, SIRVANE_VERSION) != 0) {
    return {nullptr,
            std::string(kVideoModuleFile) + " belongs to Sirvane " + module->version + ", not " SIRVANE_VERSION};
  }
  return {module, ""};
}

}  // namespace

const LoadedVideoModule& LoadVideoModule() {
  // The static is initialised once, even when threads call together. A failed load is kept too, so
  // it is not tried again.
  static const LoadedVideoModule loaded = Load();
  return loaded;
}

}  // namespace sirvane
