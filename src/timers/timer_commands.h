// The rows of the timer commands and of the "tempo" key of "set".
#pragma once

#include <span>

#include "language/command_row.h"

namespace sirvane {

std::span<const CommandRow> TimerCommandRows();
std::span<const SetKeyRow> TimerSetKeyRows();

}  // namespace sirvane
