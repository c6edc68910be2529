/*
 * Makes a font file holding the characters a set of texts needs, and turns text into its glyph
 * numbers and back. The constructor gathers the characters, asks the TrueType font which it lacks,
 * numbers the rest and renders them. The table glyphs_ then serves both ways: Encode searches it
 * for a character, Decode indexes it by number. Without a font of its own, the class uses the
 * print family's encoding instead.
 */
#include "kar/show_letters.h"

#include <algorithm>
#include <map>

#include "common/utf8_text.h"
#include "font/font_art.h"
#include "font/truetype_font.h"
#include "kar/song_words.h"

namespace sirvane::tools {

namespace {

constexpr uint32_t kApostrophe = 0x2019;
constexpr uint8_t kBlank = 32;

bool IsApostrophe(uint32_t point) {
  return point == '\'' || point == 0x2018 || point == kApostrophe || point == 0x201A || point == 0x2032;
}

// Marks the print family draws in a near form of their own ('"', '-', "...").
bool HasNearPrintForm(uint32_t point) {
  return point == 0x201C || point == 0x201D || point == 0x201E || point == 0xAB || point == 0xBB || point == 0x2013 ||
         point == 0x2014 || point == 0x2010 || point == 0x2026;
}

// The characters that may stand for `point`, best first; the print family's form comes last.
std::vector<uint32_t> Candidates(uint32_t point) {
  if (IsApostrophe(point)) return {kApostrophe, '\''};
  std::vector<uint32_t> candidates{point};
  if (point < 0x7F) return candidates;
  // A print form can be several characters, as with the ellipsis. They are not alternatives:
  // callers take all that follow the first, in order, to spell the form.
  for (const uint32_t c : CodePoints(PrintableText(Utf8(point)))) candidates.push_back(c);
  return candidates;
}

// Glyph numbers for the characters: the blank at 32 and the other printable ASCII characters at
// their own codes, the rest on the free numbers, those below 32 and above 126 first.
std::map<uint32_t, uint8_t> Numbered(const std::vector<uint32_t>& characters) {
  std::map<uint32_t, uint8_t> numbers{{' ', kBlank}};
  for (const uint32_t c : characters) {
    if (c > ' ' && c < 0x7F) numbers[c] = static_cast<uint8_t>(c);
  }
  std::vector<bool> taken(kMaxGlyphs, false);
  for (const auto& [c, n] : numbers) taken[n] = true;
  std::vector<uint8_t> free;
  // Number 0 is never given out, so it stays an unused entry in glyphs_.
  for (int n = 1; n < kMaxGlyphs; ++n) {
    if (n < ' ' || n >= 0x7F) free.push_back(static_cast<uint8_t>(n));
  }
  for (int n = ' ' + 1; n < 0x7F; ++n) {
    if (!taken[static_cast<size_t>(n)]) free.push_back(static_cast<uint8_t>(n));
  }
  size_t next = 0;
  for (const uint32_t c : characters) {
    // Once the numbers run out, later characters get none and Encode reports them as undrawn.
    // Printable ASCII was numbered first and cannot be crowded out.
    if (numbers.count(c) || next == free.size()) continue;
    numbers[c] = free[next++];
  }
  return numbers;
}

}  // namespace

// True when no text needs a font of its own. Any apostrophe, straight or curly, makes it false, as
// does a control character, '~' or an accented letter; an empty list gives true.
bool PrintFontDrawsAll(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    for (const uint32_t point : CodePoints(text)) {
      if ((point < 32 || point > 125 || point == '\'') && !HasNearPrintForm(point)) return false;
    }
  }
  return true;
}

std::vector<std::filesystem::path> DefaultLetterFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};
}

ShowLetters::ShowLetters(const std::vector<uint8_t>& trueType, int size, const std::vector<std::string>& texts) {
  // Every character a letter may be drawn as, in order of first use; then those the font has.
  std::vector<uint32_t> wanted;
  for (const std::string& text : texts) {
    for (const uint32_t point : CodePoints(text)) {
      for (const uint32_t c : Candidates(point)) {
        if (std::find(wanted.begin(), wanted.end(), c) == wanted.end()) wanted.push_back(c);
      }
    }
  }
  std::vector<uint32_t> missing;  // asked of the font as many at a time as a font file holds
  for (size_t from = 0; from < wanted.size(); from += kMaxGlyphs) {
    std::string probe;
    for (size_t i = from; i < std::min(wanted.size(), from + kMaxGlyphs); ++i) probe += Utf8(wanted[i]);
    const TrueTypeGlyphs probed = RenderTrueType(trueType, size, probe);
    missing.insert(missing.end(), probed.missing.begin(), probed.missing.end());
  }
  // Only meaningful for characters in `wanted`: one that was never probed would count as present.
  const auto has = [&](uint32_t c) { return std::find(missing.begin(), missing.end(), c) == missing.end(); };
  std::vector<uint32_t> present;
  const auto add = [&](uint32_t c) {
    if (has(c) && std::find(present.begin(), present.end(), c) == present.end()) present.push_back(c);
  };
  for (const std::string& text : texts) {
    for (const uint32_t point : CodePoints(text)) {
      const std::vector<uint32_t> candidates = Candidates(point);
      // The print form takes up glyph numbers only when the font lacks the character itself.
      // Encode must choose in the same order, or it would look for glyphs that were not made.
      if (has(candidates[0])) {
        add(candidates[0]);
      } else if (IsApostrophe(point)) {
        add('\'');
      } else {
        for (size_t k = 1; k < candidates.size(); ++k) add(candidates[k]);
      }
    }
  }
  const std::map<uint32_t, uint8_t> numbers = Numbered(present);
  uint8_t highest = kBlank;
  for (const auto& [c, n] : numbers) highest = std::max(highest, n);
  // Sized to the highest number in use, with 0 marking a gap. If 'A' is the only letter, there are
  // 66 entries, and just 32 and 65 are filled.
  glyphs_.assign(highest + 1u, 0);
  for (const auto& [c, n] : numbers) glyphs_[n] = c;
  std::string characters;
  // Gaps are sent as blanks so that each character's place in the string equals its glyph number.
  for (const uint32_t c : glyphs_) characters += Utf8(c == 0 ? ' ' : c);
  TrueTypeGlyphs made = RenderTrueType(trueType, size, characters, GlyphAnchor::kLeft);
  fontFile_ = std::move(made.file);
  advance_ = made.widestAdvance;
}

size_t ShowLetters::LetterCount() const {
  // The blank at 32 has an entry of its own and is counted too.
  return static_cast<size_t>(std::count_if(glyphs_.begin(), glyphs_.end(), [](uint32_t c) { return c != 0; }));
}

// Adds to undrawn_ on each call, so the set covers all texts encoded so far.
std::string ShowLetters::Encode(const std::string& text) {
  if (!OwnFont()) return PrintableText(text, &undrawn_);
  std::string bytes;
  const auto draw = [&](uint32_t c) {
    const auto glyph = std::find(glyphs_.begin(), glyphs_.end(), c);
    if (glyph == glyphs_.end()) return false;
    // The place in the table is the byte written. Numbers above 127 may turn negative as char,
    // which is why Decode goes through uint8_t.
    bytes += static_cast<char>(glyph - glyphs_.begin());
    return true;
  };
  for (const uint32_t point : CodePoints(text)) {
    const std::vector<uint32_t> candidates = Candidates(point);
    // An apostrophe drawn straight for want of a curly one does not count as undrawn.
    if (draw(candidates[0]) || (IsApostrophe(point) && draw('\''))) continue;
    undrawn_.insert(point);  // drawn as the print family would draw it, or left out
    // Results are ignored: parts of the print form without a glyph are dropped.
    for (size_t k = 1; k < candidates.size(); ++k) draw(candidates[k]);
  }
  return bytes;
}

std::string ShowLetters::Decode(const std::string& bytes) const {
  std::string text;
  for (const char b : bytes) {
    const auto n = static_cast<uint8_t>(b);
    // In the print family's encoding the backquote byte stands for an apostrophe. With an own
    // font, a number past the table's end gives 0, read as a blank like a gap.
    const uint32_t c = !OwnFont() ? (n == '`' ? kApostrophe : n) : n < glyphs_.size() ? glyphs_[n] : 0;
    // Straight apostrophes come back curly, so decoding does not always restore the text that was
    // encoded.
    text += Utf8(c == '\'' ? kApostrophe : c == 0 ? ' ' : c);
  }
  return text;
}

}  // namespace sirvane::tools
