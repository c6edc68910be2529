/*
 * Adapts SDL to the window host's interface. Creating the device starts SDL without any subsystem,
 * and the screen and sound bring up their own when opened. NextEvent fetches one event and
 * Translate turns it into a host event, acting on the screen directly for repaints and full-screen
 * switching.
 */
#include "window/sdl_window_device.h"

#include "window/sdl_keys.h"

namespace sirvane {

SdlWindowDevice::Sdl::Sdl() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal is the host's
  SDL_Init(0);
}

SdlWindowDevice::Sdl::~Sdl() { SDL_Quit(); }

SdlWindowDevice::SdlWindowDevice() = default;
SdlWindowDevice::~SdlWindowDevice() = default;

bool SdlWindowDevice::OpenScreen(const std::string& title, int scale, bool fullscreen, std::string& error) {
  return screen_.Open(title, scale, fullscreen, error);
}

std::optional<WindowEvent> SdlWindowDevice::NextEvent(int waitMs) {
  SDL_Event event;
  // A wait of 0 or less only polls.
  const bool came = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
  if (!came) return std::nullopt;
  return Translate(event);
}

WindowEvent SdlWindowDevice::Translate(const SDL_Event& event) {
  using Kind = WindowEvent::Kind;
  switch (event.type) {
    case SDL_QUIT: return {Kind::Quit, {}};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return {Kind::Quit, {}};
      screen_.Invalidate();
      return {Kind::Repaint, {}};
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      const bool alt = (key.mod & KMOD_ALT) != 0;
      const bool ctrl = (key.mod & KMOD_CTRL) != 0;
      if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
        // Auto-repeat is ignored, or holding Alt+Enter would keep switching back and forth.
        if (!event.key.repeat) screen_.ToggleFullscreen();
        return {Kind::Other, {}};
      }
      if (ctrl && key.sym == SDLK_c) return {Kind::Interrupt, {}};
      // Keys that come as text leave the list empty; SDL_TEXTINPUT brings their words.
      WindowEvent pressed{Kind::Keys, {}};
      if (const auto word = KeyWordOfKeyPress(key)) pressed.keyWords.push_back(*word);
      return pressed;
    }
    case SDL_TEXTINPUT:
      // The key press has already given the word of a letter held with Alt, so its text would type
      // it twice.
      if ((SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0) return {Kind::Other, {}};
      return {Kind::Keys, KeyWordsOfText(event.text.text)};
    default: return {Kind::Other, {}};
  }
}

}  // namespace sirvane
