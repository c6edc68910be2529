// sirvane [OPTIONS] [SCRIPT]: plays a show in a window, or headless with captures.
#include <exception>
#include <iostream>
#include <new>
#include <system_error>

#include "host/command_line.h"
#include "host/interrupt_watch.h"
#include "host/launch.h"

namespace {

// Before the libraries' own start-up: a signal in the first milliseconds waits for the run's
// watch instead of ending the process outright.
void HoldSignalsAtStart(int, char**, char**) { sirvane::HoldEndSignals(); }
[[gnu::section(".preinit_array"), gnu::used]] void (*const kHoldSignalsAtStart)(int, char**,
                                                                                char**) = HoldSignalsAtStart;

int InternalError(const std::exception& e) {
  std::cerr << "sirvane: internal error: " << e.what() << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const sirvane::ParsedCommandLine parsed = sirvane::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.commandLine) {
    sirvane::ReleaseEndSignals();
    return parsed.exitStatus;
  }
  try {
    return sirvane::RunFromCommandLine(*parsed.commandLine);
  } catch (const std::bad_alloc&) {
    std::cerr << "sirvane: out of memory\n";
    return 3;
  } catch (const std::system_error& e) {
    // A thread that cannot start: there is no memory left for its stack.
    if (e.code() != std::errc::resource_unavailable_try_again) return InternalError(e);
    std::cerr << "sirvane: out of memory (cannot start a thread)\n";
    return 3;
  } catch (const std::exception& e) {
    return InternalError(e);
  }
}
