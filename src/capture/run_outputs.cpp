#include "capture/run_outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <iostream>

#include "capture/show_location.h"
#include "language/keywords.h"
#include "platform/show_files.h"

namespace sirvane {

namespace {

// Endings of the files a show reads by kind: scripts, menus and their markers, songs,
// pictures, fonts, voices.
constexpr std::array<std::string_view, 7> kShowFileEndings = {".qap", ".sys", ".eb", ".cmf", ".pcx", ".fon", ".voc"};

struct FileIdentity {
  std::filesystem::path path;   // absolute, links resolved as far as they exist
  std::optional<dev_t> device;  // set when the file exists
  ino_t inode = 0;
  bool isDevice = false;  // a character device (/dev/null, /dev/full): any number may write it
  bool operator==(const FileIdentity& other) const {
    if (isDevice || other.isDevice) return false;
    if (device && other.device) return *device == *other.device && inode == other.inode;
    return path == other.path;
  }
};

// Where writing `path` lands: links followed, also one that points at a file not there yet.
std::filesystem::path Destination(const std::filesystem::path& path) {
  constexpr int kMaxLinks = 40;
  std::error_code error;
  std::filesystem::path target = std::filesystem::absolute(path, error);
  for (int link = 0; link < kMaxLinks && std::filesystem::is_symlink(target, error); ++link) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target.lexically_normal() : resolved;
}

FileIdentity IdentityOf(const std::filesystem::path& path) {
  FileIdentity identity{Destination(path), {}, 0};
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.isDevice = S_ISCHR(info.st_mode);
  }
  return identity;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The files of the show an output must not replace: its script, its tap log, and every existing
// file of a kind a show reads in its folder tree.
bool IsShowFile(const FileIdentity& output, const ShowLocation& show) {
  std::vector<std::filesystem::path> own{PathForNewShowFile(show.folder, "Time.dat")};
  if (show.scriptName) {
    for (const std::string& name : {*show.scriptName, *show.scriptName + ".qap"}) {
      if (const auto script = ResolveShowFile(show.folder, name)) own.push_back(*script);
    }
  }
  for (const auto& file : own) {
    if (IdentityOf(file) == output) return true;
  }
  if (!output.device) return false;
  const std::string ending = output.path.extension().string();
  const bool showKind = std::any_of(kShowFileEndings.begin(), kShowFileEndings.end(),
                                    [&](std::string_view kind) { return EqualsIgnoringCase(ending, kind); });
  return showKind && IsInside(output.path, IdentityOf(show.folder).path);
}

}  // namespace

RunOutputs::RunOutputs(std::ostream* messages) : messages_(messages) {}

std::ostream& RunOutputs::Messages() const { return messages_ ? *messages_ : std::cerr; }

OutputId RunOutputs::Declare(std::string option, std::string what, std::filesystem::path path, OutputTarget target) {
  outputs_.push_back({std::move(option), std::move(what), std::move(path), target});
  return outputs_.size() - 1;
}

OutputId RunOutputs::Claim(std::string option, std::string what, std::filesystem::path path, OutputTarget target) {
  for (OutputId id = 0; id < outputs_.size(); ++id) {
    if (outputs_[id].what == what && outputs_[id].path == path) return id;
  }
  return Declare(std::move(option), std::move(what), std::move(path), target);
}

bool RunOutputs::IsStandardOutput(OutputId id) const {
  return outputs_[id].target == OutputTarget::FileOrStandardOutput && outputs_[id].path == kStandardOutputName;
}

std::optional<std::string> RunOutputs::PathProblem(const ShowLocation& show) const {
  std::vector<std::optional<FileIdentity>> identities;  // nothing: standard output
  for (OutputId id = 0; id < outputs_.size(); ++id) {
    const Output& output = outputs_[id];
    if (output.path == kStandardOutputName && output.target == OutputTarget::FileOnly) {
      return output.option + ": a " + output.what + " cannot go to standard output (-); name a file";
    }
    identities.push_back(IsStandardOutput(id) ? std::nullopt : std::optional(IdentityOf(output.path)));
    const auto& identity = identities.back();
    for (OutputId other = 0; other < id; ++other) {
      if (identities[other] != identity) continue;
      const std::string where = identity ? output.path.string() : "standard output";
      return outputs_[other].option + " and " + output.option + " both write " + where + "; give each its own";
    }
    if (identity && IsShowFile(*identity, show)) {
      return output.option + ": " + output.path.string() + " is one of the show's own files; name another";
    }
  }
  return std::nullopt;
}

void RunOutputs::Failed(OutputId id, std::string_view verb, std::string_view reason, std::string_view consequence) {
  Output& output = outputs_[id];
  if (output.failed) return;
  output.failed = true;
  const std::string where = IsStandardOutput(id) ? "standard output" : output.path.string();
  Messages() << "sirvane: cannot " << verb << " the " << output.what << " " << where << " (" << reason << "); "
             << consequence << "\n"
             << std::flush;
}

bool RunOutputs::AnyFailed() const {
  return std::any_of(outputs_.begin(), outputs_.end(), [](const Output& output) { return output.failed; });
}

int StatusAfterOutputs(int status, const RunOutputs& outputs) {
  return status == 0 && outputs.AnyFailed() ? outputs.FailureStatus() : status;
}

}  // namespace sirvane
