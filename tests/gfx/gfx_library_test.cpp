// The graphics-library operations on the machine's video memory: modes, colours, the
// background, masks, costs, flood fill, cell text and graphic text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/gfx_cell_font.h"
#include "gfx/gfx_raster.h"
#include "platform/machine.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

// Calls Gfx and reads the effects back from the Machine it draws on: pixels, palette, text cells
// and clock. The fixture creates a show folder, a Machine over it and a Gfx over that, then sets
// mode 19, the 320 by 200 screen most tests start from. Colour, fill mask, current point and text
// position are state kept between calls, so they are set before the drawing call that uses them. A
// mode set clears the screen and resets colour, mask and text position, which is why loops over
// cases begin with one.
constexpr std::array<uint8_t, 8> kSolid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Rows alternate 01010101 and 10101010, so a painted pixel has unpainted neighbours on all four
// sides, also where the pattern repeats.
constexpr std::array<uint8_t, 8> kCheckerboard{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

class GfxLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    folder_ = fs::path(::testing::TempDir()) / ("sirvane_gfx_" + std::to_string(::getpid()));
    // A run that ended early may have left a folder under the same id, and a font file in it would
    // break the tests that expect none.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    MachineOptions options;
    options.showFolder = folder_;
    machine_ = std::make_unique<Machine>(options);
    gfx_ = std::make_unique<Gfx>(*machine_);
    gfx_->GfxSetVideoMode(19);
  }
  void TearDown() override { fs::remove_all(folder_); }

  uint8_t Pixel(int x, int y) const { return machine_->Video().Pixel(x, y); }
  // Leaves its colour and the solid mask selected, so a test sets its own colour and mask after
  // this call.
  void Paper(uint8_t colour) {  // the whole screen in one colour
    gfx_->GfxSetColour(colour);
    gfx_->GfxSetFillMask(kSolid);
    // The corner is that of the 640 by 480 mode; on smaller screens the rest is clipped.
    gfx_->GfxRectangle(GfxControl::Fill, 0, 0, 639, 479);
  }
  // The painted pixels' bounding box, or an empty box (x1 > x2) when nothing is painted.
  raster::Box PaintedBox() const {
    const ScreenGeometry& screen = machine_->Video().geometry;
    // Starts inside out, so the first painted pixel replaces all four sides. With nothing painted
    // x1 remains the screen width, hence the comparisons with 320 in mode 19.
    raster::Box box{screen.width, screen.height, -1, -1};
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        // Index 0 counts as unpainted, so a shape drawn in colour 0 does not widen the box.
        if (Pixel(x, y) == 0) continue;
        box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
      }
    }
    return box;
  }
  // The 8x8 cell at a text position shows the glyph of the code in ink on colour 0.
  bool CellShows(int row, int column, char code, uint8_t ink) const {
    const CellGlyph& glyph = *CellGlyphOf(static_cast<uint8_t>(code));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Bit 7 of a glyph row is its leftmost pixel.
        const bool painted = ((glyph[y] >> (7 - x)) & 1) != 0;
        // Text positions count from 1: row 2, column 3 starts at pixel (16, 8).
        if (Pixel((column - 1) * 8 + x, (row - 1) * 8 + y) != (painted ? ink : 0)) return false;
      }
    }
    return true;
  }
  // Operations charge their time to the machine's clock, so the difference across the call is the
  // cost.
  ShowTime CostOf(const std::function<void()>& operation) {
    const ShowTime before = machine_->Now();
    operation();
    return machine_->Now() - before;
  }

  fs::path folder_;
  std::unique_ptr<Machine> machine_;
  // Declared after machine_, so it is destroyed before the machine it refers to.
  std::unique_ptr<Gfx> gfx_;
};

TEST_F(GfxLibrary, ColoursAreCappedAtTheHighestOfTheMode) {
  struct Case {
    int16_t mode, colour, expected;
  };
  // The larger values tell a cap from a bit mask: in mode 4, 100 must give 3, where keeping its
  // low two bits would give 0. In mode 19, 300 must give 255 and not its low byte, 44. A negative
  // colour also ends at the highest one.
  for (const Case& c : std::vector<Case>{{19, 100, 100},
                                         {19, 255, 255},
                                         {19, 300, 255},
                                         {19, -1, 255},
                                         {4, 2, 2},
                                         {4, 7, 3},
                                         {4, 100, 3},
                                         {18, 15, 15},
                                         {18, 100, 15},
                                         {3, 20, 15}}) {
    gfx_->GfxSetVideoMode(c.mode);
    gfx_->GfxSetColour(c.colour);
    gfx_->GfxSetTextColour(c.colour);
    EXPECT_EQ(gfx_->Colour(), c.expected) << "mode " << c.mode << " colour " << c.colour;
    EXPECT_EQ(gfx_->TextColour(), c.expected) << "mode " << c.mode << " text colour " << c.colour;
  }
}

TEST_F(GfxLibrary, ModeSetClearsTheScreenAndResetsTheLibrary) {
  // These calls move the colour, mask, text position and screen away from their defaults, so that
  // the reset below has something to undo.
  gfx_->GfxSetColour(9);
  gfx_->GfxSetFillMask(kCheckerboard);
  gfx_->GfxSetTextPosition(5, 7);
  gfx_->GfxRectangle(GfxControl::Fill, 0, 0, 50, 50);
  gfx_->GfxSetVideoMode(19);
  EXPECT_EQ(Pixel(1, 0), 0);
  // The colour after a mode set is the highest of the mode: 255 here, 15 in mode 18 below.
  EXPECT_EQ(gfx_->Colour(), 255);
  EXPECT_EQ(gfx_->TextRow(), 1);
  EXPECT_EQ(gfx_->TextColumn(), 1);
  // Two neighbouring pixels are enough: the checkerboard would leave one of them unpainted.
  gfx_->GfxRectangle(GfxControl::Fill, 0, 0, 1, 0);  // the mask is solid again
  EXPECT_EQ(Pixel(0, 0), 255);
  EXPECT_EQ(Pixel(1, 0), 255);

  // A mode the library does not know is a failed call: the screen stays as it was.
  gfx_->GfxSetVideoMode(13);
  EXPECT_EQ(machine_->Video().mode, 19);
  EXPECT_EQ(Pixel(0, 0), 255);

  gfx_->GfxSetVideoMode(18);
  EXPECT_EQ(machine_->Video().geometry.width, 640);
  gfx_->GfxSetPixel(639, 479);
  EXPECT_EQ(Pixel(639, 479), 15);
}

TEST_F(GfxLibrary, DefaultPaletteIsTheStandardVgaPalette) {
  struct Entry {
    int index;
    Rgb6 colour;
  };
  // Entry 255 is black although it is the colour selected after setting mode 19; the other tests
  // therefore compare pixel indices, not the colours shown.
  for (const Entry& e : std::vector<Entry>{{0, {0, 0, 0}},
                                           {6, {0x2A, 0x15, 0x00}},
                                           {14, {0x3F, 0x3F, 0x15}},
                                           {16, {0, 0, 0}},
                                           {23, {0x18, 0x18, 0x18}},
                                           {31, {0x3F, 0x3F, 0x3F}},
                                           {32, {0, 0, 0x3F}},
                                           {40, {0x3F, 0, 0}},
                                           {44, {0x3F, 0x3F, 0}},
                                           {48, {0, 0x3F, 0}},
                                           {55, {0, 0x10, 0x3F}},
                                           {56, {0x1F, 0x1F, 0x3F}},
                                           {104, {0, 0, 0x1C}},
                                           {176, {0, 0, 0x10}},
                                           {247, {0x0B, 0x0C, 0x10}},
                                           {248, {0, 0, 0}},
                                           {255, {0, 0, 0}}}) {
    const Rgb6 got = DefaultPalette()[e.index];
    EXPECT_EQ((std::array{got.r, got.g, got.b}), (std::array{e.colour.r, e.colour.g, e.colour.b})) << e.index;
  }
}

TEST_F(GfxLibrary, BackgroundShowsIndexZeroInTheDefaultColourOfTheValue) {
  const auto entryZero = [&] {
    const Rgb6 c = machine_->Video().palette[0];
    return std::array{c.r, c.g, c.b};
  };
  const auto defaultOf = [](int index) {
    const Rgb6 c = DefaultPalette()[index];
    return std::array{c.r, c.g, c.b};
  };
  gfx_->GfxSetBackground(1);
  EXPECT_EQ(entryZero(), defaultOf(1));
  EXPECT_EQ(machine_->Video().palette[1].b, DefaultPalette()[1].b);  // other entries untouched
  gfx_->GfxSetBackground(0x10E);                                     // the low byte counts
  EXPECT_EQ(entryZero(), defaultOf(14));
  // The low byte of -1 is 255, whose default is black, so entry 0 must lose the colour of 14 set
  // just before.
  gfx_->GfxSetBackground(-1);
  EXPECT_EQ(entryZero(), defaultOf(255));
  // Entry 0 is black after the previous step; a visible colour is needed for the mode set to have
  // something to restore.
  gfx_->GfxSetBackground(4);
  gfx_->GfxSetVideoMode(19);  // until the next mode set
  EXPECT_EQ(entryZero(), defaultOf(0));
}

TEST_F(GfxLibrary, FillMaskIsAlignedToTheScreenAndItsZeroBitsLeaveThePixel) {
  Paper(9);
  const std::array<uint8_t, 8> mask{0x80, 0x41, 0x00, 0xFF, 0x0F, 0x18, 0x00, 0x01};
  gfx_->GfxSetColour(4);
  gfx_->GfxSetFillMask(mask);
  // The corner (3, 5) is not a multiple of 8, so a mask anchored to the shape instead of the
  // screen would give other pixels.
  gfx_->GfxRectangle(GfxControl::Fill, 3, 5, 21, 19);
  gfx_->GfxEllipse(GfxControl::Fill, 40, 30, 60, 50);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 70; ++x) {
      // Of the ellipse only the centre column, x = 50, is compared: it spans the full height from
      // 30 to 50, so no knowledge of the curve's rounding is needed.
      const bool inShape = (x >= 3 && x <= 21 && y >= 5 && y <= 19) || (x == 50 && y >= 30 && y <= 50);
      if (!inShape) continue;
      EXPECT_EQ(Pixel(x, y), raster::MaskPaints(mask, x, y) ? 4 : 9) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixel(2, 5), 9);  // outside the box
}

TEST_F(GfxLibrary, OperationsChargeTheirPixels) {
  struct Case {
    const char* name;
    std::function<void(Gfx&)> operation;
    ShowTime expected;
  };
  // Only pixels on the screen are charged, and x = 320 is one past the last column. The 4 by 3
  // outline costs 12 less its 2 inner pixels, so corners count once. Cell text pays for all 64
  // pixels of each cell, whatever the glyph leaves blank.
  const std::vector<Case> cases = {
      {"pixel", [](Gfx& g) { g.GfxSetPixel(10, 10); }, kLibraryPixelCost},
      {"pixel off screen", [](Gfx& g) { g.GfxSetPixel(320, 10); }, 0},
      {"line of ten pixels",
       [](Gfx& g) {
         g.GfxMoveTo(0, 0);
         g.GfxLineTo(9, 3);
       },
       10 * kShapePixelCost},
      {"line half off screen",
       [](Gfx& g) {
         // The line covers x = -5 to 4, ten pixels, of which 0 to 4 are on the screen.
         g.GfxMoveTo(-5, 0);
         g.GfxLineTo(4, 0);
       },
       5 * kShapePixelCost},
      {"empty mask still covers its pixels",
       [](Gfx& g) {
         // An all-zero mask paints nothing, yet the 4 by 3 area is still charged as 12 pixels.
         g.GfxSetFillMask({});
         g.GfxRectangle(GfxControl::Fill, 0, 0, 3, 2);
       },
       12 * kShapePixelCost},
      {"rectangle outline", [](Gfx& g) { g.GfxRectangle(GfxControl::Outline, 0, 0, 3, 2); }, 10 * kShapePixelCost},
      {"fully off screen", [](Gfx& g) { g.GfxEllipse(GfxControl::Fill, -32768, -32768, -100, -100); }, 0},
      {"cell text", [](Gfx& g) { g.GfxOutText("ab"); }, 2 * 64 * kShapePixelCost},
  };
  for (const Case& c : cases) {
    // Undoes what the previous case left, such as the empty mask, and stays outside the measured
    // call.
    gfx_->GfxSetVideoMode(19);
    EXPECT_EQ(CostOf([&] { c.operation(*gfx_); }), c.expected) << c.name;
  }
}

TEST_F(GfxLibrary, FloodFillThroughACheckerboardStaysInsideItsOutline) {
  struct Case {
    int16_t mode, colour;
  };
  // In mode 4 the colour and the boundary are both capped to 3, so the fill still stops
  // at the outline drawn in "colour 100".
  for (const Case& c : std::vector<Case>{{19, 5}, {4, 100}}) {
    gfx_->GfxSetVideoMode(c.mode);
    gfx_->GfxSetColour(c.colour);
    gfx_->GfxRectangle(GfxControl::Outline, 10, 10, 40, 30);
    // Set after the outline, which is thus drawn under the solid mask left by the mode set.
    gfx_->GfxSetFillMask(kCheckerboard);
    // The fill paints in the boundary colour itself, so pixels it has already painted look like
    // boundary. It must still reach the whole interior, and must pass through pixels the mask
    // leaves unpainted.
    gfx_->GfxFloodFill(25, 20, c.colour);
    // Read back after capping: colour 100 in mode 4 paints 3.
    const uint8_t ink = static_cast<uint8_t>(gfx_->Colour());
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 50; ++x) {
        const bool edge = (x == 10 || x == 40) ? (y >= 10 && y <= 30) : ((y == 10 || y == 30) && x > 10 && x < 40);
        const bool inside = x > 10 && x < 40 && y > 10 && y < 30;
        // The condition as a whole chooses between ink and 0, so a pixel outside the outline must
        // still be 0, which catches a leak.
        const uint8_t expected = edge || (inside && raster::MaskPaints(kCheckerboard, x, y)) ? ink : 0;
        EXPECT_EQ(Pixel(x, y), expected) << "mode " << c.mode << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GfxLibrary, CellTextIsOpaqueAndAdvances) {
  // A painted background is what makes opacity visible: the glyph's blank pixels must turn from 9
  // to 0.
  Paper(9);
  gfx_->GfxSetTextColour(14);
  gfx_->GfxSetTextPosition(2, 3);
  gfx_->GfxOutText("A");
  EXPECT_TRUE(CellShows(2, 3, 'A', 14));
  // The cell covers x = 16 to 23, so this is the first pixel to its right.
  EXPECT_EQ(Pixel(24, 8), 9);  // the next cell is untouched
  EXPECT_EQ(gfx_->TextColumn(), 4);
  gfx_->GfxSetTextPosition(2, 3);
  gfx_->GfxOutText(" ");  // a blank erases the cell
  EXPECT_TRUE(CellShows(2, 3, ' ', 14));
}

TEST_F(GfxLibrary, CellTextPositionsNewlinesWrapsAndScrolls) {
  struct Case {
    const char* name;
    int16_t mode, row, column;
    const char* text;
    int16_t endRow, endColumn;
  };
  // Positions outside the screen are clamped to its nearest cell. In the wrap case x and y fill
  // columns 39 and 40, z goes to row 2, column 1, and the position ends at column 2.
  for (const Case& c : std::vector<Case>{
           {"newline goes to column 1 of the next row", 19, 3, 5, "ab\ncd", 4, 3},
           {"the last column wraps", 19, 1, 39, "xyz", 2, 2},
           {"40 by 25 cells in mode 19", 19, 99, 99, "", 25, 40},
           {"a position before the screen is the first cell", 19, -3, 0, "", 1, 1},
           {"80 by 60 cells in mode 18", 18, 99, 99, "", 60, 80},
           {"80 by 25 cells in text mode", 3, 99, 99, "", 25, 80},
           {"a newline on the last row stays on it", 19, 25, 7, "\n", 25, 1},
       }) {
    gfx_->GfxSetVideoMode(c.mode);
    gfx_->GfxSetTextPosition(c.row, c.column);
    gfx_->GfxOutText(c.text);
    EXPECT_EQ(gfx_->TextRow(), c.endRow) << c.name;
    EXPECT_EQ(gfx_->TextColumn(), c.endColumn) << c.name;
  }
  // The cases above check only where the position ends; this checks where the characters land.
  gfx_->GfxSetVideoMode(19);
  gfx_->GfxSetTextColour(15);
  gfx_->GfxSetTextPosition(3, 5);
  gfx_->GfxOutText("ab\ncd");
  EXPECT_TRUE(CellShows(3, 6, 'b', 15));
  EXPECT_TRUE(CellShows(4, 1, 'c', 15));
  EXPECT_TRUE(CellShows(4, 2, 'd', 15));

  // Past the last row the screen moves up one cell row.
  gfx_->GfxSetVideoMode(19);
  // One pixel in the second cell row and one on the bottom line: a scroll by 8 lines takes them to
  // 0 and 191, and the line that moves in at the bottom must be empty.
  gfx_->GfxSetPixel(100, 8);
  gfx_->GfxSetPixel(100, 199);
  gfx_->GfxSetTextPosition(25, 1);
  gfx_->GfxOutText("\n");
  EXPECT_EQ(Pixel(100, 0), 255);
  EXPECT_EQ(Pixel(100, 191), 255);
  EXPECT_EQ(Pixel(100, 199), 0);
}

TEST_F(GfxLibrary, TextModeWritesCharacterCellsWithTheTextColour) {
  gfx_->GfxSetVideoMode(3);
  gfx_->GfxSetTextColour(12);
  gfx_->GfxSetTextPosition(3, 5);
  gfx_->GfxOutText("Hi\n!");
  const auto& cells = machine_->Video().textCells;
  // A cell holds the character in its low byte and the colour in its high byte. Row 3, column 5 is
  // index 2 * 80 + 4, since positions count from 1.
  EXPECT_EQ(cells[2 * 80 + 4], 'H' | 12 << 8);
  EXPECT_EQ(cells[2 * 80 + 5], 'i' | 12 << 8);
  EXPECT_EQ(cells[3 * 80 + 0], '!' | 12 << 8);
  gfx_->GfxEllipse(GfxControl::Fill, 0, 0, 100, 100);  // shapes draw nothing in text mode
  gfx_->GfxClearScreen();
  // Clearing writes blanks (0x20) in colour 7, not in the text colour 12 chosen above.
  EXPECT_EQ(cells[2 * 80 + 4], 0x0720);
}

TEST_F(GfxLibrary, TextAfterABiosModeSetStaysInsideTheTextScreen) {
  gfx_->GfxSetVideoMode(18);  // 80 x 60 cells
  gfx_->GfxSetTextPosition(60, 1);
  // The library still holds row 60, whose index 59 * 80 = 4720 lies beyond the 2000 cells of this
  // mode. The character must land on the last row, 25, at index 24 * 80.
  machine_->BiosSetVideoMode(3);  // 80 x 25 cells, the library not told
  gfx_->GfxOutText("Z");
  const auto& video = machine_->Video();
  EXPECT_EQ(video.textCells[24 * 80], 'Z' | gfx_->TextColour() << 8);
  // Nothing may reach the pixel memory either, although the library last set a graphics mode.
  EXPECT_TRUE(std::all_of(video.largeScreen.begin(), video.largeScreen.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(GfxLibrary, ClearScreenPaintsIndexZeroAndHomesTheText) {
  Paper(9);
  gfx_->GfxSetTextPosition(4, 4);
  gfx_->GfxClearScreen();
  EXPECT_EQ(PaintedBox().x1, 320);
  EXPECT_EQ(gfx_->TextRow(), 1);
  EXPECT_EQ(gfx_->TextColumn(), 1);
}

TEST_F(GfxLibrary, GraphicTextNeedsARegisteredFontFile) {
  gfx_->GfxSetColour(14);
  EXPECT_FALSE(gfx_->GfxRegisterFonts("MODERN.FON"));
  EXPECT_FALSE(gfx_->GfxSetFont("h24, w14"));
  gfx_->GfxMoveTo(10, 10);
  gfx_->GfxOutGText("YES");
  EXPECT_EQ(PaintedBox().x1, 320) << "nothing drawn without fonts";

  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // registered. Its contents do not matter, and the upper-case name below must find the lower-case
  // file.
  std::ofstream(folder_ / "modern.fon") << "any bytes";
  EXPECT_TRUE(gfx_->GfxRegisterFonts("MODERN.FON"));
  EXPECT_TRUE(gfx_->GfxSetFont("h24, w14"));
  gfx_->GfxMoveTo(80, 420);  // below a 200-line screen: clipped away
  gfx_->GfxOutGText("YES");
  EXPECT_EQ(PaintedBox().x1, 320);
  gfx_->GfxUnregisterFonts();
  // Back to a visible point; at (80, 420) an empty screen would prove nothing about unregistering.
  gfx_->GfxMoveTo(10, 10);
  gfx_->GfxOutGText("YES");
  EXPECT_EQ(PaintedBox().x1, 320) << "nothing drawn after unregistering";
}

// The glyph of "H" (columns 1 to 5, rows 0 to 6 of its cell) scaled to the font's size,
// drawn at (100, 50): its painted box for each option text.
TEST_F(GfxLibrary, GraphicTextIsScaledToTheSelectedSize) {
  std::ofstream(folder_ / "modern.fon") << "any bytes";
  ASSERT_TRUE(gfx_->GfxRegisterFonts("modern.fon"));
  struct Case {
    const char* options;
    raster::Box box;
  };
  // The boxes fit a painted pixel p showing glyph column p * 8 / width, rounded down, and rows
  // likewise. For w14, p = 2 gives column 1 and p = 10 gives column 5, hence x = 102 to 110. A
  // size given alone sets both directions, no size gives 8 by 8, and letter case is ignored.
  for (const Case& c : std::vector<Case>{{"h24, w14", {102, 50, 110, 70}},
                                         {"h16", {102, 50, 111, 63}},
                                         {"w10", {102, 50, 107, 58}},
                                         {"", {101, 50, 105, 56}},
                                         {"T'helv', H12, W6", {101, 50, 104, 60}}}) {
    // Clears the previous case's text, which would otherwise widen the box; the colour follows
    // because the mode set resets it.
    gfx_->GfxSetVideoMode(19);
    gfx_->GfxSetColour(14);
    ASSERT_TRUE(gfx_->GfxSetFont(c.options));
    gfx_->GfxMoveTo(100, 50);
    gfx_->GfxOutGText("H");
    const raster::Box box = PaintedBox();
    EXPECT_EQ((std::array{box.x1, box.y1, box.x2, box.y2}), (std::array{c.box.x1, c.box.y1, c.box.x2, c.box.y2}))
        << c.options;
    EXPECT_EQ(Pixel(box.x1, box.y1), 14);
  }
  // The current point moves to the end of the text: a second text follows the first.
  gfx_->GfxSetVideoMode(19);
  gfx_->GfxSetFont("h8, w8");
  gfx_->GfxMoveTo(0, 0);
  gfx_->GfxOutGText("H");
  gfx_->GfxOutGText("H");
  // The second cell starts at x = 8 and its glyph ends in column 5, so 8 + 5 = 13; without the
  // advance the box would end at 5.
  EXPECT_EQ(PaintedBox().x2, 13);
}

}  // namespace
}  // namespace sirvane
