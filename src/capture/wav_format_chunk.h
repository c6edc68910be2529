// The canonical format chunk of a plain WAV: libsndfile's RF64 writer gives a file below 4 GiB
// the extensible format chunk (tag 0xFFFE) and a fact chunk, which many readers refuse; this
// rewrites them in place as the plain PCM chunk (tag 1) and a JUNK chunk of the same length.
#pragma once

namespace sirvane {

// Rewrites the header of the open WAV file `fd` when it is plain RIFF with libsndfile's
// extensible 16-bit PCM layout; leaves any other file (RF64, a short one) as it is. The
// samples do not move.
void UsePlainFormatChunk(int fd);

}  // namespace sirvane
