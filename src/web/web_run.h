// One run of a show in the page: its options, host, machine and results, and the screen
// as the page draws it.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture/screen_watch.h"
#include "capture/show_location.h"
#include "platform/machine.h"
#include "web/web_host.h"
#include "web/web_options.h"

namespace sirvane {

// The show's files are written by the page into this folder of the engine's file system.
inline constexpr const char* kWebShowFolder = "/show";

class WebRun {
 public:
  // A run of the options (see web_options.h); one whose options are wrong ends at once with
  // status 2 and the message on its standard error.
  explicit WebRun(std::string_view optionsText);

  // Plays the show to its end; returns the exit status. Paced, it sleeps in the page.
  int Play();

  WebHost* Host() { return host_ ? &*host_ : nullptr; }
  int Status() const { return status_; }
  std::string StandardOutput() const { return out_.str(); }
  std::string StandardError() const { return err_.str(); }
  const std::string& ErrorReport() const { return errorReport_; }

  // The screen as RGBA when it has changed since the last call (or when `always`); null
  // when it has not. Its size is in ScreenWidth, ScreenHeight.
  const uint8_t* ChangedScreen(bool always);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

 private:
  std::ostringstream out_;
  std::ostringstream err_;
  std::optional<WebRunOptions> options_;
  ShowLocation location_;
  std::optional<WebHost> host_;
  std::unique_ptr<Machine> machine_;
  int status_ = 0;
  std::string errorReport_;
  ScreenWatch watch_;
  std::vector<uint8_t> rgba_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace sirvane
