// The tick hook: TickHandler on the user timer-tick vector from start-up to shutdown.
#pragma once

namespace sirvane {

struct Runtime;

// Saves the vector found into savedTickVector (TickHandler chains to it) and, with
// interrupts off, puts TickHandler in its place.
void InstallTickHook(Runtime& rt);

// With interrupts off, puts the saved vector back. Does nothing when the hook is not installed.
void RemoveTickHook(Runtime& rt);

}  // namespace sirvane
