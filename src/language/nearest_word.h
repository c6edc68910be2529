// "Did you mean ...?": the known word nearest a misspelt one, by edit distance, case ignored.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sirvane {

// The edits (insert, delete or replace a character, swap two neighbours) that turn `a` into
// `b`, case of A-Z ignored.
size_t EditDistance(std::string_view a, std::string_view b);

// The candidate nearest `word` (the first of equals), when it is near enough to be a slip:
// none for a word of 1 or 2 characters, 1 edit for up to 4, 2 for longer ones, and never
// a known word; "" when there is none.
std::string_view NearestWord(std::string_view word, std::span<const std::string_view> candidates);

// " (did you mean 'NEAREST'?)", or "" when no candidate is near.
std::string DidYouMean(std::string_view word, std::span<const std::string_view> candidates);

}  // namespace sirvane
