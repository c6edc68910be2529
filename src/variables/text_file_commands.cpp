// "openfile", "readfile" and "closefile": lines of the one text file into variables.
#include <cerrno>
#include <cstring>

#include "language/arguments.h"
#include "language/line_context.h"
#include "language/variables_access.h"
#include "variables/variables_bodies.h"

namespace sirvane {

namespace {

// What a number's conversion reads of a line, as a 255-byte line buffer holds it.
constexpr size_t kNumberLineLength = 254;

}  // namespace

// The file open before is closed first. A name that cannot be opened is a file open error.
void OpenfileCommand(LineContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  TextFileReader& file = rt.vars.TextFile;
  file.Close();
  UniqueFd fd = rt.machine.OpenDescriptor("text", rt.args.ArgumentWord);
  if (fd.IsOpen() && !file.Open(std::move(fd)))
    rt.machine.WarnAboutFile(FileFailure::Open, "text", rt.args.ArgumentWord, std::strerror(errno));
  if (!file.IsOpen()) rt.script.LineError = kFileOpenError;
}

// The next line, read whole: a string variable receives it (empty at the end of the file),
// a numeric one its value. With no open file, or a numeric variable at the end of the file,
// the variable keeps its value and a warning says why.
void ReadfileCommand(LineContext& rt) {
  rt.script.LineHandled = 1;
  ReadWord(rt);
  const auto name = NameVariable(rt, rt.args.ArgumentWord);
  if (!name) return;
  const std::string variable = rt.args.ArgumentWord.substr(0, 2);
  TextFileReader& file = rt.vars.TextFile;
  if (!file.IsOpen()) {
    WarnOnLine(rt, "readfile " + variable + ": no text file is open; the variable keeps its value");
    return;
  }
  std::string& line = rt.args.ScratchText;
  const bool read = file.ReadLine(line, name->suffix == '$' ? kStringVariableLength + 1 : kNumberLineLength);
  if (name->suffix == '$') {
    StoreString(rt, name->index, line);
  } else if (read) {
    StoreNumber(rt, *name, line);
  } else {
    WarnOnLine(rt, "readfile " + variable + ": end of the text file; the variable keeps its value");
  }
}

// The argument is read and not used.
void ClosefileCommand(LineContext& rt) {
  rt.script.LineHandled = 1;
  ReadText(rt, rt.args.ArgumentWord);
  rt.vars.TextFile.Close();
}

}  // namespace sirvane
