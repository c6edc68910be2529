// The rows of the timer commands and of the "tempo" key of "set".
#pragma once

#include <span>

#include "language/row_body.h"

namespace sirvane {

struct TimerContext;

std::span<const CommandRowOn<TimerContext>> TimerCommandRows();
std::span<const SetKeyRowOn<TimerContext>> TimerSetKeyRows();

}  // namespace sirvane
