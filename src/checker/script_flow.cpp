#include "checker/script_flow.h"

#include <numeric>
#include <utility>

namespace sirvane {

ScriptFlow::ScriptFlow(FlowState start, std::set<std::string> labels, std::set<std::string> keptLabels)
    : start_(std::move(start)), labels_(std::move(labels)), kept_(std::move(keptLabels)) {}

void ScriptFlow::BeginPass() {
  changed_ = false;
  jumps_ = false;
  labelsSeen_.clear();
  jumpsTo_.clear();
  anyLabel_.clear();
  toStart_.clear();
  bound_ = kept_;
  for (size_t line = 0; line < edges_.size(); ++line) {
    const LineEdges& e = edges_[line];
    if (e.anyTarget) anyLabel_.push_back(line);
    bool missing = e.anyTarget;
    for (const std::string& label : e.jumps) {
      jumpsTo_[label].push_back(line);
      missing = missing || !labels_.contains(label);
    }
    if (missing) toStart_.push_back(line);
    bound_.insert(e.bound.begin(), e.bound.end());
  }
  boundToStart_ = false;
  for (const std::string& label : bound_) boundToStart_ = boundToStart_ || !labels_.contains(label);
}

FlowState ScriptFlow::Entry(size_t line) const {
  if (line == 0) {
    if (givenUp_) return Merge(start_, UnknownState());
    std::vector<size_t> from = toStart_;
    if (boundToStart_) {  // a bound key may be pressed after any line
      from.resize(exits_.size());
      std::iota(from.begin(), from.end(), size_t{0});
    }
    return Merge(start_, MergeOf(from));
  }
  if (line > exits_.size() || !edges_[line - 1].fallsThrough) return {};
  return exits_[line - 1];
}

FlowState ScriptFlow::AfterLabel(const FlowState& exit, const std::optional<std::string>& label) {
  if (!label || givenUp_) return Merge(exit, UnknownState());
  if (!labelsSeen_.insert(*label).second) return exit;  // jumps land after the first line of a name
  if (bound_.contains(*label)) {
    std::vector<size_t> every(exits_.size());
    std::iota(every.begin(), every.end(), size_t{0});
    return Merge(exit, MergeOf(every));
  }
  FlowState in = MergeOf(anyLabel_);
  if (const auto found = jumpsTo_.find(*label); found != jumpsTo_.end()) in = Merge(in, MergeOf(found->second));
  return Merge(exit, in);
}

void ScriptFlow::EndLine(size_t line, const FlowState& exit, LineEdges edges) {
  if (line >= exits_.size()) {
    exits_.resize(line + 1);
    edges_.resize(line + 1);
    changed_ = true;
  }
  jumps_ = jumps_ || edges.anyTarget || !edges.jumps.empty() || !edges.bound.empty();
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

}  // namespace sirvane
