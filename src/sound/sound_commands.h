// The rows of the sound commands and of the sound keys of "set".
#pragma once

#include <span>

#include "language/row_body.h"

namespace sirvane {

struct SoundContext;

std::span<const CommandRowOn<SoundContext>> SoundCommandRows();
std::span<const SetKeyRowOn<SoundContext>> SoundSetKeyRows();

}  // namespace sirvane
