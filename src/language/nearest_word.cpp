/*
 * Finds a likely intended word for a misspelt one and words it as a hint. EditDistance fills a
 * table of prefix distances, NearestWord keeps the closest candidate within a limit set by the
 * word's length, and DidYouMean turns an empty result into no hint.
 */
#include "language/nearest_word.h"

#include <algorithm>
#include <vector>

#include "language/keywords.h"

namespace sirvane {

size_t EditDistance(std::string_view a, std::string_view b) {
  const auto same = [&](size_t i, size_t j) { return FoldAsciiLower(a[i]) == FoldAsciiLower(b[j]); };
  // d[i][j] is the distance between the first i characters of `a` and the first j of `b`.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      // Two swapped neighbours cost one edit: "ab" to "ba" takes d[0][0] + 1 = 1, not 2.
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::string_view NearestWord(std::string_view word, std::span<const std::string_view> candidates) {
  const size_t allowed = word.size() <= 2 ? 0 : word.size() <= 4 ? 1 : 2;
  std::string_view best;
  // Starting one above the limit lets the strict comparison below both enforce it and keep the
  // first of equals.
  size_t bestDistance = allowed + 1;
  for (std::string_view candidate : candidates) {
    const size_t distance = EditDistance(word, candidate);
    if (distance == 0) return {};  // the word is known
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::string DidYouMean(std::string_view word, std::span<const std::string_view> candidates) {
  const std::string_view nearest = NearestWord(word, candidates);
  return nearest.empty() ? std::string() : " (did you mean '" + std::string(nearest) + "'?)";
}

}  // namespace sirvane
