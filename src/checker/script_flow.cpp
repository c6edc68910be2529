#include "checker/script_flow.h"

#include <algorithm>
#include <utility>

namespace sirvane {

ScriptFlow::ScriptFlow(FlowState start, std::set<std::string> labels)
    : start_(std::move(start)), labels_(std::move(labels)) {}

void ScriptFlow::BeginPass() {
  changed_ = false;
  jumps_ = false;
  labelsSeen_.clear();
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

FlowState ScriptFlow::Entry(size_t line) const {
  if (line == 0) {
    if (givenUp_) return Merge(start_, UnknownState());
    return Merge(start_, Merge(MergeOf(toStart_), KeysToStart()));
  }
  if (line > exits_.size() || !edges_[line - 1].fallsThrough) return {};
  return exits_[line - 1];
}

FlowState ScriptFlow::AfterLabel(const FlowState& exit, const std::optional<std::string>& label) {
  if (!label || givenUp_) return Merge(exit, UnknownState());
  if (!labelsSeen_.insert(*label).second) return exit;  // jumps land after the first line of a name
  FlowState in = Merge(MergeOf(anyLabel_), KeysTo(*label));
  if (const auto found = jumpsTo_.find(*label); found != jumpsTo_.end()) in = Merge(in, MergeOf(found->second));
  return Merge(exit, in);
}

void ScriptFlow::EndLine(size_t line, const FlowState& exit, LineEdges edges) {
  if (line >= exits_.size()) {
    exits_.resize(line + 1);
    edges_.resize(line + 1);
    changed_ = true;
  }
  jumps_ = jumps_ || edges.anyTarget || !edges.jumps.empty() || exit.anyBound || !exit.boundLabels.empty();
  if (!(exits_[line] == exit) || !(edges_[line] == edges)) changed_ = true;
  exits_[line] = exit;
  edges_[line] = std::move(edges);
}

FlowState ScriptFlow::MergeOf(const std::vector<size_t>& lines) const {
  FlowState in;
  for (const size_t line : lines) {
    if (line < exits_.size()) in = Merge(in, exits_[line]);
  }
  return in;
}

FlowState ScriptFlow::KeysTo(const std::string& label) const {
  FlowState in;
  for (const size_t line : keyed_) {
    if (exits_[line].MayJumpTo(label)) in = Merge(in, exits_[line]);
  }
  return in;
}

FlowState ScriptFlow::KeysToStart() const {
  FlowState in;
  for (const size_t line : keyed_) {
    const FlowState& exit = exits_[line];
    const bool missing = std::any_of(exit.boundLabels.begin(), exit.boundLabels.end(),
                                     [this](const std::string& label) { return !labels_.contains(label); });
    if (exit.reached && (exit.anyBound || missing)) in = Merge(in, exit);
  }
  return in;
}

}  // namespace sirvane
