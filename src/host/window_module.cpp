/*
 * Turns the window module's exported entry into a checked WindowModule, or a null one with the
 * reason; a failed load is kept too, so it is not retried.
 */
#include "host/window_module.h"

#include <cstring>

#include "capture/program_module.h"

namespace sirvane {

namespace {

LoadedWindowModule Load() {
  const LoadedModule loaded = LoadProgramModule(kWindowModuleFile, kWindowModuleEntry);
  if (!loaded.entry) return {nullptr, loaded.error};
  const WindowModule* module = reinterpret_cast<const WindowModule* (*)()>(loaded.entry)();
  // The structs carry no other check, so another build's module is refused before its create can
  // be called.
  if (std::strcmp(module->version, SIRVANE_VERSION) != 0) {
    return {nullptr,
            std::string(kWindowModuleFile) + " belongs to Sirvane " + module->version + ", not " SIRVANE_VERSION};
  }
  return {module, ""};
}

}  // namespace

const LoadedWindowModule& LoadWindowModule() {
  static const LoadedWindowModule loaded = Load();
  return loaded;
}

}  // namespace sirvane
