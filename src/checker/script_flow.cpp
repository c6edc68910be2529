#include "checker/script_flow.h"

#include <algorithm>
#include <utility>

namespace sirvane {

namespace {

bool Names(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ScriptFlow::ScriptFlow(FlowState start, std::set<std::string> labels, std::set<std::string> keptLabels)
    : start_(std::move(start)), labels_(std::move(labels)), kept_(std::move(keptLabels)) {}

void ScriptFlow::BeginPass() {
  changed_ = false;
  jumps_ = false;
  labelsSeen_.clear();
}

FlowState ScriptFlow::Entry(size_t line) const {
  if (line == 0) return Merge(start_, JumpsToStart());
  if (line > exits_.size() || !edges_[line - 1].fallsThrough) return {};
  return exits_[line - 1];
}

FlowState ScriptFlow::AfterLabel(const FlowState& exit, const std::optional<std::string>& label) {
  if (!label) return Merge(exit, UnknownState());
  if (!labelsSeen_.insert(*label).second) return exit;  // jumps land after the first line of the name
  return Merge(exit, JumpsTo(*label));
}

void ScriptFlow::EndLine(size_t line, const FlowState& exit, LineEdges edges) {
  if (line >= exits_.size()) {
    exits_.resize(line + 1);
    edges_.resize(line + 1);
    changed_ = true;
  }
  if (!(exits_[line] == exit)) changed_ = true;
  jumps_ = jumps_ || edges.anyTarget || !edges.jumps.empty() || !edges.bound.empty();
  exits_[line] = exit;
  edges_[line] = std::move(edges);
}

FlowState ScriptFlow::JumpsTo(const std::string& label) const {
  const bool bound = kept_.contains(label) || std::any_of(edges_.begin(), edges_.end(),
                                                          [&](const LineEdges& e) { return Names(e.bound, label); });
  if (bound) return AllExits();  // a bound key may be pressed after any line
  FlowState in;
  for (size_t j = 0; j < exits_.size(); ++j) {
    if (edges_[j].anyTarget || Names(edges_[j].jumps, label)) in = Merge(in, exits_[j]);
  }
  return givenUp_ && in.reached ? UnknownState() : in;
}

FlowState ScriptFlow::JumpsToStart() const {
  const auto missing = [this](const std::string& label) { return !labels_.contains(label); };
  const bool boundMissing = std::any_of(kept_.begin(), kept_.end(), missing) ||
                            std::any_of(edges_.begin(), edges_.end(), [&](const LineEdges& e) {
                              return std::any_of(e.bound.begin(), e.bound.end(), missing);
                            });
  if (boundMissing) return AllExits();  // a bound key may be pressed after any line
  FlowState in;
  for (size_t j = 0; j < exits_.size(); ++j) {
    const LineEdges& e = edges_[j];
    if (e.anyTarget || std::any_of(e.jumps.begin(), e.jumps.end(), missing)) in = Merge(in, exits_[j]);
  }
  return givenUp_ && in.reached ? UnknownState() : in;
}

FlowState ScriptFlow::AllExits() const {
  if (givenUp_) return UnknownState();
  FlowState in;
  for (const FlowState& exit : exits_) in = Merge(in, exit);
  return in;
}

}  // namespace sirvane
