/*
 * Splits one script line into its word and arguments by running the interpreter's line start and
 * argument walk on a private machine. Each call refills the same runtime's line buffer and
 * argument word, so one reading must end before the next begins. Offsets in the result are those
 * of the line passed in, leading spaces included.
 */
#include "lsp/line_reading.h"

#include "interpreter/argument_walk.h"
#include "interpreter/command_table.h"
#include "interpreter/runtime.h"
#include "language/line_fetch.h"
#include "platform/machine.h"

namespace sirvane {

namespace {


// The options hold pointers to the stream, which must therefore outlive the machine.
MachineOptions QuietOptions(std::ostringstream& messages) {
  MachineOptions options;
  options.standardOutput = &messages;
  options.standardError = &messages;
  return options;
}

}  // namespace

// The runtime is built on the machine, so the machine must be initialized first.
LineReader::LineReader()
    : machine_(std::make_unique<Machine>(QuietOptions(messages_))), rt_(std::make_unique<Runtime>(*machine_)) {}

LineReader::~LineReader() = default;

LineReading LineReader::Read(std::string_view line, size_t upTo) {
  line = line.substr(0, std::min(upTo, line.size()));
  line = line.substr(0, line.find('\0'));  // a line ends at a zero byte, as a fetched one does
  const size_t leading = std::min(line.find_first_not_of(' '), line.size());
  Runtime& rt = *rt_;
  rt.script.LineBuffer = std::string(line.substr(leading));
  StartLine(rt, rt.script.CommandWord);
  LineReading reading;
  reading.word = rt.script.CommandWord;
  reading.wordStart = leading;
  // The cursor counts in the trimmed buffer: after two leading spaces, a cursor at 4 gives 2 + 4 =
  // 6.
  reading.wordEnd = leading + static_cast<size_t>(rt.args.ArgumentCursor);
  // An "undo" that is written out moves the end past the start, which tells it from this one.
  if (reading.word == "undo" && reading.wordEnd == leading) reading.word.clear();  // an empty line
  const ArgumentList* arguments = nullptr;
  if ((reading.row = FindCommandRow(reading.word))) {
    arguments = &reading.row->arguments;
  } else {
    for (const AssignmentRow& row : AssignmentLineRows()) {
      if (reading.word.size() > 1 && reading.word[1] == row.suffix) {
        reading.assignment = &row;
        arguments = &row.arguments;
        break;
      }
    }
  }
  if (arguments == nullptr) return reading;
  // The mark is set again before each argument, so a word left by an earlier argument is not taken
  // for the value of the next.
  rt.args.ArgumentWord = kNothingRead;
  WalkArguments(rt, *arguments, [&](const Argument& a, int32_t start, int32_t end) {
    ArgumentReading r;
    r.argument = &a;
    size_t from = static_cast<size_t>(start);
    const std::string& buffer = rt.script.LineBuffer;
    while (from < buffer.size() && static_cast<signed char>(buffer[from]) <= ' ') ++from;
    // In a blank argument the skip can run past its end; the limit turns that into an empty range
    // at the end.
    r.start = leading + std::min(from, static_cast<size_t>(end));
    r.end = leading + static_cast<size_t>(end);
    r.index = reading.arguments.size();
    const std::string& word = rt.args.ArgumentWord;
    if (a.kind == ArgumentKind::SetKey) reading.setKey = FindSetKeyRow(word);
    if (word != kNothingRead) {
      r.value = word;
      const std::string_view read(buffer.data() + start, static_cast<size_t>(end - start));
      r.quoted = ReadsText(a.kind) && read.find('\'') != std::string_view::npos;
    }
    reading.arguments.push_back(std::move(r));
    rt.args.ArgumentWord = kNothingRead;
    // What the walk printed is dropped, or the stream would grow with every line read.
    messages_.str("");
  });
  return reading;
}

}  // namespace sirvane
