// The rows of the graphics commands and of the graphics keys of "set".
#include "graphics/graphics_commands.h"

#include "graphics/bitmap_fonts.h"
#include "graphics/draw_object.h"
#include "graphics/graphics_context.h"
#include "graphics/pcx_loader.h"
#include "graphics/screen_effects.h"
#include "graphics/set_keys.h"
#include "graphics/shapes.h"
#include "graphics/spray.h"
#include "graphics/text_printing.h"
#include "language/command_numbers.h"
#include "language/row_body.h"

namespace sirvane {

namespace {

// Gives a command's enumerator as the 16-bit number its row stores. It is constexpr because kRows
// is built at compile time. The cast would not reject an enumerator above 32767 but wrap it, so
// command numbers have to stay within 16 bits.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// The limit handed to arg::Text for the text of the print commands. It reaches them through
// kPrintedText, so a change here alters the declared text of print and of the band, opening and
// slide commands together. Texts declared without it, such as the pattern of spray, are not
// affected.
constexpr uint16_t kPrintedTextLimit = 254;

// The arguments of the shapes read as colour, corner or centre, two sizes and a fill.
constexpr ArgumentList kColourBoxAndFill = {arg::Colour(), arg::Point(), arg::IntegerPair("width, height").Separated(),
                                            arg::Fill().Separated()};
// Declared as an integer pair and not as arg::Point. The arc command shows the difference: its
// first two positions are declared as points and read with ReadFirstPoint and ReadSecondPoint, its
// third as a pair and read with ReadIntegerPair. The "@" row uses this entry too, so a change here
// reaches beyond the printing of text.
constexpr Argument kPrintPosition = arg::IntegerPair("x, y");
// Shared by print, which takes nothing else, and by the three lists below. The position of this
// entry differs between them: it is second in kBand and kOpening, after one pair of numbers, but
// third in kSlide, after two pairs.
constexpr Argument kPrintedText = arg::Text("text", kPrintedTextLimit);
// The arguments of print1 to print4, which differ in the template number of their handler and not
// in what they declare. The end row is exclusive: 4 and 10 select the six glyph rows 4 to 9, and 0
// and 14 select all 14 rows of a glyph. An entry describes an argument but does not read it:
// handlers such as Box3dCommand and PutfontCommand get just the context and call the readers
// themselves, so a list and its handler have to be changed together and kept in the same order.
constexpr ArgumentList kBand = {kPrintPosition,
                                kPrintedText,
                                arg::Colour("foreground"),
                                arg::Colour("background"),
                                arg::Integer("first row").Separated(),
                                arg::Integer("end row")};
// The arguments of print1z to print4z: those of kBand without the two row numbers, since an
// opening text picks its own rows, from the middle outward. The two colours keep the order of
// kBand, foreground first.
constexpr ArgumentList kOpening = {kPrintPosition, kPrintedText, arg::Colour("foreground"), arg::Colour("background")};
// The arguments of print1m and print2m, with both pairs ahead of the text. Separated() is called
// on a constant, so it yields a changed copy here, and kPrintPosition stays unseparated for the
// other lists. PutfontCommand shows what the mark goes with: its two separated numbers are read
// with ReadIntegerArgument, its last, unmarked one with a plain ReadInteger.
constexpr ArgumentList kSlide = {kPrintPosition.Separated(), arg::IntegerPair("end x, end y").Separated(), kPrintedText,
                                 arg::Colour("foreground"), arg::Colour("background")};

// clang-format off
constexpr CommandRowOn<GraphicsContext> kRows[] = {
    {{"@",
      "Moves the drawing position to (x, y).",
      N(Command::At), Dispatch::InTable, {kPrintPosition}}, AtCommand},
    {{"locate",
      "Moves the text cursor of print and of typed lines to row, column, in 8 × 8 cells counted from 1.",
      N(Command::Locate), Dispatch::InTable, {arg::IntegerPair("row, column")}}, LocateCommand},
    {{"line",
      "Draws a line from (x1, y1) to (x2, y2) in the current drawing colour, which set color and the commands that "
      "draw in a colour change.",
      N(Command::Line), Dispatch::InTable, {arg::Point("x1, y1"), arg::Point("x2, y2")}}, LineCommand},
    {{"box",
      "Draws a rectangle from (x, y) to (x + width, y + height), its outline with fill 0, else filled with that "
      "pattern; a mixed colour such as orange fills in two colours.",
      N(Command::Box), Dispatch::InTable, kColourBoxAndFill}, BoxCommand},
    {{"roundbox",
      "Draws a rectangle with rounded corners, placed, sized and filled as by box.",
      N(Command::Roundbox), Dispatch::InTable, kColourBoxAndFill}, RoundboxCommand},
    {{"saybox",
      "Accepted and does nothing; the rest of the line is not read.",
      N(Command::Saybox), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"triangle",
      "Accepted and does nothing; the rest of the line is not read.",
      N(Command::Triangle), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"spray",
      "Scatters count figures of the pattern ('dots', 'circles', 'balls', 'big balls', 'boxs' or 'big boxs') over "
      "the area of width × height from (x, y); the same line always draws the same picture.",
      N(Command::Spray), Dispatch::InTable,
      {arg::Text("pattern"), arg::Colour(), arg::Point(), arg::IntegerPair("width, height").Separated(),
       arg::Integer("count").Separated(), arg::Fill()}}, SprayCommand},
    {{"box3d",
      "Draws a box: a front rectangle as box draws it, with a top face and a side face slanted back by depth pixels "
      "at angle degrees, each face in its own colour and fill.",
      N(Command::Box3d), Dispatch::InTable,
      {arg::Colour("front colour"), arg::Colour("top colour"), arg::Colour("side colour"), arg::Point(),
       arg::IntegerPair("width, height").Separated(), arg::Integer("depth").Separated(),
       arg::Integer("angle").Separated(), arg::Fill("front fill").Separated(), arg::Fill("top fill").Separated(),
       arg::Fill("side fill").Separated()}}, Box3dCommand},
    {{"arc",
      "Draws the arc of the circle through the three points, counter-clockwise from the first to the third.",
      N(Command::Arc), Dispatch::InTable,
      {arg::Colour(), arg::Point("x1, y1"), arg::Point("x2, y2"), arg::IntegerPair("x3, y3").Separated()}}, ArcCommand},
    {{"circle",
      "Draws a circle of radius around (x, y), its outline with fill 0, else filled with that pattern.",
      N(Command::Circle), Dispatch::InTable,
      {arg::Colour(), arg::Point(), arg::Integer("radius").Separated(), arg::Fill().Separated()}}, CircleCommand},
    {{"ellipse",
      "Draws an ellipse around (x, y) with the two radii, its outline with fill 0, else filled with that pattern.",
      N(Command::Ellipse), Dispatch::InTable,
      {arg::Colour(), arg::Point(), arg::IntegerPair("x radius, y radius").Separated(), arg::Fill().Separated()}},
     EllipseCommand},
    {{"cylinder",
      "Accepted and does nothing; the rest of the line is not read.",
      N(Command::Cylinder), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"roundbar",
      "Accepted and does nothing; the rest of the line is not read.",
      N(Command::Roundbar), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"draw",
      "Draws a named drawing object; Sirvane has none, so every name stops the script with an object name error. A "
      "bare word before the quoted name is a prefix: Nx scales by N, Nr rotates by N.",
      N(Command::Draw), Dispatch::InTable,
      {arg::Of(ArgumentKind::ShapeName, "shape"), arg::Colour(), arg::Point(), arg::Fill()}}, DrawCommand},
    {{"print",
      "Writes the text at the text cursor in 8 × 8 character cells, in the colour of set color; the cursor moves on.",
      N(Command::Print), Dispatch::InTable, {kPrintedText}}, PrintCommand},
    {{"print1",
      "Draws the text in the 8 × 14 font with its top-left corner at (x, y), in foreground on background; only the "
      "glyph rows first row to end row − 1 are drawn (0, 14 for whole letters).",
      N(Command::Print1), Dispatch::InTable, kBand}, PrintBandCommand<1>},
    {{"print2",
      "Draws the text as print1 does, twice as large: each dot of a glyph two pixels from the next.",
      N(Command::Print2), Dispatch::InTable, kBand}, PrintBandCommand<2>},
    {{"print3",
      "Draws the text as print1 does, three times as large.",
      N(Command::Print3), Dispatch::InTable, kBand}, PrintBandCommand<3>},
    {{"print4",
      "Draws the text as print1 does, four times as large.",
      N(Command::Print4), Dispatch::InTable, kBand}, PrintBandCommand<4>},
    {{"print1z",
      "Draws the text in the 8 × 14 font at (x, y), in foreground on background, opening it from its two middle rows"
      " outward.",
      N(Command::Print1z), Dispatch::InTable, kOpening}, PrintOpeningCommand<1>},
    {{"print2z",
      "Opens the text as print1z does, twice as large.",
      N(Command::Print2z), Dispatch::InTable, kOpening}, PrintOpeningCommand<2>},
    {{"print3z",
      "Opens the text as print1z does, three times as large.",
      N(Command::Print3z), Dispatch::InTable, kOpening}, PrintOpeningCommand<3>},
    {{"print4z",
      "Opens the text as print1z does, four times as large.",
      N(Command::Print4z), Dispatch::InTable, kOpening}, PrintOpeningCommand<4>},
    {{"print1m",
      "Slides the text in the 8 × 14 font from (x, y) towards (end x, end y), two pixels a step, along a row or a "
      "column; other pairs of points draw nothing.",
      N(Command::Print1m), Dispatch::InTable, kSlide}, PrintSlideCommand<1>},
    {{"print2m",
      "Slides the text as print1m does, twice as large.",
      N(Command::Print2m), Dispatch::InTable, kSlide}, PrintSlideCommand<2>},
    {{"prints",
      "Reads nothing and does nothing: the line for a note, as scripts have no comments.",
      N(Command::Prints), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"cls",
      "Clears the screen to colour 0 and puts the text cursor at row 1, column 1.",
      N(Command::Cls), Dispatch::InTable, {}}, ClsCommand},
    {{"flashing",
      "Accepted and does nothing; the rest of the line is not read.",
      N(Command::Flashing), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"loadpcx",
      "Loads a 256-colour PCX picture: its palette first, then width pixels of each of its first height lines, with "
      "the top-left corner at (x, y). Only mode 9 loads; other modes do nothing.",
      N(Command::Loadpcx), Dispatch::InTable,
      {arg::File("picture").As(ArgumentRole::Picture), arg::Point(), arg::IntegerPair("width, height").Separated(),
       arg::Integer("mode").As(ArgumentRole::PictureMode)}},
     LoadpcxCommand},
    {{"loadfont",
      "Loads a font of 24 × 24 glyphs for putfont; it stays until the next loadfont.",
      N(Command::Loadfont), Dispatch::InTable, {arg::File("font").As(ArgumentRole::Font)}}, LoadfontCommand},
    {{"putfont",
      "Draws count glyphs of the loaded font from glyph first glyph, 26 pixels apart, in the colour of set color on "
      "colour 0; place is 320 × y + x + 9216 for the top-left corner (x, y).",
      N(Command::Putfont), Dispatch::InTable,
      {arg::Integer("place").Separated(), arg::Integer("first glyph").Separated(), arg::Integer("count")}},
     PutfontCommand},
};

// The keys that follow the word "set", numbered by SetKey and not by Command, which is why the
// rows cast for themselves instead of calling N. The color key matters to putfont in particular:
// glyphs are inked from FontColour, a cell apart from the CurrentColour that ReadColour and box3d
// change, so drawing a red box does not turn the next glyphs red.
constexpr SetKeyRowOn<GraphicsContext> kSetKeys[] = {
    {{"scale",
      "Makes loadpcx keep every x scale-th pixel of a line and every y scale-th line (1 1 is full size); run and "
      "quit put it back to 1 1.",
      static_cast<int16_t>(SetKey::Scale), {arg::IntegerPair("x scale, y scale")}}, SetScaleKey},
    {{"color",
      "Sets the drawing colour and the colour of print text and of putfont's glyphs.",
      static_cast<int16_t>(SetKey::Color), {arg::Colour()}}, SetColorKey},
    {{"background",
      "Makes palette entry 0 show the colour, until the next picture or screen set-up; the drawing colour stays.",
      static_cast<int16_t>(SetKey::Background), {arg::Colour()}}, SetBackgroundKey},
};
// clang-format on

}  // namespace

// The table has internal linkage, so other source files reach it through this span. It lives in
// static storage, which keeps the span valid for the whole run. The length comes from the array
// itself: a new row needs no count to be updated, but it does need its own Command number and a
// handler that accepts a GraphicsContext.
std::span<const CommandRowOn<GraphicsContext>> GraphicsCommandRows() { return kRows; }
// Kept apart from the command rows because the row type and the numbering differ; a key's number
// means nothing among the command numbers. The span again refers to static, constant data, so
// callers can hold it but not write through it.
std::span<const SetKeyRowOn<GraphicsContext>> GraphicsSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
