// Every file a run writes besides the show's own: declared before the run, checked against
// each other and the show's files, and the one record of which of them have failed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sirvane {

struct ShowLocation;

using OutputId = size_t;

// Exit status when an output file cannot be created or written.
inline constexpr int kStatusCannotWrite = 4;
// Exit status when memory runs out (here: for writing an output).
inline constexpr int kStatusOutOfMemory = 3;

// Whether "-" may name standard output for an output.
enum class OutputTarget { FileOnly, FileOrStandardOutput };

inline constexpr std::string_view kStandardOutputName = "-";

class RunOutputs {
 public:
  explicit RunOutputs(std::ostream* messages = nullptr);  // nullptr: std::cerr

  // `option` names it in messages before the run ("--wav"), `what` during it ("WAV file").
  OutputId Declare(std::string option, std::string what, std::filesystem::path path,
                   OutputTarget target = OutputTarget::FileOnly);
  // The capture writing an output takes its id here: the one declared for that file, or a
  // new one when nothing declared it (a host built without a command line).
  OutputId Claim(std::string option, std::string what, std::filesystem::path path,
                 OutputTarget target = OutputTarget::FileOnly);

  // Before the run: why these outputs cannot be written as given (two of them on one file or
  // both on standard output, "-" where no standard output is allowed, an output that is the
  // show's tap log, or, unless `force`, its script or another existing file of its folder tree
  // that is not an earlier output of the same kind); nothing when they can.
  std::optional<std::string> PathProblem(const ShowLocation& show, bool force = false) const;

  const std::filesystem::path& Path(OutputId id) const { return outputs_[id].path; }
  const std::string& What(OutputId id) const { return outputs_[id].what; }
  bool IsStandardOutput(OutputId id) const;

  // Reports a failure once, with the file and the reason, and remembers it: "sirvane: cannot
  // <verb> the <what> <path> (<reason>); <consequence>". Later failures of it say nothing.
  void Failed(OutputId id, std::string_view verb, std::string_view reason,
              std::string_view consequence = "the run goes on without it");
  // The failure reported was memory running out.
  void RanOutOfMemory() { memoryRanOut_ = true; }
  // The exit status a failed output gives: 3 when memory ran out, else 4.
  int FailureStatus() const { return memoryRanOut_ ? kStatusOutOfMemory : kStatusCannotWrite; }
  bool HasFailed(OutputId id) const { return outputs_[id].failed; }
  bool AnyFailed() const;

  std::ostream& Messages() const;

 private:
  struct Output {
    std::string option;
    std::string what;
    std::filesystem::path path;
    OutputTarget target;
    bool failed = false;
  };

  std::ostream* messages_;
  std::vector<Output> outputs_;
  bool memoryRanOut_ = false;
};

// Where writing `path` lands: absolute, links followed, also one that points at a file not there yet.
std::filesystem::path WhereWritingLands(const std::filesystem::path& path);

// The exit status of a run whose outputs are `outputs`: a run that would end 0 with a failed
// output ends with its FailureStatus().
int StatusAfterOutputs(int status, const RunOutputs& outputs);

}  // namespace sirvane
