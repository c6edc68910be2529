// "Did you mean": the edit distance, case ignored, and how near a suggestion must be.
#include "language/nearest_word.h"

#include <gtest/gtest.h>

#include <array>

namespace sirvane {
namespace {

// Checks the edit distance by itself, then the suggestion picked from a small word list and the
// phrase built around it.
TEST(NearestWord, EditDistanceIgnoresTheCaseOfLetters) {
  EXPECT_EQ(EditDistance("goto", "GOTO"), 0u);
  EXPECT_EQ(EditDistance("prnt", "print"), 1u);
  EXPECT_EQ(EditDistance("loadpxc", "loadpcx"), 1u);  // two neighbours swapped
  EXPECT_EQ(EditDistance("hepl", "help"), 1u);
  EXPECT_EQ(EditDistance("", "cls"), 3u);
}

TEST(NearestWord, SuggestsOnlyASlipAwayAndNeverTheWordItself) {
  // "PRINTZ" is one edit from both "print" and "prints", and the earlier entry wins. "x" is one
  // edit from "r" but gets no suggestion, as nothing of the word would remain. "print" is in the
  // list, so its neighbour "prints" is not offered.
  constexpr std::array<std::string_view, 5> kWords = {"print", "prints", "red", "lightblue", "r"};
  const struct {
    const char* word;
    std::string_view nearest;
  } cases[] = {
      {"prnt", "print"}, {"PRINTZ", "print"}, {"rde", "red"}, {"redd", "red"},    {"lightblu", "lightblue"},
      {"x", ""},         {"print", ""},       {"Print", ""},  {"lightgreen", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestWord(c.word, kWords), c.nearest) << c.word;
  EXPECT_EQ(DidYouMean("redd", kWords), " (did you mean 'red'?)");
  EXPECT_EQ(DidYouMean("blue", kWords), "");
}

}  // namespace
}  // namespace sirvane
