// The paths through one script's lines: where jumps land, and the state each line is entered with.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checker/flow_state.h"

namespace sirvane {

// What one line did to the paths, as the checker read it. Label names are folded to lower case.
struct LineEdges {
  bool fallsThrough = true;
  bool anyTarget = false;          // a jump to a label given by an unknown value: any label, or the start
  std::vector<std::string> jumps;  // the labels the line may jump to, each a path from its end
};

// The state at the end of each line of a script, found again pass after pass until the paths
// into the labels bring what the pass before found (a loop takes a pass more). A label's line
// is entered from the line before, from every line that jumps to it and from every line after
// which a key bound to it may be pressed; a jump to a missing label goes to the start. A pass
// takes the jumps and the states of the lines after a label from the pass before.
class ScriptFlow {
 public:
  // `start`: the state the script begins in, with the bindings in force; `labels`: those its
  // lines define, folded.
  ScriptFlow(FlowState start, std::set<std::string> labels);

  void BeginPass();
  const FlowState& Start() const { return start_; }
  FlowState Entry(size_t line);  // lines count from 0, in file order
  // The state after a label's line: what it leaves (`exit`) merged with every path that jumps
  // to it (the label of a variable's value: any path).
  void AfterLabel(FlowState& exit, const std::optional<std::string>& label);
  void EndLine(size_t line, FlowState exit, LineEdges edges);
  // Whether the pass just ended holds for every path: no later pass would read a line otherwise.
  // Always after the pass that follows GiveUp.
  bool EndPass();
  // For loops that do not settle: the next pass enters every label and the start with nothing known.
  void GiveUp() { givenUp_ = true; }

 private:
  void IndexPaths();                                  // from the edges and states the lines have now
  FlowState StartIn() const;                          // every path that jumps to the start
  FlowState LabelIn(const std::string& label) const;  // every path that jumps or keys to the label
  FlowState MergeOf(const std::vector<size_t>& lines) const;

  FlowState start_;
  std::set<std::string> labels_;
  std::vector<FlowState> exits_;
  std::vector<LineEdges> edges_;
  // The lines each path comes from.
  std::map<std::string, std::vector<size_t>> jumpsTo_;  // by label
  std::vector<size_t> anyLabel_;                        // lines that jump to a label of unknown value
  std::vector<size_t> toStart_;                         // lines that jump to a missing label
  std::vector<size_t> keyed_;                           // lines after which a key may be bound
  // What this pass took in: at the start, and after each label's first line.
  std::optional<FlowState> startIn_;
  std::vector<std::pair<std::string, FlowState>> labelIns_;
  std::set<std::string> labelsSeen_;
  bool jumps_ = false;  // a line of the pass jumps, or a key may be bound after it
  bool givenUp_ = false;
};

}  // namespace sirvane
