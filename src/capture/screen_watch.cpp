/*
 * Compares each screen with a stored copy of the last one that differed. VisibleBytes picks the
 * buffer the mode shows, and the copy is replaced only on a difference. Asking is therefore not a
 * pure query: a second call with the same screen returns false.
 */
#include "capture/screen_watch.h"

#include <cstring>

namespace sirvane {

namespace {

bool SamePalette(const std::array<Rgb6, 256>& a, const std::array<Rgb6, 256>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  }
  return true;
}

// The bytes that make the visible picture in the current mode.
std::pair<const uint8_t*, size_t> VisibleBytes(const VideoState& video) {
  if (video.geometry.text) {
    return {reinterpret_cast<const uint8_t*>(video.textCells.data()), sizeof video.textCells};
  }
  const size_t pixels = static_cast<size_t>(video.geometry.width) * video.geometry.height;
  if (video.mode == 19) return {video.segment.data(), pixels};
  return {video.largeScreen.data(), pixels};
}

}  // namespace

bool ScreenWatch::Changed(const VideoState& video) {
  const auto [bytes, size] = VisibleBytes(video);
  // The sizes are compared before memcmp, so it never reads past the end of the stored copy.
  const bool same = video.mode == mode_ && SamePalette(video.palette, palette_) && pixels_.size() == size &&
                    std::memcmp(pixels_.data(), bytes, size) == 0;
  if (same) return false;
  mode_ = video.mode;
  palette_ = video.palette;
  pixels_.assign(bytes, bytes + size);
  return true;
}

}  // namespace sirvane
