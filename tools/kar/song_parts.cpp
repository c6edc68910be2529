#include "kar/song_parts.h"

#include <algorithm>

#include "common/cmf_writer.h"
#include "common/input_error.h"

namespace sirvane::tools {

namespace {

constexpr uint32_t kSearchTicks = 280;  // how far before the last point that fits a better one is sought
constexpr uint32_t kEnoughGap = 8;      // ticks between cue and next event that need no better point

bool Fits(const Song& song) {
  try {
    WriteCmf(song);
    return true;
  } catch (const InputError&) {
    return false;
  }
}

// The events in (from, to], their ticks counted from `origin`, ending at `end`.
Song Part(const Song& song, uint32_t from, uint32_t to, uint32_t origin, uint32_t end, bool first) {
  Song part = song;
  part.events.clear();
  for (const SongEvent& e : song.events) {
    if ((first ? e.tick >= from : e.tick > from) && e.tick <= to)
      part.events.push_back({e.tick - origin, e.line, e.bytes});
  }
  part.endTick = end - origin;
  return part;
}

// Every timer point of the song, in order.
std::vector<TimerPoints::Point> AllPoints(const Song& song) {
  const TimerPoints timer(song.clockRate, song.endTick);
  std::vector<TimerPoints::Point> points;
  for (uint32_t tick = 0; tick <= song.endTick; ++tick) {
    const auto point = timer.Nearest(tick);
    if (!point) break;
    if (points.empty() || point->tick > points.back().tick) points.push_back(*point);
  }
  return points;
}

}  // namespace

SongParts SplitToFit(const Song& song) {
  SongParts result;
  result.endTick = song.endTick;
  std::vector<uint32_t> eventTicks;
  for (const SongEvent& e : song.events) eventTicks.push_back(e.tick);
  std::sort(eventTicks.begin(), eventTicks.end());
  const auto nextEvent = [&](uint32_t tick) {
    const auto at = std::upper_bound(eventTicks.begin(), eventTicks.end(), tick);
    return at == eventTicks.end() ? song.endTick : *at;
  };
  const std::vector<TimerPoints::Point> points = AllPoints(song);

  uint32_t from = 0, origin = 0;  // the last part ended on tick `from`; the next starts on `origin`
  bool first = true;
  const auto partTo = [&](uint32_t to, uint32_t end) { return Part(song, from, to, origin, end, first); };
  while (!Fits(partTo(song.endTick, song.endTick))) {
    const auto fitsTo = [&](uint32_t to) { return Fits(partTo(to, nextEvent(to))); };
    auto lo = std::upper_bound(points.begin(), points.end(), from,
                               [](uint32_t t, const TimerPoints::Point& p) { return t < p.tick; });
    if (lo == points.end() || !fitsTo(lo->tick)) {
      // No later point to cue a part on: the song ends where this part is full.
      uint32_t fits = from, fails = song.endTick;
      while (fails - fits > 1) {
        const uint32_t middle = fits + (fails - fits) / 2;
        (Fits(partTo(middle, middle + 1)) ? fits : fails) = middle;
      }
      result.parts.push_back(partTo(fits, fits + 1));
      result.cutAtTick = fits + 1;
      result.endTick = fits + 1;
      return result;
    }
    auto hi = points.end();
    while (hi - lo > 1) {
      const auto middle = lo + (hi - lo) / 2;
      (fitsTo(middle->tick) ? lo : hi) = middle;
    }
    // Of the points shortly before, the one followed by the longest rest (enough is enough).
    const auto rest = [&](const TimerPoints::Point& p) { return nextEvent(p.tick) - p.tick; };
    auto best = lo;
    for (auto p = lo; p->tick > from && lo->tick - p->tick <= kSearchTicks && rest(*best) < kEnoughGap; --p) {
      if (rest(*p) > rest(*best)) best = p;
      if (p == points.begin()) break;
    }
    result.parts.push_back(partTo(best->tick, nextEvent(best->tick)));
    result.cues.push_back(*best);
    from = best->tick;
    origin = nextEvent(best->tick);
    first = false;
  }
  result.parts.push_back(partTo(song.endTick, song.endTick));
  return result;
}

}  // namespace sirvane::tools
