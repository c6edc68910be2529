/*
 * Builds lists of timed key words from two sources. A written schedule is cut at its bare commas,
 * then each item at its first colon into a time and a key, and the key's escapes are resolved
 * last; the first bad item ends the parse with a message that quotes it. Typed text is taken byte
 * by byte and has no errors, just a count of skipped bytes. Both space their characters by
 * kTypingInterval.
 */
#include "host/key_schedule.h"

#include <algorithm>

#include "capture/show_seconds.h"
#include "host/key_words.h"

namespace sirvane {

namespace {

constexpr std::string_view kTextPrefix = "text=";

// Splits at commas that no backslash escapes; escapes stay in the items.
std::vector<std::string_view> SplitItems(std::string_view schedule) {
  std::vector<std::string_view> items;
  size_t start = 0;
  for (size_t i = 0; i < schedule.size(); ++i) {
    if (schedule[i] == '\\') {
      // Steps over the escaped character, so `1:\,,2:x` splits into `1:\,` and `2:x`.
      ++i;
    } else if (schedule[i] == ',') {
      items.push_back(schedule.substr(start, i - start));
      start = i + 1;
    }
  }
  // After a trailing comma this item is empty, and the parser then rejects it for having no colon.
  items.push_back(schedule.substr(start));
  return items;
}

std::optional<std::string> Unescape(std::string_view raw, std::string& error) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out += raw[i];
      continue;
    }
    if (i + 1 == raw.size()) {
      error = "a backslash ends it (write \\\\ for a backslash)";
      return std::nullopt;
    }
    const char next = raw[++i];
    if (next != ',' && next != ':' && next != '\\') {
      error = std::string("\\") + next + " is no escape (only \\, \\: and \\\\ are)";
      return std::nullopt;
    }
    out += next;
  }
  return out;
}

// Each of these 95 characters stands in a keyboard row of key_words.cpp, so KeyWordsOf can
// dereference the looked-up word without a test.
bool Typeable(char c) { return c >= 0x20 && c <= 0x7E; }

// The key words of one item's KEY, or nothing with `error` set.
std::optional<std::vector<uint16_t>> KeyWordsOf(std::string_view rawKey, std::string& error) {
  const bool text = rawKey.substr(0, kTextPrefix.size()) == kTextPrefix;
  const auto key = Unescape(text ? rawKey.substr(kTextPrefix.size()) : rawKey, error);
  if (!key) return std::nullopt;
  std::vector<uint16_t> words;
  // A lone character is typed as itself, anything longer must be a name: `1:enter` is one key,
  // `1:text=enter` five.
  if (text || key->size() == 1) {
    if (key->empty()) {
      error = "text= has no characters";
      return std::nullopt;
    }
    for (char c : *key) {
      if (!Typeable(c)) {
        error = "only printable ASCII characters can be typed";
        return std::nullopt;
      }
      words.push_back(*KeyWordForCharacter(c));
    }
    return words;
  }
  if (const auto word = KeyWordForName(*key)) {
    words.push_back(*word);
    return words;
  }
  error = "\"" + *key + "\" is not a key (a character, a key name such as enter or f1, or text=...)";
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScheduledKey>> ParseKeySchedule(std::string_view schedule, std::string& error) {
  std::vector<ScheduledKey> keys;
  if (schedule.empty()) return keys;
  for (std::string_view item : SplitItems(schedule)) {
    const std::string quoted = std::string("\"").append(item).append("\": ");
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos) {
      error = quoted + "expected TIME:KEY";
      return std::nullopt;
    }
    const auto time = ParseShowSeconds(item.substr(0, colon));
    if (!time) {
      error = quoted + "the time must be seconds such as 2 or 1.5";
      return std::nullopt;
    }
    std::string keyError;
    const auto words = KeyWordsOf(item.substr(colon + 1), keyError);
    if (!words) {
      error = quoted + keyError;
      return std::nullopt;
    }
    for (size_t i = 0; i < words->size(); ++i) {
      // `2:text=abc` puts a at 2 s, b at 2.03 s and c at 2.06 s.
      keys.push_back({*time + static_cast<ShowTime>(i) * kTypingInterval, (*words)[i]});
    }
  }
  // Items may be out of order, and a text may run past the next item's time: `1:text=abc,1.04:x`
  // types a, b, x, c.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const ScheduledKey& a, const ScheduledKey& b) { return a.time < b.time; });
  return keys;
}

std::vector<ScheduledKey> TypedTextKeys(std::string_view text, ShowTime start, size_t& skippedBytes) {
  std::vector<ScheduledKey> keys;
  ShowTime time = start;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    // Drops the CR of a CR LF so that the pair gives one Enter, from the LF; a CR at the very end
    // of the text is an Enter itself.
    if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    uint16_t word = byte;  // a byte no key types arrives with scan code 0, as Alt+keypad gives it
    if (const auto known = KeyWordForCharacter(static_cast<char>(byte))) {
      word = *known;
    } else if (byte >= 1 && byte <= 26) {
      // Tab, backspace, LF and CR were matched above and do not get here. Byte 3 becomes 'c', scan
      // code 0x2E, so the word is 0x2E03.
      word = static_cast<uint16_t>(*ScanCodeOf(static_cast<char>('a' + byte - 1)) << 8 | byte);  // Ctrl+letter
    } else if (byte == 0) {
      ++skippedBytes;
      // Leaves `time` alone, so a skipped byte makes no gap in the typing.
      continue;
    }
    keys.push_back({time, word});
    time += kTypingInterval;
  }
  return keys;
}

}  // namespace sirvane
