// One script line checked against its row of the command table, read with the real readers.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checker/diagnostics.h"
#include "checker/file_warnings.h"
#include "checker/flow_state.h"
#include "checker/pitfalls.h"
#include "checker/song_length.h"
#include "language/command_row.h"
#include "language/variables.h"

namespace sirvane {

struct Runtime;

// A key binding made by "onkey": it stays through "selectf", so the label must be in every
// script chosen while it is in force.
struct KeyBindingFact {
  std::string key, label;
  Diagnostic onkey;  // the "onkey" line, at the label's column
};

// A script chosen through "selectf", with the bindings in force when it was chosen.
struct ChosenScript {
  std::string name;
  std::vector<KeyBindingFact> bindings;
};

// What the lines of one script share while they are checked in file order.
struct ScriptFacts {
  std::vector<std::string> scripts;          // named by "run", "quit" and "selectf" entries, each there
  std::vector<std::filesystem::path> files;  // every file of the show the lines name, each there
  bool dialogFontChecked = false;            // a "select" or "selectf" dialog looked for its font
  std::vector<KeyBindingFact> bindings;      // in force: made here, or kept from the script that chose this one
  std::vector<ChosenScript> chosen;          // reached through "selectf" (also in `scripts`)
  // What every path to the line being checked agrees on: the values of variables, the song,
  // the time points, the text file, the key bindings. Set before each line by the script's flow.
  FlowState flow;
};

// The songs measured for the whole show, by file and "songtempo" setting.
using SongCache = std::map<std::pair<std::string, uint16_t>, std::optional<SongLength>>;

class LineChecker {
 public:
  // `rt` holds the fetched line (LineBuffer, CommandWord, the cursor after the word) and the
  // script's labels; its standard error is `evaluatorMessages`.
  LineChecker(Runtime& rt, std::ostringstream& evaluatorMessages, ScriptFacts& facts, SongCache& songs,
              std::vector<Diagnostic>& out);

  void Check();
  // After Check: whether the next line runs after this one, and whether a jump may land after it.
  bool FallsThrough() const { return fallsThrough_; }
  bool DefinesLabel() const { return definesLabel_; }
  const std::optional<std::string>& DefinedLabel() const { return definedLabel_; }  // nullopt: a variable's
  const std::vector<std::string>& TargetedLabels() const { return targets_; }       // named by the line
  bool TargetsAnyLabel() const { return anyTarget_; }                               // a target given by a variable
  bool MayStopTheScript() const { return errors_ > valueFailures_; }  // an error, not a value the run reports

 private:
  struct Text {
    bool literal = false;  // a quoted text, not a variable's value (nor nothing at all)
    bool known = false;    // a quoted text, or a variable whose value every path agrees on
    std::string value;
    int column = 0;
  };

  void CheckEffect(const CommandRow& row);  // what the line does beyond its arguments
  void CheckArguments(const ArgumentList& arguments);
  void Visit(const Argument& argument, int32_t start, int32_t end);
  void FollowValue(const Argument& argument, int column);  // what a number read sets for the lines after it
  Text CheckText(const Argument& argument, int32_t start, int32_t end);
  void CheckPrintedText(const Argument& argument, const Text& text);
  void CheckColour(const Text& colour);
  void CheckLabel(const Argument& argument, const Text& label);
  void CheckLabelIsDefined(const Text& label);
  void TargetLabel(const Text& label);
  void CheckFile(const Argument& argument, const Text& file);
  void CheckPicture(const std::string& name, int column);
  void CheckPendingPicture();
  void CheckSong(const std::string& name, int column);
  void CueSong(const std::string& name, int column);
  void CheckMenuEntry(const Argument& argument, int32_t start, int32_t end);
  void CheckKeyName(const Text& key);
  void CheckDialogName(const Text& dialog);
  void CheckDialogOrLabel(const Text& name);
  void NeedDialogFont(int column);
  void CheckExpression(const Argument& argument, int column);
  void CheckInteger(const Argument& argument, int32_t start, int column);
  void CheckVariableName(const Argument& argument, int32_t start, int column);
  void CheckNumberWord(int32_t start, int column);
  void FollowAssignment(char letter, char suffix);  // what the checker's variables know after it
  void CheckShapeName(int32_t start, int32_t end, int column);
  void CheckSetKey(int32_t start, int column);
  void CheckTimePoint(int column);
  void StartSong(const std::string& name);
  // What the line does to the state of the run that the lines after it see (line_flow.cpp).
  void FollowTextVariable(Text& text, int32_t start, int32_t end);  // a variable's value, when known
  void FollowFileLine(const std::string& name, int column);         // "readfile"
  bool FollowBinding(const Text& label);  // "onkey" with a target: false when no path has room for it
  bool NoSongLoaded(int column);          // "waittimer" before any song: the run's warning

  int32_t NextNonBlank(int32_t at) const;  // the position after the blanks from `at`
  int ColumnAt(int32_t cursor) const;      // of the argument from `cursor`, in the file's line
  void Report(Severity severity, int column, std::string message);
  void Tell(const std::vector<Pitfall>& pitfalls);  // as warnings
  void Fail(int column, std::string message);       // an error that leaves the rest of the line unread
  // Or reports why not, after `condition` ("if entry 2 is chosen: ", or "").
  bool FileIsThere(const std::string& kind, const std::string& name, int column, Severity severity,
                   const std::string& condition = "");
  void LeadsToScript(const std::string& name, int column, const std::string& condition = "");
  std::string AnswerCondition();
  std::vector<std::string_view> LabelNames() const;  // of the script, for "did you mean"
  std::string FileHint(const std::string& name)
      const;  // "did you mean" for a missing file  // "if 'f1' is pressed: ", "if the first answer is chosen: "

  Runtime& rt_;
  std::ostringstream& evaluatorMessages_;
  ScriptFacts& facts_;
  SongCache& songs_;
  std::vector<Diagnostic>& out_;
  Diagnostic where_;  // the line's file, number and text
  int leadingSpaces_ = 0;
  bool readFailed_ = false;  // a reader failed (or the line reads no further): the rest is not checked
  int menuEntries_ = 0;
  int answers_ = 0;       // answer labels read on the line
  std::string boundKey_;  // the key name of an "onkey" line, when it names a key
  bool fallsThrough_ = true;
  int errors_ = 0, valueFailures_ = 0;
  bool definesLabel_ = false;
  std::optional<std::string> definedLabel_;
  std::vector<std::string> targets_;
  bool anyTarget_ = false;
  bool jumpsNowhere_ = false;  // a jump on the last line: the script ends instead
  std::string numberWord_;     // the word a "!" or "#" assignment read
  struct PendingPicture {
    std::string kind, name;
    int column = 0, modeColumn = 0;
  };
  std::optional<PendingPicture> picture_;  // a picture named, checked once its mode is read
  std::optional<int16_t> pictureMode_;
  bool expressionFailed_ = false;
  LinePitfalls pitfalls_;
  std::optional<std::string> knownText_;  // the last text read, when known: a string assignment keeps it
  bool binding_ = false;                  // an "onkey" line that binds a key (not "clear")
  std::string keyText_;                   // the key name it binds, as written
};

}  // namespace sirvane
