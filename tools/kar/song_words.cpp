#include "kar/song_words.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "common/utf8_text.h"

namespace sirvane::tools {

namespace {

constexpr uint8_t kText = 0x01;
constexpr uint8_t kTrackName = 0x03;
constexpr uint8_t kLyric = 0x05;

// Latin-1 letters 0xC0 to 0xFF without their accents.
constexpr const char* kUnaccented = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";

std::string Text(const std::vector<uint8_t>& data) { return {data.begin(), data.end()}; }

// The text of an event as UTF-8 (read as UTF-8 when it is, else in code page 1252), tabs and
// no-break spaces as blanks, other control characters left out.
std::string WordsText(const std::string& raw) {
  std::string text;
  for (const uint32_t point : CodePoints(raw)) {
    if (point == '\t' || point == 0xA0) {
      text += ' ';
    } else if (point >= 32 && point != 0x7F) {
      text += Utf8(point);
    }
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The track with the most text events that are not "@" header lines: a .kar file's words track.
int WordsTrack(const MidiFile& song) {
  std::map<int, int> counts;
  for (const MidiEvent& e : song.events) {
    if (e.kind == MidiEventKind::kMeta && e.status == kText && !e.data.empty() && e.data[0] != '@') {
      ++counts[e.track];
    }
  }
  if (counts.empty()) return -1;
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// A text event or lyric: '/' and '\' break the line and the paragraph before what follows them;
// in a lyric a line end breaks the line after the text before it.
void AddSyllable(SongWords& words, double time, std::string raw, bool lineEndsBreak) {
  if (lineEndsBreak) {
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.back() = '/';
    std::replace(raw.begin(), raw.end(), '\r', ' ');
    std::replace(raw.begin(), raw.end(), '\n', ' ');
  }
  Syllable syllable{time, "", false, false};
  std::string piece;
  const auto add = [&] {
    syllable.text = WordsText(piece);
    if (!syllable.text.empty() || syllable.newLine || syllable.newParagraph) words.syllables.push_back(syllable);
    syllable = {time, "", false, false};
    piece.clear();
  };
  for (char c : raw) {
    if (c != '/' && c != '\\') {
      piece += c;
      continue;
    }
    if (!piece.empty()) add();
    (c == '\\' ? syllable.newParagraph : syllable.newLine) = true;
  }
  add();
}

}  // namespace

std::string PrintableText(const std::string& text, std::set<uint32_t>* undrawn) {
  std::string out;
  const auto plainer = [&](uint32_t point, const char* as) {
    if (undrawn != nullptr && point > 0x7E) undrawn->insert(point);
    out += as;
  };
  for (uint32_t point : CodePoints(text)) {
    if (point == '\'' || point == 0x2018 || point == 0x2019 || point == 0x201A || point == 0x2032) {
      out += '`';
    } else if (point == 0x201C || point == 0x201D || point == 0x201E || point == 0xAB || point == 0xBB) {
      out += '"';
    } else if (point == 0x2013 || point == 0x2014 || point == 0x2010) {
      out += '-';
    } else if (point == 0x2026) {
      out += "...";
    } else if (point == '\t' || point == 0xA0) {
      out += ' ';
    } else if (point >= 32 && point <= 125) {
      out += static_cast<char>(point);
    } else if (point == 0xDF) {
      plainer(point, "ss");
    } else if (point >= 0xC0 && point <= 0xFF && kUnaccented[point - 0xC0] != 'x' && kUnaccented[point - 0xC0] != '/') {
      const char letter[2] = {kUnaccented[point - 0xC0], 0};
      plainer(point, letter);
    } else if (point >= 32) {
      plainer(point, "");  // no letter of the font comes near it
    }
  }
  return out;
}

std::string LetterName(uint32_t point) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(point));
  return code + Utf8(point);
}

SongWords ReadSongWords(const MidiFile& song, const TempoMap& tempo) {
  SongWords words;
  const bool lyrics = std::any_of(song.events.begin(), song.events.end(), [](const MidiEvent& e) {
    return e.kind == MidiEventKind::kMeta && e.status == kLyric && !Trimmed(Text(e.data)).empty();
  });
  // Text events are words only in a .kar file, known by its "@" header lines ("@KMIDI KARAOKE
  // FILE", "@T" title, "@L" language, "@V" version, "@I" information); elsewhere they are names,
  // copyright lines and notes of the sequencer.
  const bool karaoke = std::any_of(song.events.begin(), song.events.end(), [](const MidiEvent& e) {
    return e.kind == MidiEventKind::kMeta && e.status == kText && e.data.size() >= 2 && e.data[0] == '@' &&
           std::string("KTLVI").find(static_cast<char>(e.data[1])) != std::string::npos;
  });
  const int wordsTrack = lyrics || !karaoke ? -1 : WordsTrack(song);
  int headerTitles = 0;
  for (const MidiEvent& e : song.events) {
    if (e.kind != MidiEventKind::kMeta) continue;
    const std::string text = Text(e.data);
    if (e.status == kText && text.size() > 2 && text[0] == '@' && text[1] == 'T') {
      std::string& field = headerTitles++ == 0 ? words.title : words.artist;
      if (headerTitles <= 2) field = Trimmed(WordsText(text.substr(2)));
    } else if (e.status == kTrackName && lyrics && e.track == 0 && words.title.empty() && headerTitles == 0) {
      words.title = Trimmed(WordsText(text));
    } else if (lyrics ? e.status == kLyric
                      : (wordsTrack >= 0 && e.status == kText && e.track == wordsTrack && text[0] != '@')) {
      AddSyllable(words, tempo.Seconds(e.pulse), text, lyrics);
    }
  }
  return words;
}

namespace {

// The line's text without its outer blanks, and its parts with it; a part ending in a blank that
// went ends with the line.
DisplayLine Finished(DisplayLine line) {
  const size_t lead = std::min(line.text.find_first_not_of(' '), line.text.size());
  line.text = Trimmed(line.text);
  std::vector<SungPart> parts;
  for (SungPart part : line.parts) {
    part.end = std::min(part.end > lead ? part.end - lead : 0, line.text.size());
    if (part.end == 0 || (!parts.empty() && parts.back().end >= part.end)) continue;
    parts.push_back(part);
  }
  if (!parts.empty()) parts.back().end = line.text.size();
  line.parts = parts;
  return line;
}

// Letters [from, to) of a line as a line of their own, from the time of the syllable they begin in.
DisplayLine Piece(const DisplayLine& line, size_t from, size_t to) {
  DisplayLine piece{line.time, line.text.substr(from, to - from), from == 0 && line.newParagraph, {}};
  bool started = false;
  for (const SungPart& part : line.parts) {
    if (part.end <= from) continue;
    if (!started) piece.time = part.time, started = true;
    piece.parts.push_back({part.time, std::min(part.end, to) - from});
    if (part.end >= to) break;
  }
  return Finished(piece);
}

// A line too long for `width` in as few lines as hold it, broken at the blanks nearest to equal
// lengths, so that no word is left alone on a line; a word longer than a line is cut.
void Balanced(const DisplayLine& line, size_t width, std::vector<DisplayLine>& lines) {
  const size_t length = line.text.size();
  size_t from = 0;
  for (size_t pieces = (length + width - 1) / width; pieces > 1; --pieces) {
    const size_t ideal = from + (length - from) / pieces;
    size_t best = std::string::npos;
    for (size_t at = from + 1; at <= std::min(from + width, length - 1); ++at) {
      const bool fits = line.text[at] == ' ' && length - at - 1 <= (pieces - 1) * width;
      if (fits && (best == std::string::npos ||
                   (at > ideal ? at - ideal : ideal - at) < (best > ideal ? best - ideal : ideal - best))) {
        best = at;
      }
    }
    const size_t cut = best == std::string::npos ? from + width : best;
    const DisplayLine piece = Piece(line, from, cut);
    if (!piece.text.empty()) lines.push_back(piece);
    from = best == std::string::npos ? cut : cut + 1;
  }
  const DisplayLine last = Piece(line, from, length);
  if (!last.text.empty()) lines.push_back(last);
}

}  // namespace

std::vector<DisplayLine> LayOutLines(const std::vector<Syllable>& syllables, size_t width) {
  std::vector<DisplayLine> lines;
  DisplayLine current;
  bool open = false;       // `current` has a syllable
  bool paragraph = false;  // the next line starts a paragraph
  const auto close = [&] {
    current = Finished(current);
    if (current.text.size() > width) {
      Balanced(current, width, lines);
    } else if (!current.text.empty()) {
      lines.push_back(current);
    }
    open = false;
  };
  for (const Syllable& s : syllables) {
    if (s.newLine || s.newParagraph) {
      if (open) close();
      paragraph = paragraph || s.newParagraph;
    }
    if (s.text.empty()) continue;
    if (!open) {
      current = {s.time, "", paragraph, {}};
      paragraph = false;
      open = true;
    }
    for (char c : s.text) {
      if (c != ' ' || current.text.empty() || current.text.back() != ' ') current.text += c;  // one blank between words
    }
    current.parts.push_back({s.time, current.text.size()});
  }
  if (open) close();
  return lines;
}

}  // namespace sirvane::tools
