/*
 * Wraps a CLI11 parser, which reports its outcomes as exceptions, and turns them into an exit
 * status, or into an empty optional when the tool should go on.
 */
#include "common/tool_command_line.h"

#include "common/tool_messages.h"

namespace sirvane::tools {

ToolCommandLine::ToolCommandLine(const ToolInfo& info) : info_(info), app_(info.summary, info.name) {
  app_.footer(info.formatHelp);
  app_.set_version_flag("--version", info.name + " " SIRVANE_VERSION, "Print the version and exit");
}

std::optional<int> ToolCommandLine::Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  // CLI::Success, thrown for --help and --version, derives from CLI::ParseError, so it must be
  // caught first.
  try {
    app_.parse(reversed);
  } catch (const CLI::Success& e) {
    return app_.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    ReportUsageError(err, info_.name, e.what(), info_.usage);
    return kBadCommandLine;
  }
  return std::nullopt;
}

}  // namespace sirvane::tools
