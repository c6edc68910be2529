// The error a tool reports about its input: the line it concerns (0 for the whole file) and the problem.
#pragma once

#include <stdexcept>
#include <string>

namespace sirvane::tools {

class InputError : public std::runtime_error {
 public:
  InputError(int line, const std::string& problem) : std::runtime_error(problem), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

}  // namespace sirvane::tools
