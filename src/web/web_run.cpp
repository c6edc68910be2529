/*
 * Runs one show from option text to results. The constructor parses the options and builds host
 * and machine, or leaves the machine unset and records a status and message. Play then runs the
 * script, keeps its exit status and error report, and lets machine and host finish. ChangedScreen
 * converts the machine's picture to RGBA.
 */
#include "web/web_run.h"

#include "capture/screen_image.h"
#include "capture/show_location.h"
#include "host/report_screen.h"
#include "interpreter/program.h"
#include "interpreter/runtime.h"

namespace sirvane {

namespace {

constexpr int kStatusBadOptions = 2;

}  // namespace

WebRun::WebRun(std::string_view optionsText) {
  std::string error;
  options_ = ParseWebRunOptions(optionsText, error);
  if (!options_) {
    err_ << error << "\n";
    status_ = kStatusBadOptions;
    return;
  }
  // As a command line run from the show's folder names its script.
  std::error_code ignored;
  std::filesystem::current_path(kWebShowFolder, ignored);
  location_ = LocateShow(options_->script);
  // Built before the machine, which is given its address.
  host_.emplace(options_->host);
  MachineOptions machine = options_->machine;
  machine.showFolder = location_.folder;
  machine.standardOutput = &out_;
  machine.standardError = &err_;
  machine_ = std::make_unique<Machine>(machine, &*host_);
}

int WebRun::Play() {
  if (!machine_) return status_;
  try {
    Runtime rt(*machine_);
    status_ = RunProgram(rt, location_.scriptName);
    // Copied out here because the runtime ends with this block.
    errorReport_ = rt.script.errorReport;
  } catch (const RunEnded& end) {  // the last safety net; RunProgram catches it
    if (!end.message.empty()) err_ << end.message << "\n";
    status_ = end.exitStatus;
  }
  machine_->FinishWarnings();
  host_->Finish(*machine_, err_);
  if (!errorReport_.empty() && options_->host.paced) {
    PutReportOnTextScreen(machine_->Video(), errorReport_);
  }
  return status_;
}

const uint8_t* WebRun::ChangedScreen(bool always) {
  if (!machine_) return nullptr;
  const VideoState& video = machine_->Video();
  // The watch is asked first, so it also sees the screens that `always` forces out.
  if (!watch_.Changed(video) && !always) return nullptr;
  const RgbImage image = RenderScreen(video);
  screenWidth_ = image.width;
  screenHeight_ = image.height;
  // Three bytes a pixel become four: the 192000 bytes of a 320x200 image give 256000.
  rgba_.resize(image.rgb.size() / 3 * 4);
  for (size_t i = 0, j = 0; i < image.rgb.size(); i += 3, j += 4) {
    rgba_[j] = image.rgb[i];
    rgba_[j + 1] = image.rgb[i + 1];
    rgba_[j + 2] = image.rgb[i + 2];
    rgba_[j + 3] = 0xFF;
  }
  return rgba_.data();
}

}  // namespace sirvane
