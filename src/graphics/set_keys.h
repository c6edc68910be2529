// The graphics keys of "set": "scale", "color", "background".
#pragma once

namespace sirvane {

struct Runtime;

void SetScaleKey(Runtime& rt);       // "scale": ScaleX, ScaleY
void SetColorKey(Runtime& rt);       // "color": drawing, text and font colour
void SetBackgroundKey(Runtime& rt);  // "background"

}  // namespace sirvane
