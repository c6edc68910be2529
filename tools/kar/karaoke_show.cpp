#include "kar/karaoke_show.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "graphics/colours.h"
#include "kar/fm_arranger.h"
#include "kar/handler_time.h"
#include "kar/timer_points.h"

namespace sirvane::tools {

namespace {

constexpr int kScreenWidth = 320;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 14;
constexpr int kCellSide = 24;     // of a "putfont" glyph, every pixel of which it paints
constexpr int kPlaceBias = 9216;  // "putfont" takes 320 * y + x plus this
constexpr int kFooterY = 186;     // the hint of the keys
constexpr size_t kNameLines = 2;  // a title or an artist too long for one line takes two
constexpr int kNameGap = 8;       // rows between the title and the artist
constexpr uint32_t kEscapeCheckTicksPerSecond = 1;
constexpr uint32_t kEndMargin = 10;      // ticks: the last wait ends this far before the song at least
constexpr double kRestSeconds = 5;       // a rest this long before a line brings a countdown
constexpr double kCountdownSeconds = 3;  // the countdown's length
constexpr int kBarSteps = 6, kBarWidth = 120, kBarHeight = 4,
              kBarGap = 4;  // a wait in a long gap ends this often, so Esc is taken

const std::vector<ShowStyle>& Styles() {
  static const std::vector<ShowStyle> styles = {
      // Rows clear of the hint at 186; own letters in 24-row cells.
      {"classic", 1, "yellow", "white", "blue", 40, 146, 166, 14, 20, 130, 156},
      {"big", 2, "lightgreen", "gray", "black", 24, 100, 144, 20, 20, 100, 144},
  };
  return styles;
}

// The first letter's x of `length` letters `advance` apart, centred, the last of which paints
// `lastWidth` pixels; never past the right edge, where the video memory runs on into the next row.
int CentredX(size_t length, int advance, int lastWidth) {
  const int count = static_cast<int>(length);
  const int rightmost = kScreenWidth - (count > 0 ? (count - 1) * advance + lastWidth : 0);
  return std::max(0, std::min((kScreenWidth - count * advance) / 2, rightmost));
}

int CentredX(const std::string& text, int scale) {
  return CentredX(text.size(), kGlyphWidth * scale, kGlyphWidth * scale);
}

// A name as lines that fit `width` letters, broken between words; past `most` lines the last
// one ends in "..." (a full stop is a letter of every show's font).
std::vector<std::string> NameLines(const std::string& name, size_t width, size_t most = kNameLines) {
  std::vector<std::string> lines;
  for (const DisplayLine& line : LayOutLines({{0, name, true, false}}, width)) lines.push_back(line.text);
  if (lines.size() <= most) return lines;
  lines.resize(most);
  if (most == 0) return lines;
  std::string& last = lines.back();
  const size_t room = width - std::min<size_t>(width, 3);
  if (last.size() > room) {
    const size_t blank = last.rfind(' ', room);
    last.resize(blank == std::string::npos || blank == 0 ? room : blank);
  }
  last += "...";
  return lines;
}

// Every colour but the background's keeps its place: only entry 0, the clear pixels of a glyph,
// takes the background's colour, unless the words themselves are drawn in colour 0.
bool NeedsPalette(const ShowStyle& style) {
  std::string background = style.background, sung = style.sung, next = style.next;
  return ColourNumber(background) != 0 && ColourNumber(sung) != 0 && ColourNumber(next) != 0;
}

class ScriptWriter {
 public:
  ScriptWriter(const ShowPlan& plan, const ShowStyle& style)
      : plan_(plan), style_(style), points_(plan.clockRate, plan.endTick) {}

  ShowScript Write() {
    result_.palette = plan_.letters.OwnFont() && NeedsPalette(style_);
    result_.nameLetters = plan_.nameLetters.OwnFont() && plan_.nameLetters.FontFile() != plan_.letters.FontFile();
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

  bool Own() const { return plan_.letters.OwnFont(); }

  void TitlePage() {
    out_ << "prints a karaoke show made by sirvane-kar\n"
         << "onkey 'esc' 'stop'\n"
         << "checktempo\n";
    if (Own()) out_ << "loadfont '" << (result_.nameLetters ? kNameLettersFile : kLettersFile) << "'\n";
    if (result_.palette) out_ << "loadpcx '" << kPaletteFile << "' 0,0,0,0,9\n";
    out_ << "box '" << style_.background << "' 0,0,319,199,1\n";
    if (Own()) {
      OwnTitlePage();
      if (result_.nameLetters) out_ << "loadfont '" << kLettersFile << "'\n";
    } else {
      PrintTitlePage();
    }
    const std::string keys = "Esc stops, the arrows transpose";
    out_ << "print1 " << CentredX(keys, 1) << "," << kFooterY << " '" << keys << "' 'gray' '" << style_.background
         << "' 0,14\n";
  }

  // The title at twice the size when it fits a line, the artist at the style's; else smaller,
  // in two lines.
  void PrintTitlePage() {
    const size_t smallWidth = static_cast<size_t>(kScreenWidth / kGlyphWidth);
    const int titleScale = plan_.title.size() * 2 <= smallWidth ? 2 : 1;
    int y = style_.titleY;
    for (const std::string& line : NameLines(plan_.title, smallWidth)) {
      out_ << "print" << titleScale << "z " << CentredX(line, titleScale) << "," << y << " '" << line << "' '"
           << style_.sung << "' '" << style_.background << "'\n";
      y += kGlyphHeight * titleScale;
    }
    const int artistScale = plan_.artist.size() * style_.scale <= smallWidth ? style_.scale : 1;
    y = std::max(y, style_.titleY + 2 * kGlyphHeight) + kNameGap;
    for (const std::string& line : NameLines(plan_.artist, smallWidth)) {
      out_ << "print" << artistScale << " " << CentredX(line, artistScale) << "," << y << " '" << line << "' '"
           << style_.next << "' '" << style_.background << "' 0,14\n";
      y += kGlyphHeight * artistScale;
    }
  }

  // The title and the artist in the rows above the words' countdown bar: the title in two at
  // most, the artist in what is left.
  void OwnTitlePage() {
    const ShowLetters& letters = plan_.nameLetters;
    const size_t width = style_.LineWidth(letters);
    const size_t rows =
        static_cast<size_t>(std::max(2, (RowY(0) - kBarGap - kBarHeight - style_.titleY - kNameGap) / kCellSide));
    const std::vector<std::string> title = NameLines(plan_.title, width, std::min(kNameLines, rows - 1));
    int y = style_.titleY;
    for (const std::string& line : title) {
      DrawOwn(letters, OwnX(letters, line), y, line, 0, line.size(), style_.sung);
      y += kCellSide;
    }
    y += kNameGap;
    const size_t artistRows = std::min(kNameLines, rows - title.size());
    for (const std::string& line : NameLines(plan_.artist, width, artistRows)) {
      DrawOwn(letters, OwnX(letters, line), y, line, 0, line.size(), style_.next);
      y += kCellSide;
    }
  }

  int RowY(size_t line) const {
    if (Own()) return line % 2 == 0 ? style_.fontFirstRowY : style_.fontSecondRowY;
    return line % 2 == 0 ? style_.firstRowY : style_.secondRowY;
  }

  static int OwnX(const ShowLetters& letters, const std::string& text) {
    return CentredX(text.size(), letters.Advance(), kCellSide);
  }

  // The line, or its first `length` letters, where the whole line stands.
  void Print(size_t line, const std::string& colour, size_t length = std::string::npos) {
    const std::string& text = plan_.lines[line].text;
    if (!Own()) {
      out_ << "print" << style_.scale << " " << CentredX(text, style_.scale) << "," << RowY(line) << " '"
           << text.substr(0, length) << "' '" << colour << "' '" << style_.background << "' 0,14\n";
      return;
    }
    // Only the letters not yet drawn in this colour.
    const size_t end = std::min(length, text.size());
    const size_t from = colour == style_.sung && line == sungLine_ ? std::min(sungLength_, end) : 0;
    if (colour == style_.sung) sungLine_ = line, sungLength_ = end;
    DrawOwn(plan_.letters, OwnX(plan_.letters, text), RowY(line), text, from, end, colour);
  }

  // Letters [from, to) of `text` (glyph numbers of the song's own letters) from x: each
  // "putfont" paints its whole cell, over the start of the letters after it, so those are
  // drawn again, to the end of the line, in the next line's colour. A print of no rows before
  // them tells the transcript and the lyrics what is drawn.
  void DrawOwn(const ShowLetters& letters, int x, int y, const std::string& text, size_t from, size_t to,
               const std::string& colour) {
    out_ << "print1 " << x << "," << y << " '" << letters.Decode(text.substr(0, to)) << "' '" << colour << "' '"
         << style_.background << "' 0,0\n";
    const int advance = letters.Advance();
    const auto glyphs = [&](size_t first, size_t last, const std::string& inColour) {
      if (first >= last) return;
      out_ << "set color '" << inColour << "'\n";
      for (size_t k = first; k < last; ++k) {
        const int place = kScreenWidth * y + x + advance * static_cast<int>(k) + kPlaceBias;
        out_ << "putfont " << static_cast<int16_t>(place) << "," << static_cast<int>(static_cast<uint8_t>(text[k]))
             << ",1\n";
      }
    };
    glyphs(from, to, colour);
    if (from < to) glyphs(to, text.size(), style_.next);
  }

  // Before a line that follows a long rest, a bar above the words shrinks to nothing over the
  // last seconds. Boxes, not text, so that the lyrics of the show are the words alone.
  void CountDown(double lineTime) {
    const int y = RowY(0) - kBarGap - kBarHeight;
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
    const int height = Own() ? kCellSide : kGlyphHeight * style_.scale;
    out_ << "box '" << style_.background << "' 0," << RowY(line) << ",319," << height - 1 << ",1\n";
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
  size_t sungLine_ = std::string::npos;  // own letters: the line drawn in the sung colour up to sungLength_
  size_t sungLength_ = 0;
  size_t nextCue_ = 0;
};

}  // namespace

size_t ShowStyle::LineWidth(const ShowLetters& letters) const {
  if (!letters.OwnFont()) return LineWidth();
  return static_cast<size_t>((kScreenWidth - kCellSide) / letters.Advance() + 1);
}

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
