// The BIOS keyboard and video services, show files, standard streams and the transcript.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/machine.h"
#include "platform/machine_impl.h"
#include "platform/show_files.h"

namespace sirvane {

bool Machine::KeyWaiting() {
  impl_->EnterCall();
  impl_->Elapse(kBiosCallCost);
  return impl_->keyboard.Waiting();
}

uint16_t Machine::ReadKey() {
  impl_->EnterCall();
  impl_->Elapse(kBiosCallCost);
  while (!impl_->keyboard.Waiting()) Idle();
  return impl_->keyboard.Take();
}

BiosKeyboard& Machine::Keyboard() { return impl_->keyboard; }

VideoState& Machine::Video() { return impl_->video; }

void Machine::BiosSetVideoMode(uint8_t mode) {
  Impl& m = *impl_;
  m.EnterCall();
  if (m.host) m.host->BeforeModeSet(*this, mode);
  VideoState& video = m.video;
  video.geometry = GeometryOfMode(mode);
  video.mode = video.geometry.text ? 3 : mode;  // an unknown mode is taken as mode 3
  video.segment.fill(0);
  video.largeScreen.fill(0);
  video.textCells.fill(kBlankTextCell);
  video.palette = DefaultPalette();
}

void Machine::BiosLoadPalette(int first, int count, const Rgb6* colours) {
  impl_->EnterCall();
  if (colours == nullptr) return;
  auto& palette = impl_->video.palette;
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    if (index < 0 || index >= static_cast<int>(palette.size())) continue;
    palette[index] = Rgb6{static_cast<uint8_t>(colours[i].r & 63), static_cast<uint8_t>(colours[i].g & 63),
                          static_cast<uint8_t>(colours[i].b & 63)};
  }
}

void Machine::SpendOnVideoBytes(uint32_t bytes) { Spend(static_cast<ShowTime>(bytes) * kVideoByteCost); }

std::optional<std::filesystem::path> Machine::ResolveFile(std::string_view dosName) const {
  // Only regular files can be opened: a folder, a pipe or a device in a show's place would
  // read as empty, block in the open, or never end.
  auto path = ResolveShowFile(impl_->options.showFolder, dosName);
  std::error_code error;
  if (path && !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  return path;
}

std::optional<std::vector<uint8_t>> Machine::ReadFile(std::string_view dosName) const {
  const auto path = ResolveFile(dosName);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path Machine::PathForNewFile(std::string_view dosName) const {
  return PathForNewShowFile(impl_->options.showFolder, dosName);
}

void Machine::SetShowFolder(std::filesystem::path folder) { impl_->options.showFolder = std::move(folder); }

std::ostream& Machine::StandardOutput() {
  return impl_->options.standardOutput ? *impl_->options.standardOutput : std::cout;
}

std::ostream& Machine::StandardError() {
  return impl_->options.standardError ? *impl_->options.standardError : std::cerr;
}

void Machine::RecordText(std::string_view commandWord, std::string_view text) {
  if (impl_->host) impl_->host->OnText(impl_->now, commandWord, text);
}

void Machine::RecordPlacedText(const PlacedText& place, std::string_view text) {
  if (impl_->host) impl_->host->OnPlacedText(impl_->now, place, text);
}

void Machine::RecordScreenCleared() {
  if (impl_->host) impl_->host->OnScreenCleared(impl_->now);
}

}  // namespace sirvane
