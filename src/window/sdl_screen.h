// The window through SDL: the screen image in a 4:3 frame, kept sharp (integer pre-scale,
// then a linear stretch), with full-screen switching.
#pragma once

#include <SDL.h>

#include <string>

#include "capture/screen_image.h"

namespace sirvane {

class SdlScreen {
 public:
  SdlScreen() = default;
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Opens a window of 320x240 times `scale`. False with `error` set when there is no display.
  bool Open(const std::string& title, int scale, bool fullscreen, std::string& error);

  void Show(const RgbImage& image);
  bool NeedsRepaint() const { return dirty_; }
  void ToggleFullscreen();
  void Invalidate() { dirty_ = true; }  // exposed or resized

 private:
  bool PrepareTextures(const RgbImage& image, const SDL_Rect& frame);
  SDL_Rect Frame() const;  // the largest 4:3 rectangle in the window, centred

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;     // the image, one texel per screen pixel
  SDL_Texture* prescaled_ = nullptr;  // the image times a whole factor, nearest neighbour
  int sourceWidth_ = 0, sourceHeight_ = 0, factor_ = 0;
  bool dirty_ = true;
};

}  // namespace sirvane
