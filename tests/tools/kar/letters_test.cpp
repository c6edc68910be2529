// The letters of converted karaoke shows on the screen: accents, other scripts and the
// apostrophe drawn with the glyphs of the song's own font, syllable by syllable; a letter no
// font has named; and the rows of both styles clear of each other and of the footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/utf8_text.h"
#include "font/truetype_font.h"
#include "kar/gm_bank.h"
#include "kar/karaoke_show.h"
#include "kar/show_letters.h"
#include "kar/song_words.h"
#include "kar/tool.h"
#include "support/screenshot.h"
#include "tools/kar/kar_song.h"
#include "tools/tool_files.h"

namespace sirvane::testing {
namespace {

using Colour = std::array<uint8_t, 3>;

std::vector<uint8_t> LetterFont() {
  std::ifstream file(tools::DefaultLetterFonts().front(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

struct LineImage {
  tools::TrueTypeGlyphs glyphs;
  size_t count = 0;
};

// The line as the song's own font draws it: each glyph rendered on its own.
LineImage Rendered(const std::string& text, int size) {
  LineImage line{tools::RenderTrueType(LetterFont(), size, text, tools::GlyphAnchor::kLeft), 0};
  line.count = (line.glyphs.file.size() - 80) / 72;
  return line;
}

bool GlyphBit(const LineImage& line, size_t glyph, int column, int row) {
  return (line.glyphs.file[80 + glyph * 72 + static_cast<size_t>(row) * 3 + static_cast<size_t>(column) / 8] &
          (0x80 >> (column % 8))) != 0;
}

// Whether the screen shows the line from (x, y), its first `sung` letters in `sungColour`: each
// letter's glyph over its advance (the last one's whole cell), set pixels in the colour, the rest
// in the background.
bool ShowsLine(const Screenshot& shot, int x, int y, const LineImage& line, size_t sung, Colour sungColour,
               Colour nextColour, Colour background) {
  const int advance = line.glyphs.widestAdvance;
  for (size_t k = 0; k < line.count; ++k) {
    const int columns = k + 1 < line.count ? advance : 24;
    for (int row = 0; row < 24; ++row) {
      for (int column = 0; column < columns; ++column) {
        const int px = x + static_cast<int>(k) * advance + column, py = y + row;
        if (px >= shot.width || py >= shot.height) return false;
        const Colour want = GlyphBit(line, k, column, row) ? (k < sung ? sungColour : nextColour) : background;
        if (shot.At(px, py) != want) return false;
      }
    }
  }
  return true;
}

// The top-left corner the line is drawn from, searched below `fromY`; -1, -1 when it is nowhere.
std::pair<int, int> FindLine(const Screenshot& shot, int fromY, const LineImage& line, size_t sung, Colour sungColour,
                             Colour nextColour, Colour background) {
  for (int y = fromY; y + 24 <= shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (ShowsLine(shot, x, y, line, sung, sungColour, nextColour, background)) return {x, y};
    }
  }
  return {-1, -1};
}

// The runs of rows from `fromY` down that hold anything but the background, as [first, end).
std::vector<std::pair<int, int>> InkedRows(const Screenshot& shot, int fromY, Colour background) {
  std::vector<std::pair<int, int>> runs;
  for (int y = fromY; y < shot.height; ++y) {
    bool inked = false;
    for (int x = 0; x < shot.width && !inked; ++x) inked = shot.At(x, y) != background;
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == y) {
      runs.back().second = y + 1;
    } else {
      runs.push_back({y, y + 1});
    }
  }
  return runs;
}

bool Ready() {
  return std::filesystem::exists(tools::DefaultBankFiles().back()) &&
         std::filesystem::exists(tools::DefaultLetterFonts().front());
}

struct Style {
  const char* name;
  int letterSize;  // pixels high, of the song's own letters
  int sung, next, background;
};
const Style kStyles[] = {{"classic", 14, 14, 7, 1}, {"big", 20, 10, 8, 0}};

TEST(KarLetters, AccentsOtherScriptsAndTheApostropheAreDrawnWithTheirGlyphsSyllableBySyllable) {
  if (!Ready()) GTEST_SKIP() << "no freedoom bank or DejaVu font";
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    ToolFolder folder;
    folder.Write("song.kar", KarSong({"/H\xC3\xB6l", "le ", "don't", "/\xD0\x9F\xD1\x80\xD0\xB8 ", "\xCE\xB1\xCE\xB2",
                                      "/end \xE4\xB8\xAD"},
                                     "H\xC3\xB6lle", "\xC3\x89mile"));
    const ToolResult made = RunWith(tools::RunKarTool, {(folder.Path() / "song.kar").string(), "-o",
                                                        (folder.Path() / "show").string(), "--style", style.name});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.err.find("U+4E2D \xE4\xB8\xAD"), std::string::npos) << "the letter no font has is named";
    EXPECT_EQ(made.err.find("U+00F6"), std::string::npos) << made.err;

    // Between the syllables, sung 0.5, 1.5 and 2.5 s into the song, and after the last.
    const struct {
      const char* time;
      size_t sung;
    } moments[] = {{"1.3", 3}, {"2.3", 6}, {"3.3", 11}};
    std::vector<std::string> args{"--headless", "--transcript", "words.txt"};
    for (const auto& m : moments)
      args.insert(args.end(), {"--screenshot", m.time + std::string(":at") + m.time + ".png"});
    args.push_back("show/main");
    const RunResult run = RunSirvane(args, folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no warning of the player";
    const Colour sung = DefaultColour(style.sung), next = DefaultColour(style.next),
                 bg = DefaultColour(style.background);
    const LineImage first = Rendered("H\xC3\xB6lle don\xE2\x80\x99t", style.letterSize);
    const LineImage plain = Rendered("Holle don't", style.letterSize);
    ASSERT_NE(first.glyphs.file, plain.glyphs.file);
    for (const auto& m : moments) {
      const Screenshot shot = ReadScreenshot(folder.Path() / ("at" + std::string(m.time) + ".png"));
      ASSERT_EQ(shot.width, 320);
      const auto [x, y] = FindLine(shot, 90, first, m.sung, sung, next, bg);
      ASSERT_GE(y, 0) << m.time << " s: \"H\xC3\xB6lle don\xE2\x80\x99t\", its first " << m.sung << " letters sung";
      EXPECT_NEAR(x + first.count * first.glyphs.widestAdvance / 2.0, 160, 1) << "centred";
    }
    const Screenshot shot = ReadScreenshot(folder.Path() / "at1.3.png");
    const int y1 = FindLine(shot, 90, first, 3, sung, next, bg).second;
    ASSERT_GE(y1, 0);
    const LineImage second = Rendered("\xD0\x9F\xD1\x80\xD0\xB8 \xCE\xB1\xCE\xB2", style.letterSize);
    ASSERT_GT(FindLine(shot, y1 + 1, second, 0, sung, next, bg).second, y1) << "the next line, below";

    // The two lyric rows and the hint of the keys, each with free rows around it.
    const std::vector<std::pair<int, int>> rows = InkedRows(shot, y1, bg);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_GE(rows[2].first, 186) << "the hint's row";
    EXPECT_LT(rows[1].second, rows[2].first);

    std::ifstream words(folder.Path() / "words.txt");
    const std::string transcript{std::istreambuf_iterator<char>(words), {}};
    EXPECT_NE(transcript.find("\tprint1\tH\xC3\xB6l\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("\tprint1\tH\xC3\xB6lle don\xE2\x80\x99t\n"), std::string::npos) << transcript;
  }
}

// Each letter as itself where the song's own font has it, typographic marks included; every
// other one named, also past the glyphs the font area holds: never a silent drop.
TEST(KarLetters, TheOwnFontHoldsTheSongsLettersAndNamesTheOnesItCannotDraw) {
  if (!std::filesystem::exists(tools::DefaultLetterFonts().front())) GTEST_SKIP() << "no DejaVu font";
  const struct {
    const char* text;
    const char* shown;
    std::set<uint32_t> undrawn;
  } cases[] = {
      {"H\xC3\xB6lle \xC3\xB3 p\xC3\xA9", "H\xC3\xB6lle \xC3\xB3 p\xC3\xA9", {}},
      {"don't \xE2\x80\x98n\xE2\x80\x99", "don\xE2\x80\x99t \xE2\x80\x99n\xE2\x80\x99", {}},
      {"\xE2\x80\x9CJa\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6",
       "\xE2\x80\x9CJa\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6",
       {}},
      {"\xD0\x96\xD1\x83\xD0\xBA \xCE\xB1\xCE\xB2", "\xD0\x96\xD1\x83\xD0\xBA \xCE\xB1\xCE\xB2", {}},
      {"end \xE4\xB8\xAD", "end ", {0x4E2D}},
  };
  for (const auto& c : cases) {
    tools::ShowLetters letters(LetterFont(), 14, {c.text});
    ASSERT_TRUE(letters.OwnFont());
    EXPECT_EQ(letters.Decode(letters.Encode(c.text)), c.shown) << c.text;
    EXPECT_EQ(letters.Undrawn(), c.undrawn) << c.text;
  }
  EXPECT_TRUE(tools::PrintFontDrawsAll({"plain words, \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 "}));
  EXPECT_FALSE(tools::PrintFontDrawsAll({"plain", "don't"}));
  EXPECT_FALSE(tools::PrintFontDrawsAll({"p\xC3\xA9"}));

  // Cyrillic and Greek, 170 letters: those past the font area are drawn plainer or named.
  std::string many;
  for (uint32_t point = 0x410; point < 0x450; ++point) many += tools::Utf8(point);
  for (uint32_t point = 0x391; point < 0x3CA; ++point) many += tools::Utf8(point);
  for (uint32_t point = 0xC0; point < 0x100; ++point) many += tools::Utf8(point);
  tools::ShowLetters letters(LetterFont(), 14, {many});
  const std::string shown = letters.Decode(letters.Encode(many));
  const std::vector<uint32_t> in = tools::CodePoints(many), out = tools::CodePoints(shown);
  for (const uint32_t point : in) {
    const bool drawn = std::find(out.begin(), out.end(), point) != out.end();
    EXPECT_NE(drawn, letters.Undrawn().count(point) == 1) << tools::LetterName(point);
  }
  EXPECT_FALSE(letters.Undrawn().empty());
  EXPECT_LE(letters.FontFile().size(), 10000u) << "the player's font area";
}

// In the print family's font too: the title and the artist wrap (cut with "..." past two lines),
// the rows of the words stand clear of the names and of the hint of the keys, and a line too
// long for a row is broken into pieces of about one length.
TEST(KarLetters, BothStylesWrapLongNamesAndKeepTheirRowsApart) {
  if (!Ready()) GTEST_SKIP() << "no freedoom bank or DejaVu font";
  const std::string title = "Twinkle Twinkle Little Star of the Long Night";
  const std::string artist = "The Very Long Named Orchestra and Choir of Somewhere Far Away From Here and There Again";
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    ToolFolder folder;
    folder.Write(
        "song.kar",
        KarSong({"/Twin", "kle, ", "twin", "kle ", "/little star how I wonder what you are up above"}, title, artist));
    const ToolResult made = RunWith(tools::RunKarTool, {(folder.Path() / "song.kar").string(), "-o",
                                                        (folder.Path() / "show").string(), "--style", style.name});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_FALSE(std::filesystem::exists(folder.Path() / "show" / tools::kLettersFile)) << "the print family's font";
    const RunResult run = RunSirvane({"--headless", "--screenshot", "1.3:sung.png", "--screenshot", "5.0:broken.png",
                                      "--transcript", "words.txt", "show/main"},
                                     folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;

    std::ifstream words(folder.Path() / "words.txt");
    std::vector<std::string> names;  // the title page's lines before the hint
    for (std::string line; std::getline(words, line) && line.find("Esc stops") == std::string::npos;) {
      names.push_back(line.substr(line.rfind('\t') + 1));
    }
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0] + " " + names[1], title);
    EXPECT_EQ(artist.rfind(names[2] + " ", 0), 0u);
    EXPECT_TRUE(names[3].ends_with("...")) << names[3];
    for (const std::string& name : names) EXPECT_LE(name.size(), 40u) << name;

    // Title, artist, the two rows of words and the hint, each with free rows around it.
    const Screenshot shot = ReadScreenshot(folder.Path() / "sung.png");
    const std::vector<std::pair<int, int>> rows = InkedRows(shot, 0, DefaultColour(style.background));
    ASSERT_GE(rows.size(), 5u);
    EXPECT_GE(rows.back().first, 186) << "the hint's row";
    EXPECT_LT(rows[rows.size() - 2].second, rows.back().first);

    // Two pieces of the long line on the two rows, the one being sung and the next.
    const Screenshot broken = ReadScreenshot(folder.Path() / "broken.png");
    const std::vector<std::pair<int, int>> pieces = InkedRows(broken, 0, DefaultColour(style.background));
    ASSERT_GE(pieces.size(), 3u);
    std::vector<int> widths;
    for (size_t i = pieces.size() - 3; i < pieces.size() - 1; ++i) {
      int left = broken.width, right = 0;
      for (int y = pieces[i].first; y < pieces[i].second; ++y) {
        for (int x = 0; x < broken.width; ++x) {
          if (broken.At(x, y) == DefaultColour(style.background)) continue;
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
      }
      widths.push_back(right - left);
    }
    EXPECT_GE(std::min(widths[0], widths[1]) * 10, std::max(widths[0], widths[1]) * 6)
        << widths[0] << " and " << widths[1] << " pixels wide";
  }
}

TEST(KarLetters, AFontThatIsNoFontIsNamed) {
  if (!Ready()) GTEST_SKIP() << "no freedoom bank or DejaVu font";
  ToolFolder folder;
  folder.Write("song.kar", KarSong({"/don't"}));
  folder.Write("letters.ttf", "not a font");
  const ToolResult made =
      RunWith(tools::RunKarTool, {(folder.Path() / "song.kar").string(), "-o", (folder.Path() / "show").string(),
                                  "--font", (folder.Path() / "letters.ttf").string()});
  EXPECT_EQ(made.status, 1);
  EXPECT_NE(made.err.find("letters.ttf: not a font FreeType can read"), std::string::npos) << made.err;
}

}  // namespace
}  // namespace sirvane::testing
