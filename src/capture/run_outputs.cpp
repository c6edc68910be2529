/*
 * Keeps the list of a run's outputs, finds clashes among them and with the show's files, and
 * records which have failed. Outputs are declared first, PathProblem then judges them by the file
 * each would really write, and the capture code claims its id and reports failures through it. An
 * id is an index into the list, which only grows here, so ids stay valid. At the end
 * StatusAfterOutputs turns a recorded failure into the exit status.
 */
#include "capture/run_outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <iostream>

#include "capture/earlier_output.h"
#include "capture/show_location.h"
#include "language/keywords.h"
#include "platform/show_files.h"

namespace sirvane {

namespace {

constexpr std::string_view kTapLogName = "Time.dat";

struct FileIdentity {
  std::filesystem::path path;   // absolute, links resolved as far as they exist
  std::optional<dev_t> device;  // set when the file exists
  ino_t inode = 0;
  bool isDevice = false;  // a character device (/dev/null, /dev/full): any number may write it
  // Two existing files are compared by device and inode, so hard links to one file are equal under
  // different names. If either does not exist yet, the resolved paths decide. A character device
  // equals nothing, not even itself, which lets two outputs both name /dev/null.
  bool operator==(const FileIdentity& other) const {
    if (isDevice || other.isDevice) return false;
    if (device && other.device) return *device == *other.device && inode == other.inode;
    return path == other.path;
  }
};

FileIdentity IdentityOf(const std::filesystem::path& path) {
  FileIdentity identity{WhereWritingLands(path), {}, 0};
  struct stat info {};
  // When stat fails, the device stays unset and comparisons fall back on the path.
  if (stat(path.c_str(), &info) == 0) {
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.isDevice = S_ISCHR(info.st_mode);
  }
  return identity;
}

// Compares the text of the paths only, so both must be resolved beforehand. Against /shows/a, the
// file /shows/a/out.wav gives "out.wav" and is inside, while /shows/b/out.wav gives "../b/out.wav"
// and is not.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Why writing `what` at `output` would destroy a file of the show, or nothing. The tap log is
// never replaced; the script and every other existing file of the show's folder tree are, with
// `force`, unless the file is an earlier output of the same kind. Names inside the tree are
// compared as the show finds its files (case ignored): an output named "time.dat" is the tap
// log, and one named "BIG.FNT" beside "big.fnt" would stand for it.
struct ShowFileClash {
  std::string why;  // "is the show's script"
  bool forceable;   // --force lets the output replace it
};

std::optional<ShowFileClash> ShowFileProblem(std::string_view what, const FileIdentity& output,
                                             const ShowLocation& show, bool force) {
  const std::filesystem::path root = IdentityOf(show.folder).path;
  const bool inside = IsInside(output.path, root);
  const std::filesystem::path relative = inside ? output.path.lexically_relative(root) : std::filesystem::path();
  // The identity catches a link that leads to the tap log; the name catches another spelling of
  // it, even before any such file exists. This stands ahead of the test of `force`, which
  // therefore cannot lift it.
  if (IdentityOf(PathForNewShowFile(show.folder, kTapLogName)) == output ||
      (inside && EqualsIgnoringCase(relative.string(), kTapLogName))) {
    return ShowFileClash{"is the show's tap log " + std::string(kTapLogName) + " (names are compared ignoring case)",
                         false};
  }
  if (force) return std::nullopt;
  // Checked before the test for the folder, so a script that resolves to a place outside the tree
  // is still protected.
  if (show.scriptName) {
    for (const std::string& name : {*show.scriptName, *show.scriptName + ".qap"}) {
      const auto script = ResolveShowFile(show.folder, name);
      if (script && IdentityOf(*script) == output) return ShowFileClash{"is the show's script", true};
    }
  }
  if (!inside || output.isDevice) return std::nullopt;
  const auto existing = ResolveShowFile(root, relative.string());
  std::error_code error;
  if (!existing || !std::filesystem::is_regular_file(*existing, error) || IsEarlierOutput(what, *existing)) {
    return std::nullopt;
  }
  // The message gives the existing file's own name when the spelling differs: for an output
  // "BIG.FNT" it says "big.fnt".
  const std::string file = existing->filename() == relative.filename() ? std::string("an existing file")
                                                                       : "\"" + existing->filename().string() + "\"";
  return ShowFileClash{
      "is " + file + " of the show's folder (names are compared ignoring case), not an earlier " + std::string(what),
      true};
}

}  // namespace

std::filesystem::path WhereWritingLands(const std::filesystem::path& path) {
  constexpr int kMaxLinks = 40;
  std::error_code error;
  std::filesystem::path target = std::filesystem::absolute(path, error);
  // Links are followed by hand because weakly_canonical does not follow one whose target is
  // missing, though writing would create that target. A relative target counts from the link's
  // folder: /out/a.wav pointing to ../music/b.wav lands at /music/b.wav. The limit ends a loop of
  // links.
  for (int link = 0; link < kMaxLinks && std::filesystem::is_symlink(target, error); ++link) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target.lexically_normal() : resolved;
}

RunOutputs::RunOutputs(std::ostream* messages) : messages_(messages) {}

std::ostream& RunOutputs::Messages() const { return messages_ ? *messages_ : std::cerr; }

OutputId RunOutputs::Declare(std::string option, std::string what, std::filesystem::path path, OutputTarget target) {
  outputs_.push_back({std::move(option), std::move(what), std::move(path), target});
  return outputs_.size() - 1;
}

OutputId RunOutputs::Claim(std::string option, std::string what, std::filesystem::path path, OutputTarget target) {
  for (OutputId id = 0; id < outputs_.size(); ++id) {
    // The option and target play no part in the match; a declared output keeps its own.
    if (outputs_[id].what == what && outputs_[id].path == path) return id;
  }
  return Declare(std::move(option), std::move(what), std::move(path), target);
}

bool RunOutputs::IsStandardOutput(OutputId id) const {
  // Only the bare "-" counts: "./-" is a different path and names an ordinary file.
  return outputs_[id].target == OutputTarget::FileOrStandardOutput && outputs_[id].path == kStandardOutputName;
}

std::optional<std::string> RunOutputs::PathProblem(const ShowLocation& show, bool force) const {
  // Runs parallel to outputs_, one entry for each output passed so far, so an id indexes both.
  std::vector<std::optional<FileIdentity>> identities;  // nothing: standard output
  for (OutputId id = 0; id < outputs_.size(); ++id) {
    const Output& output = outputs_[id];
    if (output.path == kStandardOutputName && output.target == OutputTarget::FileOnly) {
      return output.option + ": a " + output.what + " cannot go to standard output (-); name a file";
    }
    identities.push_back(IsStandardOutput(id) ? std::nullopt : std::optional(IdentityOf(output.path)));
    const auto& identity = identities.back();
    for (OutputId other = 0; other < id; ++other) {
      // Two empty identities are equal, which is how two outputs on standard output are found to
      // clash.
      if (identities[other] != identity) continue;
      const std::string where = identity ? output.path.string() : "standard output";
      return outputs_[other].option + " and " + output.option + " both write " + where + "; give each its own";
    }
    if (!identity) continue;
    if (const auto clash = ShowFileProblem(output.what, *identity, show, force)) {
      return output.option + ": " + output.path.string() + " " + clash->why + "; name another" +
             (clash->forceable ? std::string(", or give --force to replace it") : "");
    }
  }
  return std::nullopt;
}

void RunOutputs::Failed(OutputId id, std::string_view verb, std::string_view reason, std::string_view consequence) {
  Output& output = outputs_[id];
  // A later failure of the same output is usually a result of the first, so only the first reason
  // is printed.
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
  // A status that is already nonzero is kept, so an output's failure does not hide the run's own
  // error.
  return status == 0 && outputs.AnyFailed() ? outputs.FailureStatus() : status;
}

}  // namespace sirvane
