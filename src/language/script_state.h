// The interpreter's own cells: the script in memory, the current line, labels, line status.
//
// How the cells of a run are named, here and in every family's cells (ArgumentCells, Clocks,
// DrawingCells, SoundCells, TimerCells, MenuCells): a cell modelled on the system keeps the
// system's PascalCase name (LineBuffer, IntegerResult, ScriptTimer), so it can be looked up by
// that name; a field that is ours alone, for our own messages, captures or bookkeeping, is
// lowerCamelCase (fileLine, scriptPath, tickHookInstalled).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sirvane {

inline constexpr uint16_t kNoKey = 255;  // LastKey when no key was taken

// LineError codes.
inline constexpr int16_t kObjectNameError = 1;
inline constexpr int16_t kFileOpenError = 2;

struct Label {
  std::string name;
  int32_t position = 0;  // offset of the line after its "frame" line
  int32_t fileLine = 1;  // that line's number in the file
};

struct ScriptCells {
  // Storage sizes are not limits: a script, a line, a name or a label is kept whole.
  std::string ScriptBuffer;    // the script text, CR LF read as LF, cut at Ctrl-Z
  int32_t ScriptPosition = 0;  // offset where the next line starts
  std::string ScriptName;      // the extension is appended to it in place
  uint8_t ScriptMode = 0;      // 1 script mode, 0 keyboard mode
  std::string LineBuffer;      // the current line; a typed line keeps its CR
  std::string CommandWord;     // first word of the current line
  int16_t LineNumber = 0;      // lines fetched since the last rewind, in 16 bits
  // Ours, for our own messages: the current line's number in the file, and the next one's.
  int32_t fileLine = 0;
  int32_t nextFileLine = 1;
  int16_t LineHandled = 0;
  int16_t LineError = 0;  // 0 none, kObjectNameError or kFileOpenError
  uint8_t EndRequested = 0;
  std::vector<Label> Labels;  // in script order; LabelCount is its size
  uint16_t LastKey = kNoKey;  // key word taken by the tick handler
  int16_t TextRow = 1, TextColumn = 1;
  int16_t CardLevelA = 150, CardLevelB = 150;
  bool tickHookInstalled = false;
  std::string scriptPath;             // the loaded script's file, as messages name it
  int32_t lineStart = 0;              // the offset of the line being run
  std::string errorReport;            // each error report of the run and its location, for the window
  std::vector<uint8_t> ReserveBlock;  // taken at start-up and held; nothing uses it

  int32_t ScriptLength() const { return static_cast<int32_t>(ScriptBuffer.size()); }
  // The next line fetched is the one at `position`, line `lineInFile` of the file.
  void MoveTo(int32_t position, int32_t lineInFile) {
    ScriptPosition = position;
    nextFileLine = lineInFile;
  }
};

}  // namespace sirvane
