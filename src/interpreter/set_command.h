// "set": the key word after it picks one of the settings of the command families.
#pragma once

namespace sirvane {

struct Runtime;

// The first key that matches, case ignored, runs; an unknown key does nothing.
void SetCommand(Runtime& rt);

}  // namespace sirvane
