#include "sound/music_player.h"

#include "engine/runtime.h"

namespace sirvane {

void PlayDueSongEvents(Runtime& rt) { (void)rt; }

}  // namespace sirvane
