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
#include "language/command_bodies.h"
#include "language/command_numbers.h"
#include "language/runtime.h"

namespace sirvane {

namespace {

// Gives a row the number of its command as an int16_t. It has to be constexpr because kRows is
// built at compile time, and a command's number has to fit in 16 bits, since the cast would not
// report a larger one.
constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

// Reaches the print commands through kPrintedText. The pattern of "spray" is also a text but is
// declared without this limit, so changing the number here leaves it alone.
constexpr uint16_t kPrintedTextLimit = 254;

// The arguments of the shapes read as colour, corner or centre, two sizes and a fill.
constexpr ArgumentList kColourBoxAndFill = {arg::Colour(), arg::Point(), arg::IntegerPair("width, height").Separated(),
                                            arg::Fill().Separated()};
// The "@" row, kBand and kOpening use this pair unchanged, while kSlide takes it with Separated.
// The constant is const, so that call leaves the shared value as it is for the other lists.
constexpr Argument kPrintPosition = arg::IntegerPair("x, y");
// One declaration serves "print" and the three numbered families below, so they carry the same
// limit and a change here reaches all of them.
constexpr Argument kPrintedText = arg::Text("text", kPrintedTextLimit);
// Shared by "print1" to "print4", whose rows differ only in name, command and the number given to
// PrintBandCommand. The two row arguments come last, so the first four stand in the same order as
// in kOpening. Moving an argument here moves it for all four commands, and the body that reads the
// line has to keep the same order.
constexpr ArgumentList kBand = {kPrintPosition,
                                kPrintedText,
                                arg::Colour("foreground"),
                                arg::Colour("background"),
                                arg::Integer("first row").Separated(),
                                arg::Integer("end row")};
// Shared by "print1z" to "print4z": kBand without its two rows. The two lists are written out
// separately, so a change to the colours of one does not reach the other.
constexpr ArgumentList kOpening = {kPrintPosition, kPrintedText, arg::Colour("foreground"), arg::Colour("background")};
// A second pair, the end position, stands between the start and the text, so the text is the third
// argument here and not the second as in the two lists above. "print1m" and "print2m" use it.
constexpr ArgumentList kSlide = {kPrintPosition.Separated(), arg::IntegerPair("end x, end y").Separated(), kPrintedText,
                                 arg::Colour("foreground"), arg::Colour("background")};

// clang-format off
constexpr CommandRow kRows[] = {
    {"@", N(Command::At), Dispatch::InTable, NarrowBody<AtCommand>, {kPrintPosition}},
    {"locate", N(Command::Locate), Dispatch::InTable, NarrowBody<LocateCommand>, {arg::IntegerPair("row, column")}},
    {"line", N(Command::Line), Dispatch::InTable, NarrowBody<LineCommand>, {arg::Point("x1, y1"), arg::Point("x2, y2")}},
    {"box", N(Command::Box), Dispatch::InTable, NarrowBody<BoxCommand>, kColourBoxAndFill},
    {"roundbox", N(Command::Roundbox), Dispatch::InTable, NarrowBody<RoundboxCommand>, kColourBoxAndFill},
    {"saybox", N(Command::Saybox), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"triangle", N(Command::Triangle), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"spray", N(Command::Spray), Dispatch::InTable, NarrowBody<SprayCommand>,
     {arg::Text("pattern"), arg::Colour(), arg::Point(), arg::IntegerPair("width, height").Separated(),
      arg::Integer("count").Separated(), arg::Fill()}},
    {"box3d", N(Command::Box3d), Dispatch::InTable, NarrowBody<Box3dCommand>,
     {arg::Colour("front colour"), arg::Colour("top colour"), arg::Colour("side colour"), arg::Point(),
      arg::IntegerPair("width, height").Separated(), arg::Integer("depth").Separated(),
      arg::Integer("angle").Separated(), arg::Fill("front fill").Separated(), arg::Fill("top fill").Separated(),
      arg::Fill("side fill").Separated()}},
    {"arc", N(Command::Arc), Dispatch::InTable, NarrowBody<ArcCommand>,
     {arg::Colour(), arg::Point("x1, y1"), arg::Point("x2, y2"), arg::IntegerPair("x3, y3").Separated()}},
    {"circle", N(Command::Circle), Dispatch::InTable, NarrowBody<CircleCommand>,
     {arg::Colour(), arg::Point(), arg::Integer("radius").Separated(), arg::Fill().Separated()}},
    {"ellipse", N(Command::Ellipse), Dispatch::InTable, NarrowBody<EllipseCommand>,
     {arg::Colour(), arg::Point(), arg::IntegerPair("x radius, y radius").Separated(), arg::Fill().Separated()}},
    {"cylinder", N(Command::Cylinder), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"roundbar", N(Command::Roundbar), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"draw", N(Command::Draw), Dispatch::InTable, NarrowBody<DrawCommand>,
     {arg::Of(ArgumentKind::ShapeName, "shape"), arg::Colour(), arg::Point(), arg::Fill()}},
    {"print", N(Command::Print), Dispatch::InTable, NarrowBody<PrintCommand>, {kPrintedText}},
    {"print1", N(Command::Print1), Dispatch::InTable, NarrowBody<PrintBandCommand<1>>, kBand},
    {"print2", N(Command::Print2), Dispatch::InTable, NarrowBody<PrintBandCommand<2>>, kBand},
    {"print3", N(Command::Print3), Dispatch::InTable, NarrowBody<PrintBandCommand<3>>, kBand},
    {"print4", N(Command::Print4), Dispatch::InTable, NarrowBody<PrintBandCommand<4>>, kBand},
    {"print1z", N(Command::Print1z), Dispatch::InTable, NarrowBody<PrintOpeningCommand<1>>, kOpening},
    {"print2z", N(Command::Print2z), Dispatch::InTable, NarrowBody<PrintOpeningCommand<2>>, kOpening},
    {"print3z", N(Command::Print3z), Dispatch::InTable, NarrowBody<PrintOpeningCommand<3>>, kOpening},
    {"print4z", N(Command::Print4z), Dispatch::InTable, NarrowBody<PrintOpeningCommand<4>>, kOpening},
    {"print1m", N(Command::Print1m), Dispatch::InTable, NarrowBody<PrintSlideCommand<1>>, kSlide},
    {"print2m", N(Command::Print2m), Dispatch::InTable, NarrowBody<PrintSlideCommand<2>>, kSlide},
    {"prints", N(Command::Prints), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"cls", N(Command::Cls), Dispatch::InTable, NarrowBody<ClsCommand>, {}},
    {"flashing", N(Command::Flashing), Dispatch::InTable, NarrowBody<AcceptLine>, {}},
    {"loadpcx", N(Command::Loadpcx), Dispatch::InTable, NarrowBody<LoadpcxCommand>,
     {arg::File("picture"), arg::Point(), arg::IntegerPair("width, height").Separated(), arg::Integer("mode")}},
    {"loadfont", N(Command::Loadfont), Dispatch::InTable, NarrowBody<LoadfontCommand>, {arg::File("font")}},
    {"putfont", N(Command::Putfont), Dispatch::InTable, NarrowBody<PutfontCommand>,
     {arg::Integer("place").Separated(), arg::Integer("first glyph").Separated(), arg::Integer("count")}},
};

// Each row joins a key word to its SetKey number, the body that reads the value and the arguments
// of that value. The arguments mirror what the body reads: SetScaleKey reads two integers, so a
// line with 2, 3 puts 2 in ScaleX and 3 in ScaleY, while the two colour keys take one colour. A
// new key needs its own SetKey enumerator and a body declared in an included header.
constexpr SetKeyRow kSetKeys[] = {
    {"scale", static_cast<int16_t>(SetKey::Scale), NarrowBody<SetScaleKey>, {arg::IntegerPair("x scale, y scale")}},
    {"color", static_cast<int16_t>(SetKey::Color), NarrowBody<SetColorKey>, {arg::Colour()}},
    {"background", static_cast<int16_t>(SetKey::Background), NarrowBody<SetBackgroundKey>, {arg::Colour()}},
};
// clang-format on

}  // namespace

// The span points at kRows and copies nothing; the table has static storage, so a caller may keep
// the span for the whole run. Its length comes from the array, so an added row needs no count
// updated. An empty argument list, as for "cls", fits a body that reads nothing from the line.
std::span<const CommandRow> GraphicsCommandRows() { return kRows; }
// A view with the same lifetime as the one above, in the order written in kSetKeys and with its
// length, now three rows.
std::span<const SetKeyRow> GraphicsSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
