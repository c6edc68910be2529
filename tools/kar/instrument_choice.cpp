/*
 * Ranks patches by note count, gives the free records to the top of that ranking, then points the
 * remaining patches at records already given.
 */
#include "kar/instrument_choice.h"

#include <algorithm>

namespace sirvane::tools {

namespace {

// Programs 24 to 31 give 3; -1 lies outside the melodic families 0 to 15, so drums match only
// drums.
int FamilyOf(int patch) { return patch >= kFirstDrumPatch ? -1 : patch / 8; }

}  // namespace

const GmPatch& PatchOf(int patch, const GmBank& bank) {
  return patch >= kFirstDrumPatch ? bank.percussion[static_cast<size_t>(patch - kFirstDrumPatch)]
                                  : bank.melodic[static_cast<size_t>(patch)];
}

InstrumentChoice ChooseInstruments(const std::vector<Instrument>& fixed, const std::map<int, int>& notesByPatch,
                                   const GmBank& bank) {
  InstrumentChoice choice;
  choice.records = fixed;
  std::vector<std::pair<int, int>> ranked(notesByPatch.begin(), notesByPatch.end());  // (patch, notes)
  // The map yields ascending patch numbers and the stable sort keeps them among equal counts, so
  // ties go to the lower number.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<int> kept;  // most used first
  for (const auto& [patch, notes] : ranked) {
    if (choice.records.size() >= static_cast<size_t>(kMaxInstruments)) break;
    // After 3 fixed records, the top patch becomes program 3.
    choice.programOfPatch[patch] = static_cast<int>(choice.records.size());
    const GmPatch& gm = PatchOf(patch, bank);
    choice.records.push_back({gm.name, gm.registers});
    kept.push_back(patch);
  }
  for (const auto& entry : ranked) {
    const int patch = entry.first;
    if (choice.programOfPatch.count(patch) != 0) continue;
    const auto sameFamily =
        std::find_if(kept.begin(), kept.end(), [&](int k) { return FamilyOf(k) == FamilyOf(patch); });
    // `kept.front()` needs at least one record left free by `fixed`.
    choice.programOfPatch[patch] = choice.programOfPatch[sameFamily != kept.end() ? *sameFamily : kept.front()];
    ++choice.merged;
  }
  return choice;
}

}  // namespace sirvane::tools
