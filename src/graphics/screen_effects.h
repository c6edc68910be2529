// "cls": the screen cleared to the background, text position back at the top left.
#pragma once

namespace sirvane {

struct Runtime;

void ClsCommand(Runtime& rt);  // "cls"

}  // namespace sirvane
