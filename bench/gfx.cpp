// Drawing speed of the graphics library on the machine's video memory (mode 19).
#include "gfx/gfx.h"

#include <benchmark/benchmark.h>

#include "platform/machine.h"

namespace sirvane {
namespace {

constexpr std::array<uint8_t, 8> kCheckerboard{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// The whole screen flooded through a checkerboard, up to a frame in the fill colour.
void FloodFillScreen(benchmark::State& state) {
  Machine machine;
  Gfx gfx(machine);
  gfx.GfxSetVideoMode(19);
  gfx.GfxSetColour(4);
  for (auto _ : state) {
    gfx.GfxClearScreen();
    gfx.GfxRectangle(GfxControl::Outline, 0, 0, 319, 199);
    gfx.GfxSetFillMask(kCheckerboard);
    gfx.GfxFloodFill(160, 100, 4);
  }
  state.SetItemsProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(FloodFillScreen);

// A filled ellipse much larger than the screen: the work is bounded by the visible rows.
void HugeFilledEllipse(benchmark::State& state) {
  Machine machine;
  Gfx gfx(machine);
  gfx.GfxSetVideoMode(19);
  for (auto _ : state) gfx.GfxEllipse(GfxControl::Fill, -32768, -32768, 32767, 32767);
}
BENCHMARK(HugeFilledEllipse);

// A screen of cell text, scrolling once per row at the bottom.
void CellTextScreen(benchmark::State& state) {
  Machine machine;
  Gfx gfx(machine);
  gfx.GfxSetVideoMode(19);
  const std::string row(40, 'A');
  for (auto _ : state) {
    for (int i = 0; i < 25; ++i) gfx.GfxOutText(row);
  }
  state.SetItemsProcessed(state.iterations() * 25 * 40);
}
BENCHMARK(CellTextScreen);

}  // namespace
}  // namespace sirvane
