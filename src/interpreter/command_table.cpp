/*
 * Gathers the rows and bodies supplied by the command families into one table and answers lookups
 * by word. Build puts each row at a fixed index and throws std::logic_error when a place is left
 * empty or would be filled twice. TheTable runs Build on its first call and keeps the result, so
 * the spans, pointers and references handed out point into that one static object. Rows and bodies
 * lie in parallel arrays: the index of a row is also the index of its body.
 */
#include "interpreter/command_table.h"

#include <array>
#include <stdexcept>
#include <string>

#include "graphics/graphics_commands.h"
#include "interpreter/interpreter_commands.h"
#include "language/keywords.h"
#include "menus/key_bindings.h"
#include "menus/menu_commands.h"
#include "sound/sound_commands.h"
#include "timers/tap_log.h"
#include "timers/timer_commands.h"
#include "variables/variable_commands.h"

namespace sirvane {

namespace {

constexpr size_t kFirstAfterTableRow = kCommandCount - 1;  // "undo" is tested after the table, not run by it
// With 74 table words, places 0 to 72 hold the words run by number, and the places from 73 on hold
// the words the main loop tests by name.
constexpr size_t kRowCount = kFirstAfterTableRow + kWordsAfterTable;

// An empty word marks a place not yet filled; Place and Build both rely on this, so a row without
// a word counts as a gap.
struct Table {
  std::array<CommandRow, kRowCount> rows{};
  std::array<CommandBody, kRowCount> rowBodies{};
  std::array<std::string_view, kCommandCount> words{};  // by number, for the lookup
  std::array<SetKeyRow, kSetKeyCount> setKeys{};
  std::array<CommandBody, kSetKeyCount> setKeyBodies{};
  std::array<AssignmentRow, kAssignmentCount> assignments{};
  std::array<CommandBody, kAssignmentCount> assignmentBodies{};
};

// An InTable row goes to its own number: number 5 to place 5. An AfterTable row goes by its
// position in kWordsAfterTableNames, so the second name gets place 74. The number of "undo" plays
// no part here, because its dispatch is AfterTable.
size_t PlaceOf(const CommandRow& row) {
  if (row.dispatch == Dispatch::InTable && row.number >= 0 && static_cast<size_t>(row.number) < kFirstAfterTableRow) {
    return static_cast<size_t>(row.number);
  }
  for (size_t i = 0; i < kWordsAfterTableNames.size(); ++i) {
    if (row.dispatch == Dispatch::AfterTable && row.word == kWordsAfterTableNames[i]) return kFirstAfterTableRow + i;
  }
  throw std::logic_error("command row '" + std::string(row.word) + "' has no place in the table");
}

// Row and body are written together, which keeps the two arrays in step for BodyIn.
template <typename Row, size_t N>
void Place(std::array<Row, N>& table, std::array<CommandBody, N>& bodies, size_t place, const Row& row,
           CommandBody body) {
  if (place >= N || !table[place].word.empty()) {
    throw std::logic_error("command row '" + std::string(row.word) + "' is placed twice");
  }
  table[place] = row;
  bodies[place] = body;
}

// Each family's rows, typed on its own context, into the table.
template <class Context>
void PlaceRows(Table& t, std::span<const CommandRowOn<Context>> rows) {
  for (const auto& [row, body] : rows) Place(t.rows, t.rowBodies, PlaceOf(row), row, body);
}

// A negative key number becomes a huge size_t in the cast, so Place rejects it like any other
// number past the end.
template <class Context>
void PlaceKeys(Table& t, std::span<const SetKeyRowOn<Context>> keys) {
  for (const auto& [key, body] : keys) Place(t.setKeys, t.setKeyBodies, static_cast<size_t>(key.number), key, body);
}

// The order is checked because the main loop picks an assignment body by the index of its suffix
// alone; two swapped rows would run each other's bodies.
void PlaceAssignments(Table& t, std::span<const AssignmentRowOn<ExpressionContext>> assignments) {
  if (assignments.size() != kAssignmentCount) throw std::logic_error("the assignment rows are not four");
  for (size_t i = 0; i < kAssignmentCount; ++i) {
    if (assignments[i].row.suffix != kAssignmentSuffixes[i]) {
      throw std::logic_error("the assignment rows are out of order");
    }
    t.assignments[i] = assignments[i].row;
    t.assignmentBodies[i] = assignments[i].body;
  }
}

// The families can be placed in any order, since each row determines its own place. The gap checks
// must come after all of them.
Table Build() {
  Table t;
  PlaceRows(t, InterpreterCommandRows());
  PlaceRows(t, TimerCommandRows());
  PlaceRows(t, MenuCommandRows());
  PlaceRows(t, VariableCommandRows());
  PlaceRows(t, GraphicsCommandRows());
  PlaceRows(t, SoundCommandRows());
  PlaceKeys(t, GraphicsSetKeyRows());
  PlaceKeys(t, TimerSetKeyRows());
  PlaceKeys(t, SoundSetKeyRows());
  PlaceAssignments(t, AssignmentRows());
  for (const CommandRow& row : t.rows) {
    if (row.word.empty()) throw std::logic_error("the command table has a gap");
    // A row with a negative number gets no entry in words, so LookUpCommand cannot find it and
    // FindCommandRow has to search for it by name.
    if (row.number >= 0) t.words[static_cast<size_t>(row.number)] = row.word;
  }
  for (const SetKeyRow& key : t.setKeys) {
    if (key.word.empty()) throw std::logic_error("the keys of set have a gap");
  }
  return t;
}

// The static is built once, on first use. If Build throws, nothing is kept and the next call tries
// again.
const Table& TheTable() {
  static const Table table = Build();
  return table;
}

}  // namespace

std::span<const CommandRow> CommandRows() { return TheTable().rows; }
std::span<const SetKeyRow> SetKeyRows() { return TheTable().setKeys; }
std::span<const AssignmentRow> AssignmentLineRows() { return TheTable().assignments; }

int16_t LookUpCommand(std::string_view word) {
  // The scan ends at "undo", the table's last word.
  const auto& words = TheTable().words;
  for (int16_t i = 0; i < kCommandCount; ++i) {
    if (EqualsIgnoringCase(word, words[static_cast<size_t>(i)])) return i;
  }
  return kCommandCount;
}

// Numbers 0 to 72 are also row indexes. "undo" is found as 73, but place 73 belongs to the first
// word tested after the table, so "undo" takes the search below like the other words of that
// group.
const CommandRow* FindCommandRow(std::string_view word) {
  const auto rows = CommandRows();
  const int16_t number = LookUpCommand(word);
  if (number < kCommandCount - 1) return &rows[static_cast<size_t>(number)];
  for (size_t i = kFirstAfterTableRow; i < rows.size(); ++i) {
    if (EqualsIgnoringCase(word, rows[i].word)) return &rows[i];
  }
  return nullptr;
}

const SetKeyRow* FindSetKeyRow(std::string_view key) {
  for (const SetKeyRow& row : SetKeyRows()) {
    if (EqualsIgnoringCase(key, row.word)) return &row;
  }
  return nullptr;
}

// The place comes from the row's address, not from its word or number, so the caller must pass a
// row that lies in the table itself, such as one from FindCommandRow, and not a copy.
template <typename Row, size_t N>
const CommandBody& BodyIn(const std::array<Row, N>& rows, const std::array<CommandBody, N>& bodies, const Row& row) {
  const auto place = static_cast<size_t>(&row - rows.data());
  if (place >= N) throw std::logic_error("row '" + std::string(row.word) + "' is not one of the table's");
  return bodies[place];
}

const CommandBody& BodyOf(const CommandRow& row) { return BodyIn(TheTable().rows, TheTable().rowBodies, row); }
const CommandBody& BodyOf(const SetKeyRow& key) { return BodyIn(TheTable().setKeys, TheTable().setKeyBodies, key); }

// Splits rowBodies at place 73 into the two lists the main loop indexes separately: place 73
// becomes afterTable[0], place 74 afterTable[1].
CommandBodies TableBodies() {
  CommandBodies bodies;
  const Table& t = TheTable();
  for (size_t i = 0; i < kFirstAfterTableRow; ++i) bodies.commands[i] = t.rowBodies[i];
  for (size_t i = 0; i < kWordsAfterTable; ++i) bodies.afterTable[i] = t.rowBodies[kFirstAfterTableRow + i];
  bodies.setKeys = t.setKeyBodies;
  bodies.assignments = t.assignmentBodies;
  bodies.tapRecording = RecordTap;
  bodies.keyBindings = DispatchKeyBindings;
  bodies.writeTimeLog = WriteTimeLog;
  return bodies;
}

}  // namespace sirvane
