// The BIOS keyboard and video services, show files, standard streams and the transcript.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "platform/beneath_open.h"
#include "platform/machine.h"
#include "platform/machine_impl.h"
#include "platform/show_files.h"

namespace sirvane {

namespace {

// "1E61 'a'": the key word in hex, and its character when it is a printable one.
std::string KeyWordText(uint16_t word) {
  // The longest text, such as "1E61 'a'", is 8 characters and its terminator, so it fits: a 16-bit
  // word never needs more than four hex digits.
  char text[16];
  const int c = word & 0xFF;
  // Space (32) counts as unprintable here, so 0x3920 gives just "3920".
  if (c > 32 && c < 127) {
    std::snprintf(text, sizeof text, "%04X '%c'", word, c);
  } else {
    std::snprintf(text, sizeof text, "%04X", word);
  }
  return text;
}

}  // namespace

bool Machine::KeyWaiting() {
  impl_->EnterCall();
  // The cost is spent before the buffer is looked at, so a key pushed by the host or a tick
  // handler during that time is already seen.
  impl_->Elapse(kBiosCallCost);
  return impl_->keyboard.Waiting();
}

// An Idle pass can end at a timer interrupt or a host deadline with no key there, hence the loop.
// Take runs only once a key is waiting, so its 0 for an empty buffer is never mistaken for a key.
uint16_t Machine::ReadKey() {
  impl_->EnterCall();
  impl_->Elapse(kBiosCallCost);
  while (!impl_->keyboard.Waiting()) Idle();
  const uint16_t word = impl_->keyboard.Take();
  if (Tracing()) Trace("(key)", 0, KeyWordText(word));
  return word;
}

BiosKeyboard& Machine::Keyboard() { return impl_->keyboard; }

void Machine::SetKeyWait(std::string where) { impl_->keyWait = std::move(where); }

VideoState& Machine::Video() { return impl_->video; }

void Machine::BiosSetVideoMode(uint8_t mode) {
  Impl& m = *impl_;
  m.EnterCall();
  // The host is told while the old mode, picture and palette are still in place; everything below
  // wipes them.
  if (m.host) m.host->BeforeModeSet(*this, mode);
  VideoState& video = m.video;
  video.geometry = GeometryOfMode(mode);
  // Every mode whose geometry is text is stored as 3, so `mode` and `geometry` always agree on
  // text or graphics.
  video.mode = video.geometry.text ? 3 : mode;  // an unknown mode is taken as mode 3
  video.segment.fill(0);
  video.largeScreen.fill(0);
  video.textCells.fill(kBlankTextCell);
  // Colours loaded earlier are lost here, so a palette has to be loaded after the mode set.
  video.palette = DefaultPalette();
}

void Machine::BiosLoadPalette(int first, int count, const Rgb6* colours) {
  impl_->EnterCall();
  // Tested after EnterCall, so a call without colours is still an interrupt point.
  if (colours == nullptr) return;
  auto& palette = impl_->video.palette;
  for (int i = 0; i < count; ++i) {
    const int index = first + i;
    // Entries out of range are skipped one by one and the rest keep their pairing: with `first`
    // -2, colours[2] goes to entry 0.
    if (index < 0 || index >= static_cast<int>(palette.size())) continue;
    // Only the low six bits of each component are kept: 64 becomes 0 and 255 becomes 63.
    palette[index] = Rgb6{static_cast<uint8_t>(colours[i].r & 63), static_cast<uint8_t>(colours[i].g & 63),
                          static_cast<uint8_t>(colours[i].b & 63)};
  }
}

// The count is widened before the multiplication, so the product is not formed in 32 bits.
void Machine::SpendOnVideoBytes(uint32_t bytes) { Spend(static_cast<ShowTime>(bytes) * kVideoByteCost); }

// Only regular files can be opened: a folder, a pipe or a device in a show's place would
// read as empty, block in the open, or never end.
ShowFileLookup Machine::LookUpFile(std::string_view dosName) const {
  return LookUpShowFile(impl_->options.showFolder, dosName, impl_->options.allowOutsideFiles, &impl_->listings);
}

// The name is looked up first and opened second. Either step can find that it leads outside, so
// `ledOutside` starts from the lookup and is handed on to the open inside the folder.
UniqueFd Machine::TryOpenDescriptor(std::string_view dosName, std::string& problem, bool* outside) const {
  const ShowFileLookup lookup = LookUpFile(dosName);
  bool ledOutside = lookup.outside;
  UniqueFd fd;
  if (!lookup.path) {
    problem = lookup.problem;
  } else if (impl_->options.allowOutsideFiles) {
    fd = OpenAnywhere(*lookup.path, problem);
  } else {
    fd = OpenInsideShowFolder(impl_->options.showFolder, dosName, *lookup.path, problem, ledOutside);
  }
  if (outside) *outside = ledOutside;
  return fd;
}

UniqueFd Machine::OpenDescriptor(std::string_view kind, std::string_view dosName) {
  std::string problem;
  UniqueFd fd = TryOpenDescriptor(dosName, problem);
  if (!fd.IsOpen()) WarnAboutFile(FileFailure::Open, kind, dosName, problem);
  return fd;
}

// The descriptor is a temporary that ends with the statement, so only the answer is kept. A file
// that is merely missing gives false without a warning.
bool Machine::CanOpenFile(std::string_view kind, std::string_view dosName) {
  std::string problem;
  bool outside = false;
  const bool opened = TryOpenDescriptor(dosName, problem, &outside).IsOpen();
  if (outside) WarnAboutFile(FileFailure::Open, kind, dosName, problem);
  return opened;
}

std::unique_ptr<ShowFileReader> Machine::TryOpenFile(std::string_view dosName, std::string& problem) const {
  UniqueFd fd = TryOpenDescriptor(dosName, problem);
  if (!fd.IsOpen()) return nullptr;
  auto reader = std::make_unique<ShowFileReader>(std::move(fd));
  if (reader->IsOpen()) return reader;
  // errno is read while the reader still exists, before its destruction could change it.
  problem = std::strerror(errno);
  return nullptr;
}

std::unique_ptr<ShowFileReader> Machine::OpenFile(std::string_view kind, std::string_view dosName) {
  std::string problem;
  std::unique_ptr<ShowFileReader> reader = TryOpenFile(dosName, problem);
  if (!reader) WarnAboutFile(FileFailure::Open, kind, dosName, problem);
  return reader;
}

void Machine::WarnAboutFile(FileFailure failure, std::string_view kind, std::string_view dosName,
                            std::string_view problem) {
  // The place is asked for at each warning, so it names where the show stands now; calling an
  // unset function would throw.
  const std::string place = impl_->placeOfWarnings ? impl_->placeOfWarnings() : std::string();
  StandardError() << ShowFileWarning(failure, kind, dosName, problem, place) << '\n';
}

std::filesystem::path Machine::PathForNewFile(std::string_view dosName) const {
  return PathForNewShowFile(impl_->options.showFolder, dosName, &impl_->listings);
}

// A path from the options is used as it stands, without the show folder or the case-ignoring
// match.
std::filesystem::path Machine::TapLogPath() const {
  return impl_->options.tapLog.empty() ? PathForNewFile("Time.dat") : impl_->options.tapLog;
}

const std::string& Machine::TapLogNote() const { return impl_->options.tapLogNote; }

void Machine::SetShowFolder(std::filesystem::path folder) { impl_->options.showFolder = std::move(folder); }

std::ostream& Machine::StandardOutput() {
  return impl_->options.standardOutput ? *impl_->options.standardOutput : std::cout;
}

std::ostream& Machine::StandardError() { return impl_->standardError; }

void Machine::ShowMessage(std::string_view message, std::string_view where, std::string_view lineText) {
  impl_->standardError.ShowMessage(message, where, lineText);
}

void Machine::SetPlaceOfWarnings(std::function<std::string()> place) { impl_->placeOfWarnings = std::move(place); }

// The recording calls take no show time and skip EnterCall, so no interrupt runs inside them;
// without a host the text is dropped.
void Machine::RecordText(std::string_view commandWord, std::string_view text) {
  if (impl_->host) impl_->host->OnText(impl_->now, commandWord, text);
}

bool Machine::Tracing() const { return impl_->host && impl_->host->WantsTrace(); }

// WantsTrace is not tested here, so callers ask Tracing first. The interrupt code calls this while
// serving a tick, so it must not become an interrupt point itself.
void Machine::Trace(std::string_view source, int line, std::string_view text) {
  if (impl_->host) impl_->host->OnTrace(impl_->now, source, line, text);
}

void Machine::RecordPlacedText(const PlacedText& place, std::string_view text) {
  if (impl_->host) impl_->host->OnPlacedText(impl_->now, place, text);
}

void Machine::RecordScreenCleared() {
  if (impl_->host) impl_->host->OnScreenCleared(impl_->now);
}

}  // namespace sirvane
