// Registers the bodies of the graphics commands and of the graphics keys of "set".
#include "engine/command_table.h"
#include "engine/runtime.h"
#include "graphics/bitmap_fonts.h"
#include "graphics/draw_object.h"
#include "graphics/pcx_loader.h"
#include "graphics/screen_effects.h"
#include "graphics/set_command.h"
#include "graphics/shapes.h"
#include "graphics/spray.h"
#include "graphics/text_printing.h"

namespace sirvane {

void AddGraphicsCommands(CommandBodies& bodies) {
  bodies.Set(Command::At, AtCommand);
  bodies.Set(Command::Locate, LocateCommand);
  bodies.Set(Command::Line, LineCommand);
  bodies.Set(Command::Box, BoxCommand);
  bodies.Set(Command::Roundbox, RoundboxCommand);
  bodies.Set(Command::Saybox, AcceptLine);
  bodies.Set(Command::Triangle, AcceptLine);
  bodies.Set(Command::Spray, SprayCommand);
  bodies.Set(Command::Box3d, Box3dCommand);
  bodies.Set(Command::Arc, ArcCommand);
  bodies.Set(Command::Circle, CircleCommand);
  bodies.Set(Command::Ellipse, EllipseCommand);
  bodies.Set(Command::Cylinder, AcceptLine);
  bodies.Set(Command::Roundbar, AcceptLine);
  bodies.Set(Command::Draw, DrawCommand);
  bodies.Set(Command::Set, SetCommand);
  bodies.Set(Command::Print, PrintCommand);
  bodies.Set(Command::Print1, PrintBandCommand<1>);
  bodies.Set(Command::Print2, PrintBandCommand<2>);
  bodies.Set(Command::Print3, PrintBandCommand<3>);
  bodies.Set(Command::Print4, PrintBandCommand<4>);
  bodies.Set(Command::Print1z, PrintOpeningCommand<1>);
  bodies.Set(Command::Print2z, PrintOpeningCommand<2>);
  bodies.Set(Command::Print3z, PrintOpeningCommand<3>);
  bodies.Set(Command::Print4z, PrintOpeningCommand<4>);
  bodies.Set(Command::Print1m, PrintSlideCommand<1>);
  bodies.Set(Command::Print2m, PrintSlideCommand<2>);
  bodies.Set(Command::Prints, AcceptLine);
  bodies.Set(Command::Cls, ClsCommand);
  bodies.Set(Command::Flashing, AcceptLine);
  bodies.Set(Command::Loadpcx, LoadpcxCommand);
  bodies.Set(Command::Loadfont, LoadfontCommand);
  bodies.Set(Command::Putfont, PutfontCommand);
  bodies.Set(SetKey::Scale, SetScaleKey);
  bodies.Set(SetKey::Color, SetColorKey);
  bodies.Set(SetKey::Background, SetBackgroundKey);
}

}  // namespace sirvane
