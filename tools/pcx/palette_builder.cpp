/*
 * Reduces a picture to at most 256 colours and maps each pixel to one of them. Distinct colours
 * are counted first; if they fit, they become the palette as they are, otherwise median cut splits
 * the colour list into boxes and averages each. Either way every distinct colour is then matched
 * to its nearest palette entry once, and the pixels look up that result.
 */
#include "pcx/palette_builder.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace sirvane::tools {

namespace {

constexpr size_t kPaletteSize = 256;

// Channel 0 is red, 1 green and 2 blue: channel 1 of 0x123456 is shifted by 8 and gives 0x34.
int Component(Rgb rgb, int channel) { return static_cast<int>(rgb >> (16 - 8 * channel) & 0xFF); }

struct WeightedColour {
  Rgb rgb = 0;
  uint64_t count = 0;
};

// A box of median cut: a range of the colour list.
struct Box {
  size_t begin = 0;
  size_t end = 0;
};

// The channel with the widest spread in the box, and that spread.
std::pair<int, int> WidestChannel(const std::vector<WeightedColour>& colours, const Box& box) {
  // Starting below zero lets even a box of one colour choose a channel, with spread 0. On a tie
  // the earlier channel stays.
  std::pair<int, int> widest{0, -1};
  for (int channel = 0; channel < 3; ++channel) {
    int low = 255;
    int high = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      low = std::min(low, Component(colours[i].rgb, channel));
      high = std::max(high, Component(colours[i].rgb, channel));
    }
    if (high - low > widest.second) widest = {channel, high - low};
  }
  return widest;
}

// Sorts the box along its widest channel and cuts it where half its pixels lie on each side.
std::pair<Box, Box> SplitBox(std::vector<WeightedColour>& colours, const Box& box) {
  const int channel = WidestChannel(colours, box).first;
  std::sort(colours.begin() + box.begin, colours.begin() + box.end, [channel](const auto& a, const auto& b) {
    const int ca = Component(a.rgb, channel);
    const int cb = Component(b.rgb, channel);
    // Colours equal in the channel are ordered by their full value, which makes the order, and so
    // the palette, independent of the sort's workings.
    return ca != cb ? ca < cb : a.rgb < b.rgb;
  });
  uint64_t total = 0;
  for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
  uint64_t below = 0;
  size_t cut = box.begin + 1;
  // Stopping before the last colour leaves both halves with at least one. Counts 1, 1, 6 never
  // reach half of 8 in time, so the cut falls after the second colour; counts 5, 1, 1 cut after
  // the first.
  for (size_t i = box.begin; i + 1 < box.end; ++i) {
    below += colours[i].count;
    cut = i + 1;
    if (2 * below >= total) break;
  }
  return {{box.begin, cut}, {cut, box.end}};
}

Rgb AverageColour(const std::vector<WeightedColour>& colours, const Box& box) {
  uint64_t sums[3] = {0, 0, 0};
  uint64_t total = 0;
  for (size_t i = box.begin; i < box.end; ++i) {
    for (int channel = 0; channel < 3; ++channel)
      sums[channel] += Component(colours[i].rgb, channel) * colours[i].count;
    total += colours[i].count;
  }
  Rgb rgb = 0;
  // Adding half the total rounds to the nearest value: 10 and 11, one pixel each, give (21 + 1) /
  // 2 = 11.
  for (int channel = 0; channel < 3; ++channel) rgb = rgb << 8 | static_cast<Rgb>((sums[channel] + total / 2) / total);
  return rgb;
}

std::vector<Rgb> MedianCut(std::vector<WeightedColour> colours) {
  std::vector<Box> boxes{{0, colours.size()}};
  // Kept in step with boxes, entry for entry, so that a round measures only the two new halves.
  std::vector<int> spreads{WidestChannel(colours, boxes[0]).second};
  while (boxes.size() < kPaletteSize) {
    // Split the box with the widest spread (the first such box on a tie), if any has two colours.
    size_t chosen = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      if (chosen == boxes.size() || spreads[i] > spreads[chosen]) chosen = i;
    }
    if (chosen == boxes.size()) break;
    const auto [low, high] = SplitBox(colours, boxes[chosen]);
    boxes[chosen] = low;
    spreads[chosen] = WidestChannel(colours, low).second;
    boxes.push_back(high);
    spreads.push_back(WidestChannel(colours, high).second);
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) palette.push_back(AverageColour(colours, box));
  return palette;
}

// Compares squared distances over the three channels. The first of equally near entries wins, and
// a colour that is in the palette finds itself at distance 0. The index fits a byte because a
// palette has at most 256 entries.
uint8_t Nearest(const std::vector<Rgb>& palette, Rgb rgb) {
  size_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long distance = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const long d = Component(palette[i], channel) - Component(rgb, channel);
      distance += d * d;
    }
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

IndexedPicture BuildPalette(const RgbPicture& picture) {
  IndexedPicture indexed{picture.width, picture.height, {}, {}};
  std::vector<Rgb> firstSeen;
  std::map<Rgb, uint64_t> counts;
  for (Rgb rgb : picture.pixels) {
    if (counts[rgb]++ == 0) firstSeen.push_back(rgb);
  }
  std::vector<Rgb> palette = firstSeen;
  if (palette.size() > kPaletteSize) {
    std::vector<WeightedColour> colours;
    // The map hands out colours in ascending order, giving median cut a fixed starting order
    // wherever the pixels lie.
    for (const auto& [rgb, count] : counts) colours.push_back({rgb, count});
    palette = MedianCut(std::move(colours));
  }
  std::unordered_map<Rgb, uint8_t> indexOf;
  for (const auto& entry : counts) indexOf[entry.first] = Nearest(palette, entry.first);
  indexed.pixels.reserve(picture.pixels.size());
  for (Rgb rgb : picture.pixels) indexed.pixels.push_back(indexOf[rgb]);
  // A shorter palette leaves the remaining entries at their initial 0.
  std::copy(palette.begin(), palette.end(), indexed.palette.begin());
  return indexed;
}

}  // namespace sirvane::tools
