// "set": the key word picks one of the settings; the graphics keys "scale", "color", "background".
#pragma once

namespace sirvane {

struct Runtime;

void SetCommand(Runtime& rt);        // "set": dispatches its key
void SetScaleKey(Runtime& rt);       // "scale": ScaleX, ScaleY
void SetColorKey(Runtime& rt);       // "color": drawing, text and font colour
void SetBackgroundKey(Runtime& rt);  // "background"

}  // namespace sirvane
