// The paths through one script's lines: where jumps land, and the state each line is entered with.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "checker/flow_state.h"

namespace sirvane {

// What one line did to the paths, as the checker read it. Label names are folded to lower case.
struct LineEdges {
  bool fallsThrough = true;
  bool anyTarget = false;          // a jump to a label given by an unknown value: any label, or the start
  std::vector<std::string> jumps;  // the labels the line may jump to, each a path from its end

  bool operator==(const LineEdges&) const = default;
};

// The state at the end of each line of a script, found again pass after pass until no line's
// state changes (a loop takes a pass or two more). A label's line is entered from the line
// before, from every line that jumps to it and from every line after which a key bound to it
// may be pressed; a jump to a missing label goes to the start. The jumps of a pass are those
// the pass before found: the pass that changes nothing has found the same.
class ScriptFlow {
 public:
  // `start`: the state the script begins in, with the bindings in force; `labels`: those its
  // lines define, folded.
  ScriptFlow(FlowState start, std::set<std::string> labels);

  void BeginPass();
  FlowState Entry(size_t line) const;  // lines count from 0, in file order
  // The state after a label's line: what it leaves merged with every path that jumps to it
  // (the label of a variable's value: any path).
  FlowState AfterLabel(const FlowState& exit, const std::optional<std::string>& label);
  void EndLine(size_t line, const FlowState& exit, LineEdges edges);
  // Whether the pass just ended changed nothing: its findings hold for every path. Also after
  // the pass that follows GiveUp.
  bool Settled() const { return givenUp_ || !changed_ || !jumps_; }
  // For loops that do not settle: the next pass enters every label and the start with nothing known.
  void GiveUp() { givenUp_ = true; }

 private:
  FlowState MergeOf(const std::vector<size_t>& lines) const;
  FlowState KeysTo(const std::string& label) const;  // every line after which a bound key goes there
  FlowState KeysToStart() const;                     // ... or to a label that is not there

  FlowState start_;
  std::set<std::string> labels_;
  std::vector<FlowState> exits_;
  std::vector<LineEdges> edges_;
  // Found from the edges at the start of a pass: the lines each path comes from.
  std::map<std::string, std::vector<size_t>> jumpsTo_;  // by label
  std::vector<size_t> anyLabel_;                        // lines that jump to a label of unknown value
  std::vector<size_t> toStart_;                         // lines that jump to a missing label
  std::vector<size_t> keyed_;                           // lines after which a key may be bound
  std::set<std::string> labelsSeen_;                    // in this pass: a jump lands after the first line of a name
  bool changed_ = false;
  bool jumps_ = false;  // a line of the pass jumps, or a key may be bound after it
  bool givenUp_ = false;
};

}  // namespace sirvane
