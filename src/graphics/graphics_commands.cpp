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

constexpr int16_t N(Command c) { return static_cast<int16_t>(c); }

constexpr uint16_t kPrintedTextLimit = 254;

// The arguments of the shapes read as colour, corner or centre, two sizes and a fill.
constexpr ArgumentList kColourBoxAndFill = {arg::Colour(), arg::Point(), arg::IntegerPair("width, height").Separated(),
                                            arg::Fill().Separated()};
constexpr Argument kPrintPosition = arg::IntegerPair("x, y");
constexpr Argument kPrintedText = arg::Text("text", kPrintedTextLimit);
constexpr ArgumentList kBand = {kPrintPosition,
                                kPrintedText,
                                arg::Colour("foreground"),
                                arg::Colour("background"),
                                arg::Integer("first row").Separated(),
                                arg::Integer("end row")};
constexpr ArgumentList kOpening = {kPrintPosition, kPrintedText, arg::Colour("foreground"), arg::Colour("background")};
constexpr ArgumentList kSlide = {kPrintPosition.Separated(), arg::IntegerPair("end x, end y").Separated(), kPrintedText,
                                 arg::Colour("foreground"), arg::Colour("background")};

// clang-format off
constexpr CommandRowOn<GraphicsContext> kRows[] = {
    {{"@", N(Command::At), Dispatch::InTable, {kPrintPosition}}, AtCommand},
    {{"locate", N(Command::Locate), Dispatch::InTable, {arg::IntegerPair("row, column")}}, LocateCommand},
    {{"line", N(Command::Line), Dispatch::InTable, {arg::Point("x1, y1"), arg::Point("x2, y2")}}, LineCommand},
    {{"box", N(Command::Box), Dispatch::InTable, kColourBoxAndFill}, BoxCommand},
    {{"roundbox", N(Command::Roundbox), Dispatch::InTable, kColourBoxAndFill}, RoundboxCommand},
    {{"saybox", N(Command::Saybox), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"triangle", N(Command::Triangle), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"spray", N(Command::Spray), Dispatch::InTable,
      {arg::Text("pattern"), arg::Colour(), arg::Point(), arg::IntegerPair("width, height").Separated(),
       arg::Integer("count").Separated(), arg::Fill()}}, SprayCommand},
    {{"box3d", N(Command::Box3d), Dispatch::InTable,
      {arg::Colour("front colour"), arg::Colour("top colour"), arg::Colour("side colour"), arg::Point(),
       arg::IntegerPair("width, height").Separated(), arg::Integer("depth").Separated(),
       arg::Integer("angle").Separated(), arg::Fill("front fill").Separated(), arg::Fill("top fill").Separated(),
       arg::Fill("side fill").Separated()}}, Box3dCommand},
    {{"arc", N(Command::Arc), Dispatch::InTable,
      {arg::Colour(), arg::Point("x1, y1"), arg::Point("x2, y2"), arg::IntegerPair("x3, y3").Separated()}}, ArcCommand},
    {{"circle", N(Command::Circle), Dispatch::InTable,
      {arg::Colour(), arg::Point(), arg::Integer("radius").Separated(), arg::Fill().Separated()}}, CircleCommand},
    {{"ellipse", N(Command::Ellipse), Dispatch::InTable,
      {arg::Colour(), arg::Point(), arg::IntegerPair("x radius, y radius").Separated(), arg::Fill().Separated()}},
     EllipseCommand},
    {{"cylinder", N(Command::Cylinder), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"roundbar", N(Command::Roundbar), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"draw", N(Command::Draw), Dispatch::InTable,
      {arg::Of(ArgumentKind::ShapeName, "shape"), arg::Colour(), arg::Point(), arg::Fill()}}, DrawCommand},
    {{"print", N(Command::Print), Dispatch::InTable, {kPrintedText}}, PrintCommand},
    {{"print1", N(Command::Print1), Dispatch::InTable, kBand}, PrintBandCommand<1>},
    {{"print2", N(Command::Print2), Dispatch::InTable, kBand}, PrintBandCommand<2>},
    {{"print3", N(Command::Print3), Dispatch::InTable, kBand}, PrintBandCommand<3>},
    {{"print4", N(Command::Print4), Dispatch::InTable, kBand}, PrintBandCommand<4>},
    {{"print1z", N(Command::Print1z), Dispatch::InTable, kOpening}, PrintOpeningCommand<1>},
    {{"print2z", N(Command::Print2z), Dispatch::InTable, kOpening}, PrintOpeningCommand<2>},
    {{"print3z", N(Command::Print3z), Dispatch::InTable, kOpening}, PrintOpeningCommand<3>},
    {{"print4z", N(Command::Print4z), Dispatch::InTable, kOpening}, PrintOpeningCommand<4>},
    {{"print1m", N(Command::Print1m), Dispatch::InTable, kSlide}, PrintSlideCommand<1>},
    {{"print2m", N(Command::Print2m), Dispatch::InTable, kSlide}, PrintSlideCommand<2>},
    {{"prints", N(Command::Prints), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"cls", N(Command::Cls), Dispatch::InTable, {}}, ClsCommand},
    {{"flashing", N(Command::Flashing), Dispatch::InTable, {}}, NarrowBody<AcceptLine>},
    {{"loadpcx", N(Command::Loadpcx), Dispatch::InTable,
      {arg::File("picture").As(ArgumentRole::Picture), arg::Point(), arg::IntegerPair("width, height").Separated(),
       arg::Integer("mode").As(ArgumentRole::PictureMode)}},
     LoadpcxCommand},
    {{"loadfont", N(Command::Loadfont), Dispatch::InTable, {arg::File("font").As(ArgumentRole::Font)}}, LoadfontCommand},
    {{"putfont", N(Command::Putfont), Dispatch::InTable,
      {arg::Integer("place").Separated(), arg::Integer("first glyph").Separated(), arg::Integer("count")}},
     PutfontCommand},
};

constexpr SetKeyRowOn<GraphicsContext> kSetKeys[] = {
    {{"scale", static_cast<int16_t>(SetKey::Scale), {arg::IntegerPair("x scale, y scale")}}, SetScaleKey},
    {{"color", static_cast<int16_t>(SetKey::Color), {arg::Colour()}}, SetColorKey},
    {{"background", static_cast<int16_t>(SetKey::Background), {arg::Colour()}}, SetBackgroundKey},
};
// clang-format on

}  // namespace

std::span<const CommandRowOn<GraphicsContext>> GraphicsCommandRows() { return kRows; }
std::span<const SetKeyRowOn<GraphicsContext>> GraphicsSetKeyRows() { return kSetKeys; }

}  // namespace sirvane
