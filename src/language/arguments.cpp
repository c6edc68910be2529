#include "language/arguments.h"

#include "language/keywords.h"
#include "language/line_context.h"
#include "language/variables_access.h"

namespace sirvane {

namespace {

constexpr char kQuote = '\'';

char At(const LineContext& rt, int32_t position) { return rt.script.LineBuffer[static_cast<size_t>(position)]; }

bool EndsBareWord(const LineContext& rt, int32_t position) {
  const char c = At(rt, position);
  return IsBlank(c) || c == ':' || c == ',';
}

// Moves the cursor to the first character that ends a bare word; returns where it stood.
int32_t SkipBareWord(LineContext& rt) {
  int32_t& cursor = rt.args.ArgumentCursor;
  const int32_t start = cursor;
  while (!AtEndOfLine(rt, cursor) && !EndsBareWord(rt, cursor)) ++cursor;
  return start;
}

// Copies from the cursor while the character does not end a bare word ("undo" when nothing
// was copied).
void CopyBareWord(LineContext& rt, std::string& destination) {
  const int32_t start = SkipBareWord(rt);
  const int32_t cursor = rt.args.ArgumentCursor;
  destination = cursor > start
                    ? rt.script.LineBuffer.substr(static_cast<size_t>(start), static_cast<size_t>(cursor - start))
                    : std::string("undo");
}

// At an opening quote: moves past it and the spaces after it, copies up to the closing
// quote or the end of the line, and leaves the cursor on that quote (or the end).
void CopyQuoted(LineContext& rt, std::string& destination) {
  int32_t& cursor = rt.args.ArgumentCursor;
  ++cursor;
  while (!AtEndOfLine(rt, cursor) && At(rt, cursor) == ' ') ++cursor;
  const int32_t start = cursor;
  while (!AtEndOfLine(rt, cursor) && At(rt, cursor) != kQuote) ++cursor;
  destination = rt.script.LineBuffer.substr(static_cast<size_t>(start), static_cast<size_t>(cursor - start));
}

// A letter A to Z (either case) directly followed by a suffix names a variable.
bool AtVariableReference(const LineContext& rt, int32_t position) {
  if (AtEndOfLine(rt, position + 1) || !IsVariableSuffix(At(rt, position + 1))) return false;
  const char letter = FoldAsciiUpper(At(rt, position));
  return letter >= 'A' && letter <= 'Z';
}

std::string VariableText(const LineContext& rt, char letter, char suffix) {
  const size_t index = static_cast<size_t>(FoldAsciiUpper(letter) - 'A');
  switch (suffix) {
    case '$': return rt.vars.StringVariables[index];
    case '!': return RealText(static_cast<double>(rt.vars.SingleVariables[index]));
    case '#': return RealText(rt.vars.DoubleVariables[index]);
    default: return std::to_string(rt.vars.IntegerVariables[index]);
  }
}

// Skips blanks and collects the token of ReadInteger and ReadReal; false at the end of the
// line. The token is read whole, however long.
bool ReadNumberToken(LineContext& rt, std::string_view& token) {
  SkipBlanks(rt);
  if (AtEndOfLine(rt, rt.args.ArgumentCursor)) return false;
  const int32_t start = SkipBareWord(rt);
  const int32_t cursor = rt.args.ArgumentCursor;
  token =
      std::string_view(rt.script.LineBuffer).substr(static_cast<size_t>(start), static_cast<size_t>(cursor - start));
  return true;
}

}  // namespace

bool AtEndOfLine(const LineContext& rt, int32_t position) {
  const std::string& line = rt.script.LineBuffer;
  if (position < 0 || static_cast<size_t>(position) >= line.size()) return true;
  const char c = line[static_cast<size_t>(position)];
  return c == '\r' || c == '\0';
}

void SkipSeparators(LineContext& rt) {
  int32_t& cursor = rt.args.ArgumentCursor;
  while (!AtEndOfLine(rt, cursor)) {
    const char c = At(rt, cursor);
    if (!IsBlank(c) && c != ',' && c != '=' && c != '-') break;
    ++cursor;
  }
}

void SkipBlanks(LineContext& rt) {
  int32_t& cursor = rt.args.ArgumentCursor;
  while (!AtEndOfLine(rt, cursor) && IsBlank(At(rt, cursor))) ++cursor;
}

void ReadFirstWord(LineContext& rt, std::string& destination) { CopyBareWord(rt, destination); }

void ReadWord(LineContext& rt) {
  SkipBlanks(rt);
  int32_t& cursor = rt.args.ArgumentCursor;
  if (!AtEndOfLine(rt, cursor) && At(rt, cursor) == kQuote) {
    CopyQuoted(rt, rt.args.ArgumentWord);
    if (!AtEndOfLine(rt, cursor)) ++cursor;
    rt.args.BareWordFlag = 0;
    return;
  }
  CopyBareWord(rt, rt.args.ArgumentWord);
  rt.args.BareWordFlag = 1;
}

void ReadText(LineContext& rt, std::string& destination) {
  int32_t& cursor = rt.args.ArgumentCursor;
  while (!AtEndOfLine(rt, cursor) && At(rt, cursor) != kQuote && !AtVariableReference(rt, cursor)) ++cursor;
  if (AtEndOfLine(rt, cursor)) return;
  if (At(rt, cursor) == kQuote) {
    CopyQuoted(rt, destination);
  } else {
    destination = VariableText(rt, At(rt, cursor), At(rt, cursor + 1));
    cursor += 2;
  }
  if (!AtEndOfLine(rt, cursor)) ++cursor;
}

void ReadInteger(LineContext& rt) {
  std::string_view token;
  rt.args.IntegerResult = ReadNumberToken(rt, token) ? ConvertInteger(token) : 0;
}

int16_t ReadIntegerArgument(LineContext& rt) {
  ReadInteger(rt);
  SkipSeparators(rt);
  return rt.args.IntegerResult;
}

void ReadReal(LineContext& rt) {
  std::string_view token;
  rt.args.SingleResult = ReadNumberToken(rt, token) ? ToSingle(ConvertReal(token)) : 0.0f;
}

void ReadIntegerPair(LineContext& rt) { ReadPairWith(rt, ReadInteger, rt.args.PairA, rt.args.PairB); }

void ReadRadiusPair(LineContext& rt) { ReadPairWith(rt, ReadInteger, rt.args.RadiusX, rt.args.RadiusY); }

}  // namespace sirvane
