// What the checker knows of a run at one line, and how two paths into a line merge.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "checker/song_length.h"
#include "language/variables.h"

namespace sirvane {

// Whether something holds on every path to a line, on none, or on some.
enum class Knowing : uint8_t { No, Yes, Maybe };

struct FlowState {
  bool reached = false;  // false: no path reaches the line (yet); a merge takes the other side
  // The variables whose value is the same on every path, and those values.
  NumericVariableSet known;
  uint32_t knownStrings = 0;  // a bit per letter, A is bit 0
  std::array<int16_t, 26> integers{};
  std::array<float, 26> singles{};
  std::array<double, 26> doubles{};
  std::array<std::string, 26> strings;
  std::optional<int16_t> lastTimePoint;  // the previous "waittimer" since the song started
  std::optional<SongLength> song;        // the song that plays from here on, when it is known
  std::string songName;
  std::optional<uint16_t> tempo = 96;     // the "set tempo" in force, when every path agrees
  std::optional<uint16_t> songTempo = 0;  // the "songtempo" in force, when every path agrees
  Knowing songLoaded = Knowing::Maybe;    // a song with a clock rate is in memory
  Knowing textFileOpen = Knowing::Maybe;
  uint16_t fewestBindings = 0;  // key bindings in force on every path, at least
  // The labels a key may be bound to here (on some path), folded to lower case; with
  // `anyBound`, also labels not known.
  std::set<std::string> boundLabels;
  bool anyBound = false;

  bool Knows(char letter, char suffix) const;  // suffix "$", "%", "!" or "#"
  void Forget(char letter, char suffix);
  void Learn(char letter, char suffix, const VariableTables& values);  // takes the variable's value
  void LoadInto(VariableTables& values) const;                         // the known values, where the readers see them
  void AddBinding(const std::optional<std::string>& label);            // nullopt: a label not known
  void ClearBindings();
  bool MayJumpTo(const std::string& label) const;  // a key bound here may go to the label
  bool operator==(const FlowState&) const;
};

FlowState ShowStartState();  // the start of a run: all variables zero, no song, no file, no binding
FlowState UnknownState();    // reached, and nothing known
// What both paths agree on; a path not reached leaves the other.
void MergeInto(FlowState& into, const FlowState& other);

}  // namespace sirvane
