// The window module's one exported function: the window system it gives the program.
#include <memory>
#include <string_view>

#include "host/window_device.h"
#include "window/sdl_window_device.h"

namespace sirvane {

namespace {

std::unique_ptr<WindowDevice> Create() { return std::make_unique<SdlWindowDevice>(); }

constexpr WindowModule kModule{SIRVANE_VERSION, &Create};

}  // namespace

}  // namespace sirvane

static_assert(std::string_view(sirvane::kWindowModuleEntry) == "SirvaneWindowModule");

extern "C" __attribute__((visibility("default"))) const sirvane::WindowModule* SirvaneWindowModule() {
  return &sirvane::kModule;
}
