/*
 * Keeps what is certain about a script's variables, song, tempo and key bindings at one point, and
 * merges two such states where paths meet. A variable's value counts only while its bit in the
 * mask is set: Learn stores the value and sets the bit, Forget clears just the bit, so old values
 * stay in the arrays and comparisons have to mask them out. Merging drops what the paths disagree
 * on, but unites the labels a key may jump to, because one path is enough to make such a jump
 * possible.
 */
#include "checker/flow_state.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#include "language/keywords.h"
#include "menus/menu_state.h"

namespace sirvane {

namespace {

// The letter must be A to Z in either case; another character gives a shift or an index outside
// the 26 variables.
uint32_t Bit(char letter) { return 1u << (FoldAsciiUpper(letter) - 'A'); }
size_t Index(char letter) { return static_cast<size_t>(FoldAsciiUpper(letter) - 'A'); }

// The bits of `mask` whose values agree in `a` and `b` (compared bit for bit, so NaN agrees).
template <typename T>
uint32_t Agreeing(uint32_t mask, const std::array<T, 26>& a, const std::array<T, 26>& b) {
  for (size_t i = 0; i < 26; ++i) {
    // With ==, a state that holds a NaN would not equal its own copy, and 0.0 would pass for -0.0.
    if constexpr (std::is_floating_point_v<T>) {
      using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
      if (std::bit_cast<Bits>(a[i]) != std::bit_cast<Bits>(b[i])) mask &= ~(1u << i);
    } else if (a[i] != b[i]) {
      mask &= ~(1u << i);
    }
  }
  return mask;
}

Knowing Either(Knowing a, Knowing b) { return a == b ? a : Knowing::Maybe; }

}  // namespace

bool FlowState::Knows(char letter, char suffix) const {
  const uint32_t bit = Bit(letter);
  if (suffix == '$') return (knownStrings & bit) != 0;
  return (known.Of(suffix) & bit) != 0;
}

void FlowState::Forget(char letter, char suffix) {
  if (suffix == '$') {
    knownStrings &= ~Bit(letter);
  } else {
    known.Of(suffix) &= ~Bit(letter);
  }
}

void FlowState::Learn(char letter, char suffix, const VariableTables& values) {
  const size_t i = Index(letter);
  switch (suffix) {
    case '$':
      strings[i] = values.StringVariables[i];
      knownStrings |= Bit(letter);
      return;
    case '%': integers[i] = values.IntegerVariables[i]; break;
    case '#': doubles[i] = values.DoubleVariables[i]; break;
    default: singles[i] = values.SingleVariables[i]; break;
  }
  known.Of(suffix) |= Bit(letter);
}

void FlowState::LoadInto(VariableTables& values) const {
  // Variables that are not known keep what `values` already held.
  for (size_t i = 0; i < 26; ++i) {
    const uint32_t bit = 1u << i;
    if (known.integers & bit) values.IntegerVariables[i] = integers[i];
    if (known.singles & bit) values.SingleVariables[i] = singles[i];
    if (known.doubles & bit) values.DoubleVariables[i] = doubles[i];
    if (knownStrings & bit) values.StringVariables[i] = strings[i];
  }
}

void FlowState::AddBinding(const std::optional<std::string>& label) {
  // The count stops at the number of slots, however many bindings follow.
  fewestBindings = static_cast<uint16_t>(std::min<size_t>(fewestBindings + 1u, kKeyBindingSlots));
  if (label) {
    boundLabels.insert(*label);
  } else {
    anyBound = true;
  }
}

void FlowState::ClearBindings() {
  fewestBindings = 0;
  boundLabels.clear();
  anyBound = false;
}

bool FlowState::MayJumpTo(const std::string& label) const {
  return reached && (anyBound || boundLabels.contains(label));
}

bool FlowState::operator==(const FlowState& other) const {
  const FlowState& o = other;
  if (reached != o.reached) return false;
  // Two unreached states are equal whatever their other fields hold.
  if (!reached) return true;
  const bool sameKnown = known.integers == o.known.integers && known.singles == o.known.singles &&
                         known.doubles == o.known.doubles && knownStrings == o.knownStrings;
  if (!sameKnown) return false;
  for (size_t i = 0; i < 26; ++i) {
    if ((knownStrings >> i & 1) && strings[i] != o.strings[i]) return false;
  }
  // Agreeing starts from the known bits and must hand them all back. With A and C known (binary
  // 101) and different values of A it returns 100, so the states differ.
  return Agreeing(known.integers, integers, o.integers) == known.integers &&
         Agreeing(known.singles, singles, o.singles) == known.singles &&
         Agreeing(known.doubles, doubles, o.doubles) == known.doubles && lastTimePoint == o.lastTimePoint &&
         song == o.song && songName == o.songName && tempo == o.tempo && songTempo == o.songTempo &&
         songLoaded == o.songLoaded && textFileOpen == o.textFileOpen && fewestBindings == o.fewestBindings &&
         boundLabels == o.boundLabels && anyBound == o.anyBound;
}

FlowState ShowStartState() {
  FlowState start = UnknownState();
  start.known = {~0u >> 6, ~0u >> 6, ~0u >> 6};  // all 26 letters: every variable is zero at start
  start.knownStrings = ~0u >> 6;
  start.songLoaded = Knowing::No;
  start.textFileOpen = Knowing::No;
  return start;
}

FlowState UnknownState() {
  FlowState state;
  state.reached = true;
  return state;
}

void MergeInto(FlowState& m, const FlowState& b) {
  if (!b.reached) return;
  if (!m.reached) {
    // The first path to arrive is taken whole; merging it field by field with an unreached state
    // would throw away what it knows.
    m = b;
    return;
  }
  m.known.integers = Agreeing(m.known.integers & b.known.integers, m.integers, b.integers);
  m.known.singles = Agreeing(m.known.singles & b.known.singles, m.singles, b.singles);
  m.known.doubles = Agreeing(m.known.doubles & b.known.doubles, m.doubles, b.doubles);
  // The masks are intersected first, so strings are compared only where both sides know them.
  m.knownStrings &= b.knownStrings;
  for (size_t i = 0; i < 26; ++i) {
    if ((m.knownStrings >> i & 1) && m.strings[i] != b.strings[i]) m.knownStrings &= ~(1u << i);
  }
  if (m.lastTimePoint != b.lastTimePoint) m.lastTimePoint.reset();
  if (m.tempo != b.tempo) m.tempo.reset();
  if (m.songTempo != b.songTempo) m.songTempo.reset();
  // This must follow the merge of the tempo, whose result it tests: paths with the same song but
  // tempos 96 and 120 lose the tempo above and then the song too.
  if (m.song != b.song || m.songName != b.songName || !m.tempo) m.song.reset();
  m.songLoaded = Either(m.songLoaded, b.songLoaded);
  m.textFileOpen = Either(m.textFileOpen, b.textFileOpen);
  // With 2 bindings on one path and 5 on the other, only 2 are certain.
  m.fewestBindings = std::min(m.fewestBindings, b.fewestBindings);
  m.boundLabels.insert(b.boundLabels.begin(), b.boundLabels.end());
  m.anyBound = m.anyBound || b.anyBound;
}

}  // namespace sirvane
