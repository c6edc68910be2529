/*
 * Lays out the exit status table as aligned help text, one line a status.
 */
#include "host/exit_statuses.h"

#include <algorithm>

namespace sirvane {

std::string ExitStatusHelp() {
  std::string help = "Exit status:\n";
  for (const ExitStatusRow& row : kExitStatuses) {
    std::string when = row.when;
    when.erase(std::remove(when.begin(), when.end(), '`'), when.end());
    const std::string status = std::to_string(row.status);
    // The status fills five columns: "1" gets four spaces, "124" two.
    help.append("  ").append(status).append(std::string(5 - status.size(), ' ')).append(when).append("\n");
  }
  return help;
}

}  // namespace sirvane
