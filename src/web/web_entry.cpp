// The engine's functions for the page. The page holds the run it made and hands it back to
// each call; a run's texts and screenshots stay readable until the page destroys it.
#include <emscripten.h>

#include <cstring>
#include <string>

#include "web/page_keys.h"
#include "web/web_run.h"

using sirvane::WebRun;

namespace {

enum class RunText { FmLog = 0, StandardOutput, StandardError, ErrorReport, Transcript };

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE WebRun* sirvane_create(const char* options) { return new WebRun(options); }
EMSCRIPTEN_KEEPALIVE void sirvane_destroy(WebRun* run) { delete run; }
EMSCRIPTEN_KEEPALIVE int sirvane_play(WebRun* run) { return run->Play(); }

// A key pressed on the page (KeyboardEvent.key); false when it is no key of the PC's.
EMSCRIPTEN_KEEPALIVE bool sirvane_key(WebRun* run, const char* name, bool ctrl, bool alt) {
  const auto word = sirvane::KeyWordOfPageKey(name, ctrl, alt);
  if (word && run->Host()) run->Host()->PressKey(*word);
  return word.has_value();
}

EMSCRIPTEN_KEEPALIVE void sirvane_sound_played(WebRun* run, double frames) {
  if (run->Host()) run->Host()->SoundPlayed(frames);
}

EMSCRIPTEN_KEEPALIVE const uint8_t* sirvane_screen(WebRun* run, bool always) { return run->ChangedScreen(always); }
EMSCRIPTEN_KEEPALIVE int sirvane_screen_width(WebRun* run) { return run->ScreenWidth(); }
EMSCRIPTEN_KEEPALIVE int sirvane_screen_height(WebRun* run) { return run->ScreenHeight(); }

// One of the run's texts (RunText), in memory the page frees.
EMSCRIPTEN_KEEPALIVE char* sirvane_text(WebRun* run, int which) {
  std::string text;
  switch (static_cast<RunText>(which)) {
    case RunText::FmLog: text = run->Host() ? run->Host()->Captures().FmLog() : ""; break;
    case RunText::StandardOutput: text = run->StandardOutput(); break;
    case RunText::StandardError: text = run->StandardError(); break;
    case RunText::ErrorReport: text = run->ErrorReport(); break;
    case RunText::Transcript: text = run->Host() ? run->Host()->Captures().Transcript() : ""; break;
  }
  return strdup(text.c_str());
}

// The screenshots, in the order the options asked for them; an untaken one is 0 x 0.
EMSCRIPTEN_KEEPALIVE int sirvane_screenshot_count(WebRun* run) {
  return run->Host() ? static_cast<int>(run->Host()->Captures().Screenshots().size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const uint8_t* sirvane_screenshot_rgb(WebRun* run, int i) {
  return run->Host()->Captures().Screenshots()[i].image.rgb.data();
}
EMSCRIPTEN_KEEPALIVE int sirvane_screenshot_width(WebRun* run, int i) {
  return run->Host()->Captures().Screenshots()[i].image.width;
}
EMSCRIPTEN_KEEPALIVE int sirvane_screenshot_height(WebRun* run, int i) {
  return run->Host()->Captures().Screenshots()[i].image.height;
}

}  // extern "C"
