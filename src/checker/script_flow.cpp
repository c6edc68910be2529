/*
 * Works out line-entry states by repeated passes over stored exit states and edges. A pass runs
 * BeginPass, then for lines in file order Entry, AfterLabel where a label is defined, and EndLine;
 * EndPass then says whether another pass is needed. Exits and edges survive between passes and are
 * overwritten in place, so a backward jump brings the state left by the pass before.
 */
#include "checker/script_flow.h"

#include <algorithm>
#include <utility>

namespace sirvane {

ScriptFlow::ScriptFlow(FlowState start, std::set<std::string> labels)
    : start_(std::move(start)), labels_(std::move(labels)) {}

void ScriptFlow::BeginPass() {
  jumps_ = false;
  labelsSeen_.clear();
  startIn_.reset();
  labelIns_.clear();
  IndexPaths();
}

void ScriptFlow::IndexPaths() {
  jumpsTo_.clear();
  anyLabel_.clear();
  toStart_.clear();
  keyed_.clear();
  for (size_t line = 0; line < edges_.size(); ++line) {
    if (exits_[line].anyBound || !exits_[line].boundLabels.empty()) keyed_.push_back(line);
    const LineEdges& e = edges_[line];
    if (e.anyTarget) anyLabel_.push_back(line);
    bool missing = e.anyTarget;
    for (const std::string& label : e.jumps) {
      jumpsTo_[label].push_back(line);
      missing = missing || !labels_.contains(label);
    }
    if (missing) toStart_.push_back(line);
  }
}

FlowState ScriptFlow::Entry(size_t line) {
  if (line == 0) {
    FlowState in = start_;
    if (givenUp_) {
      MergeInto(in, UnknownState());
    } else {
      // Kept so that EndPass can compare it with the paths found after the last line.
      startIn_ = StartIn();
      MergeInto(in, *startIn_);
    }
    return in;
  }
  // Reads the exit of the line before, so EndLine must already have stored that line in this pass.
  if (line > exits_.size() || !edges_[line - 1].fallsThrough) return {};
  return exits_[line - 1];
}

void ScriptFlow::AfterLabel(FlowState& exit, const std::optional<std::string>& label) {
  if (!label || givenUp_) {
    MergeInto(exit, UnknownState());
    return;
  }
  if (!labelsSeen_.insert(*label).second) return;  // jumps land after the first line of a name
  labelIns_.emplace_back(*label, LabelIn(*label));
  MergeInto(exit, labelIns_.back().second);
}

void ScriptFlow::EndLine(size_t line, FlowState exit, LineEdges edges) {
  if (line >= exits_.size()) {
    exits_.resize(line + 1);
    edges_.resize(line + 1);
  }
  // Must come before the moves below, which empty `exit` and `edges`.
  jumps_ = jumps_ || edges.anyTarget || !edges.jumps.empty() || exit.anyBound || !exit.boundLabels.empty();
  exits_[line] = std::move(exit);
  edges_[line] = std::move(edges);
}

// The pass has settled when every path into the start and into each label, found again from
// what the pass left, brings what the pass took: the next pass would read every line alike.
bool ScriptFlow::EndPass() {
  // Without jumps or bound keys, states flow only downwards, so one pass is enough.
  if (givenUp_ || !jumps_) return true;
  // Edges may have changed during the pass, so the index made by BeginPass is stale here.
  IndexPaths();
  if (startIn_ && !(StartIn() == *startIn_)) return false;
  return std::all_of(labelIns_.begin(), labelIns_.end(),
                     [this](const auto& labelIn) { return LabelIn(labelIn.first) == labelIn.second; });
}

FlowState ScriptFlow::StartIn() const {
  FlowState in = MergeOf(toStart_);
  for (const size_t line : keyed_) {
    const FlowState& exit = exits_[line];
    const bool missing = std::any_of(exit.boundLabels.begin(), exit.boundLabels.end(),
                                     [this](const std::string& label) { return !labels_.contains(label); });
    if (exit.reached && (exit.anyBound || missing)) MergeInto(in, exit);
  }
  return in;
}

FlowState ScriptFlow::LabelIn(const std::string& label) const {
  FlowState in = MergeOf(anyLabel_);
  for (const size_t line : keyed_) {
    if (exits_[line].MayJumpTo(label)) MergeInto(in, exits_[line]);
  }
  if (const auto found = jumpsTo_.find(label); found != jumpsTo_.end()) MergeInto(in, MergeOf(found->second));
  return in;
}

FlowState ScriptFlow::MergeOf(const std::vector<size_t>& lines) const {
  FlowState in;
  for (const size_t line : lines) {
    if (line < exits_.size()) MergeInto(in, exits_[line]);
  }
  return in;
}

}  // namespace sirvane
