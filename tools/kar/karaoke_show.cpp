#include "kar/karaoke_show.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "kar/fm_arranger.h"
#include "kar/handler_time.h"
#include "kar/timer_points.h"

namespace sirvane::tools {

namespace {

constexpr int kScreenWidth = 320;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 14;
constexpr uint32_t kEscapeCheckTicksPerSecond = 1;
constexpr uint32_t kEndMargin = 10;      // ticks: the last wait ends this far before the song at least
constexpr double kRestSeconds = 5;       // a rest this long before a line brings a countdown
constexpr double kCountdownSeconds = 3;  // the countdown's length
constexpr int kBarSteps = 6, kBarWidth = 120, kBarHeight = 4,
              kBarGap = 4;  // a wait in a long gap ends this often, so Esc is taken

const std::vector<ShowStyle>& Styles() {
  static const std::vector<ShowStyle> styles = {
      {"classic", 1, "yellow", "white", "blue", 40, 146, 166},  // clear of the hint at 186
      {"big", 2, "lightgreen", "gray", "black", 24, 100, 144},
  };
  return styles;
}

int CentredX(const std::string& text, int scale) {
  const int width = static_cast<int>(text.size()) * kGlyphWidth * scale;
  return std::max(0, (kScreenWidth - width) / 2);
}

class ScriptWriter {
 public:
  ScriptWriter(const ShowPlan& plan, const ShowStyle& style)
      : plan_(plan), style_(style), points_(plan.clockRate, plan.endTick) {}

  ShowScript Write() {
    TitlePage();
    out_ << "cleartimer\nplaymusic '" << plan_.songName << "'\n";
    if (!plan_.lines.empty()) Print(0, style_.next);
    for (size_t i = 0; i < plan_.lines.size(); ++i) {
      const uint32_t tick = Tick(plan_.lines[i].time);
      const auto point = points_.Nearest(tick);
      if (!point || tick > plan_.endTick) {
        result_.linesLeftOut = plan_.lines.size() - i;
        break;
      }
      const double restFrom = i == 0                             ? 0
                              : plan_.lines[i - 1].parts.empty() ? plan_.lines[i - 1].time
                                                                 : plan_.lines[i - 1].parts.back().time;
      if (plan_.lines[i].time - restFrom >= kRestSeconds) CountDown(plan_.lines[i].time);
      CueUpTo(point->tick);
      WaitUntil(*point);
      const std::vector<SungPart>& parts = plan_.lines[i].parts;
      Print(i, style_.sung, parts.empty() ? std::string::npos : parts.front().end);
      if (i + 1 < plan_.lines.size()) {
        ClearRow(i + 1);
        Print(i + 1, style_.next);
      }
      SingParts(i);
      ++result_.linesTimed;
    }
    CueUpTo(plan_.endTick);
    if (const auto last = LastPointBefore(plan_.endTick > kEndMargin ? plan_.endTick - kEndMargin : 0)) {
      WaitUntil(*last);
    }
    out_ << "wait_music_end\nframe 'stop'\nquits\n";
    result_.text = out_.str();
    return result_;
  }

 private:
  uint32_t Tick(double seconds) const { return PlayedTick(plan_.playedTicks, SongTick(seconds, plan_.tickSeconds)); }

  void TitlePage() {
    const int s = style_.scale;
    out_ << "prints a karaoke show made by sirvane-kar\n"
         << "onkey 'esc' 'stop'\n"
         << "checktempo\n"
         << "box '" << style_.background << "' 0,0,319,199,1\n";
    const std::string title = plan_.title.substr(0, kScreenWidth / kGlyphWidth);
    const int titleScale = title.size() * kGlyphWidth * 2 <= static_cast<size_t>(kScreenWidth) ? 2 : 1;
    out_ << "print" << titleScale << "z " << CentredX(title, titleScale) << "," << style_.titleY << " '" << title
         << "' '" << style_.sung << "' '" << style_.background << "'\n";
    // The artist at the style's scale when the name fits, else at the small one.
    const int artistScale = plan_.artist.size() * kGlyphWidth * s <= static_cast<size_t>(kScreenWidth) ? s : 1;
    const std::string artist = plan_.artist.substr(0, kScreenWidth / kGlyphWidth);
    if (!artist.empty()) {
      out_ << "print" << artistScale << " " << CentredX(artist, artistScale) << ","
           << style_.titleY + 2 * kGlyphHeight + 8 << " '" << artist << "' '" << style_.next << "' '"
           << style_.background << "' 0,14\n";
    }
    const std::string keys = "Esc stops, the arrows transpose";
    out_ << "print1 " << CentredX(keys, 1) << ",186 '" << keys << "' 'gray' '" << style_.background << "' 0,14\n";
  }

  int RowY(size_t line) const { return line % 2 == 0 ? style_.firstRowY : style_.secondRowY; }

  // The line, or its first `length` letters, where the whole line stands.
  void Print(size_t line, const std::string& colour, size_t length = std::string::npos) {
    const std::string& text = plan_.lines[line].text;
    out_ << "print" << style_.scale << " " << CentredX(text, style_.scale) << "," << RowY(line) << " '"
         << text.substr(0, length) << "' '" << colour << "' '" << style_.background << "' 0,14\n";
  }

  // Before a line that follows a long rest, a bar above the words shrinks to nothing over the
  // last seconds. Boxes, not text, so that the lyrics of the show are the words alone.
  void CountDown(double lineTime) {
    const int y = style_.firstRowY - kBarGap - kBarHeight;
    for (int step = 0; step <= kBarSteps; ++step) {
      const double at = lineTime - kCountdownSeconds * (kBarSteps - step) / kBarSteps;
      const auto point = points_.Nearest(Tick(at));
      if (!point || point->argument <= lastArgument_) continue;
      CueUpTo(point->tick);
      WaitUntil(*point);
      const int width = kBarWidth * (kBarSteps - step) / kBarSteps;
      const int x = (kScreenWidth - kBarWidth) / 2;
      if (step == 0) {
        out_ << "box '" << style_.sung << "' " << x << "," << y << "," << kBarWidth << "," << kBarHeight << ",1\n";
      } else {
        out_ << "box '" << style_.background << "' " << x + width << "," << y << "," << kBarWidth - width << ","
             << kBarHeight << ",1\n";
      }
    }
  }

  // Syllable by syllable, the sung part of the line grows in the sung colour: at each later
  // syllable's timer point the line up to it is drawn again (syllables on one point together).
  void SingParts(size_t line) {
    const std::vector<SungPart>& parts = plan_.lines[line].parts;
    std::optional<TimerPoints::Point> pending;
    size_t length = 0;
    const auto flush = [&] {
      if (!pending) return;
      CueUpTo(pending->tick);
      WaitUntil(*pending);
      Print(line, style_.sung, length);
    };
    for (size_t k = 1; k < parts.size(); ++k) {
      const uint32_t tick = Tick(parts[k].time);
      const auto point = points_.Nearest(tick);
      if (!point || tick > plan_.endTick) break;
      if (point->argument <= lastArgument_) {  // on the point already waited for: drawn with the next
        length = parts[k].end;
        if (!pending) pending = *point;
        continue;
      }
      if (pending && point->argument != pending->argument) flush();
      pending = *point;
      length = parts[k].end;
    }
    flush();
  }

  void ClearRow(size_t line) {
    out_ << "box '" << style_.background << "' 0," << RowY(line) << ",319," << kGlyphHeight * style_.scale - 1
         << ",1\n";
  }

  // The last point not after `tick`.
  std::optional<TimerPoints::Point> LastPointBefore(uint32_t tick) const {
    for (uint32_t t = tick;; --t) {
      const auto point = points_.Nearest(t);
      if (point && point->tick <= tick) return point;
      if (t == 0) return std::nullopt;
    }
  }

  // The parts of the song cued on points up to `tick`, each right after its wait: the part
  // before has played its last event, and the next one's first falls due a few ticks on.
  void CueUpTo(uint32_t tick) {
    for (; nextCue_ < plan_.cues.size() && plan_.cues[nextCue_].point.tick <= tick; ++nextCue_) {
      WaitUntil(plan_.cues[nextCue_].point);
      out_ << "playmidi '" << plan_.cues[nextCue_].songName << "'\n";
    }
  }

  // Waits for `point`, with shorter waits on the way through a long gap so that Esc stops the
  // show within about a second.
  void WaitUntil(const TimerPoints::Point& point) {
    const uint32_t stride = plan_.clockRate / kEscapeCheckTicksPerSecond;
    for (uint32_t tick = lastTick_ + stride; tick + stride / 2 < point.tick; tick += stride) {
      if (const auto between = points_.Nearest(tick); between && between->argument > lastArgument_) {
        out_ << "waittimer " << between->argument << "\n";
        lastArgument_ = between->argument;
      }
    }
    out_ << "waittimer " << point.argument << "\n";
    lastArgument_ = point.argument;
    lastTick_ = point.tick;
  }

  const ShowPlan& plan_;
  const ShowStyle& style_;
  TimerPoints points_;
  std::ostringstream out_;
  ShowScript result_;
  uint32_t lastTick_ = 0;
  int lastArgument_ = -1;
  size_t nextCue_ = 0;
};

}  // namespace

const ShowStyle* FindShowStyle(const std::string& name) {
  for (const ShowStyle& style : Styles()) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

std::vector<std::string> ShowStyleNames() {
  std::vector<std::string> names;
  for (const ShowStyle& style : Styles()) names.push_back(style.name);
  return names;
}

ShowScript WriteShowScript(const ShowPlan& plan, const ShowStyle& style) { return ScriptWriter(plan, style).Write(); }

}  // namespace sirvane::tools
