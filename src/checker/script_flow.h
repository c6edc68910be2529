// The paths through one script's lines: where jumps land, and the state each line is entered with.
#pragma once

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
  std::vector<std::string> bound;  // labels bound to keys: a path from the end of every line
};

// The state at the end of each line of a script, found again pass after pass until no line's
// state changes (a loop takes a pass or two more). A label's line is entered from the line
// before and from every line that jumps to it; a jump to a missing label goes to the start.
class ScriptFlow {
 public:
  // `start`: the state the script begins in; `labels`: those its lines define; `keptLabels`:
  // those of the key bindings kept from the script that chose this one through "selectf".
  ScriptFlow(FlowState start, std::set<std::string> labels, std::set<std::string> keptLabels);

  void BeginPass();
  FlowState Entry(size_t line) const;  // lines count from 0, in file order
  // The state after a label's line: what it leaves merged with every path that jumps to it
  // (the label of a variable's value: any path).
  FlowState AfterLabel(const FlowState& exit, const std::optional<std::string>& label);
  void EndLine(size_t line, const FlowState& exit, LineEdges edges);
  // Whether the pass just ended changed no line's state: its findings hold for every path.
  bool Settled() const { return !changed_ || (!jumps_ && kept_.empty()); }  // no jump: one pass is all
  // From now on labels and the start are entered with nothing known, for loops that do not settle.
  void GiveUp() { givenUp_ = true; }

 private:
  FlowState JumpsTo(const std::string& label) const;  // every path that jumps to the label
  FlowState JumpsToStart() const;
  FlowState AllExits() const;

  FlowState start_;
  std::set<std::string> labels_, kept_;
  std::vector<FlowState> exits_;
  std::vector<LineEdges> edges_;
  std::set<std::string> labelsSeen_;  // in this pass: a jump lands after the first line of a name
  bool changed_ = false;
  bool jumps_ = false;  // a line of the pass jumps or binds a key
  bool givenUp_ = false;
};

}  // namespace sirvane
