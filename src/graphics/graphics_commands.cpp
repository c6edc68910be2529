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

namespace {

void Register(CommandBodies& bodies, Command command, CommandBody body) {
  bodies.commands[static_cast<size_t>(command)] = body;
}

void RegisterKey(CommandBodies& bodies, SetKey key, CommandBody body) {
  bodies.setKeys[static_cast<size_t>(key)] = body;
}

}  // namespace

void AddGraphicsCommands(CommandBodies& bodies) {
  Register(bodies, Command::At, AtCommand);
  Register(bodies, Command::Locate, LocateCommand);
  Register(bodies, Command::Line, LineCommand);
  Register(bodies, Command::Box, BoxCommand);
  Register(bodies, Command::Roundbox, RoundboxCommand);
  Register(bodies, Command::Saybox, AcceptedCommand);
  Register(bodies, Command::Triangle, AcceptedCommand);
  Register(bodies, Command::Spray, SprayCommand);
  Register(bodies, Command::Box3d, Box3dCommand);
  Register(bodies, Command::Arc, ArcCommand);
  Register(bodies, Command::Circle, CircleCommand);
  Register(bodies, Command::Ellipse, EllipseCommand);
  Register(bodies, Command::Cylinder, AcceptedCommand);
  Register(bodies, Command::Roundbar, AcceptedCommand);
  Register(bodies, Command::Draw, DrawCommand);
  Register(bodies, Command::Set, SetCommand);
  Register(bodies, Command::Print, PrintCommand);
  Register(bodies, Command::Print1, PrintBandCommand<1>);
  Register(bodies, Command::Print2, PrintBandCommand<2>);
  Register(bodies, Command::Print3, PrintBandCommand<3>);
  Register(bodies, Command::Print4, PrintBandCommand<4>);
  Register(bodies, Command::Print1z, PrintOpeningCommand<1>);
  Register(bodies, Command::Print2z, PrintOpeningCommand<2>);
  Register(bodies, Command::Print3z, PrintOpeningCommand<3>);
  Register(bodies, Command::Print4z, PrintOpeningCommand<4>);
  Register(bodies, Command::Print1m, PrintSlideCommand<1>);
  Register(bodies, Command::Print2m, PrintSlideCommand<2>);
  Register(bodies, Command::Prints, AcceptedCommand);
  Register(bodies, Command::Cls, ClsCommand);
  Register(bodies, Command::Flashing, AcceptedCommand);
  Register(bodies, Command::Loadpcx, LoadpcxCommand);
  Register(bodies, Command::Loadfont, LoadfontCommand);
  Register(bodies, Command::Putfont, PutfontCommand);
  RegisterKey(bodies, SetKey::Scale, SetScaleKey);
  RegisterKey(bodies, SetKey::Color, SetColorKey);
  RegisterKey(bodies, SetKey::Background, SetBackgroundKey);
}

}  // namespace sirvane
