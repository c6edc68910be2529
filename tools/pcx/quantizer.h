// Quantises a true-colour picture with libimagequant: to 256 colours, or with the 16 standard
// colours kept in entries 0 to 15 and the picture fitted into the other 240; dithered or not.
#pragma once

#include "pcx/picture.h"

namespace sirvane::tools {

struct QuantizeOptions {
  bool standardColours = false;
  bool dither = false;
};

// Throws InputError when the library cannot quantise the picture.
IndexedPicture Quantize(const RgbPicture& picture, const QuantizeOptions& options);

}  // namespace sirvane::tools
