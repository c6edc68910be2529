// The command line every asset tool shares: --help, a short usage after a mistake, status 2.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sirvane::tools {

struct ToolInfo {
  std::string name;        // "sirvane-song"
  std::string usage;       // the short form after the name: "INPUT -o OUTPUT"
  std::string summary;     // one line for --help
  std::string formatHelp;  // the input format, shown after the options by --help
};

inline constexpr int kBadCommandLine = 2;

// The tool adds its own arguments to App(), then calls Parse.
class ToolCommandLine {
 public:
  explicit ToolCommandLine(const ToolInfo& info);

  CLI::App& App() { return app_; }

  // Parses `args` (without the program name). Returns the status to end with at once: 0 after
  // --help (the whole help on `out`), kBadCommandLine after a mistake (what is wrong and the
  // short usage on `err`); nothing when the tool should go on.
  std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

 private:
  ToolInfo info_;
  CLI::App app_;
};

}  // namespace sirvane::tools
