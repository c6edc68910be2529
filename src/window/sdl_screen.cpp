/*
 * Opens the window and draws each image into it in two scaling steps. Open picks the renderer,
 * replacing an OpenGL one that rasterises in software with SDL's own. Show gets the target
 * rectangle from Frame and fitting textures from PrepareTextures, then copies source_ to
 * prescaled_ and that to the window. Open must have succeeded before anything is drawn. A non-null
 * window_ also means the video subsystem is held.
 */
#include "window/sdl_screen.h"

#include <algorithm>
#include <cstring>

#include "window/quiet_stderr.h"

namespace sirvane {

namespace {

// True when the renderer draws through an OpenGL driver that is itself a software rasteriser
// (a display without a graphics card: a virtual display, a remote desktop). Such a driver
// spreads every frame's scaling over many threads and costs about a third more of the CPU than
// SDL's own software renderer does for the same frames; with a graphics card the GPU renderer
// costs the CPU next to nothing and is kept.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix also takes in SDL's OpenGL ES renderers, whose names start the same way.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // Looked up at run time, so nothing here links against OpenGL.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "SWR"}) {
    if (std::strstr(name, rasteriser)) return true;
  }
  return false;
}

}  // namespace

SdlScreen::~SdlScreen() {
  // Textures belong to the renderer and the renderer to the window, so they are destroyed in that
  // order.
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (source_) SDL_DestroyTexture(source_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlScreen::Open(const std::string& title, int scale, bool fullscreen, std::string& error) {
  int failed = 0;
  {
    QuietStandardError quiet;
    failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (failed != 0) {
    error = SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen") {  // a window nobody could see
    error = "the video driver \"" + driver + "\" shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale, 240 * scale, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  // A window holds one renderer at a time, so the first has to go before the software one is
  // created.
  if (renderer_ && RasterisesInSoftware(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    // Reached when either the window or the renderer failed. Clearing window_ keeps the destructor
    // from ending the subsystem a second time.
    error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  return true;
}

void SdlScreen::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
}

SDL_Rect SdlScreen::Frame() const {
  int width = 0, height = 0;
  // Asked in pixels, which on a high-DPI display can outnumber the window's own units.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // A 1920x1080 output gives min(1920, 1440) = 1440 by min(1080, 1440) = 1080, placed at x 240, y
  // 0.
  const int frameWidth = std::min(width, height * 4 / 3);
  const int frameHeight = std::min(height, width * 3 / 4);
  return {(width - frameWidth) / 2, (height - frameHeight) / 2, frameWidth, frameHeight};
}

bool SdlScreen::PrepareTextures(const RgbImage& image, const SDL_Rect& frame) {
  // A 320x200 image in a 1440x1080 frame gets min(4, 5) = 4, so a 1280x800 texture. A frame
  // smaller than the image still gets 1.
  const int factor = std::max(1, std::min(frame.w / image.width, frame.h / image.height));
  if (source_ && image.width == sourceWidth_ && image.height == sourceHeight_ && factor == factor_) return true;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (source_) SDL_DestroyTexture(source_);
  source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
  prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, image.width * factor,
                                 image.height * factor);
  if (!source_ || !prescaled_) return false;
  // Nearest keeps pixel edges hard in the whole-number step, and linear evens out the fractional
  // stretch that remains.
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  sourceWidth_ = image.width;
  sourceHeight_ = image.height;
  factor_ = factor;
  return true;
}

void SdlScreen::Show(const RgbImage& image) {
  const SDL_Rect frame = Frame();
  // Returning here leaves dirty_ as it was, so a repaint that was due stays due.
  if (!PrepareTextures(image, frame)) return;
  SDL_UpdateTexture(source_, nullptr, image.rgb.data(), image.width * 3);
  SDL_SetRenderTarget(renderer_, prescaled_);
  SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  // The clear blackens the bars outside the 4:3 frame.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, prescaled_, nullptr, &frame);
  SDL_RenderPresent(renderer_);
  dirty_ = false;
}

}  // namespace sirvane
