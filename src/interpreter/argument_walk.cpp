/*
 * Moves the ArgumentCursor along a line by a command's argument list, running the reader of each
 * argument and reporting it to the visitor. Read picks the reader by kind and tells WalkArguments
 * whether to go on; for a key of "set" it calls WalkArguments again on that key's list. Results
 * stay in the cells of rt.args, so a visitor must take what it needs before the next reader runs.
 */
#include "interpreter/argument_walk.h"

#include "expression/evaluator.h"
#include "expression/point_readers.h"
#include "graphics/colours.h"
#include "interpreter/command_table.h"
#include "interpreter/runtime.h"
#include "language/arguments.h"
#include "menus/dialogs.h"

namespace sirvane {

namespace {

// Runs the reader of one argument; false when the command reads nothing after it.
bool Read(Runtime& rt, const Argument& argument, const ArgumentVisitor& visit) {
  std::string& word = rt.args.ArgumentWord;
  const int32_t start = rt.args.ArgumentCursor;
  bool goesOn = true;
  const ArgumentList* keyArguments = nullptr;
  switch (argument.kind) {
    case ArgumentKind::Text:
    case ArgumentKind::Label:
    case ArgumentKind::FileName:
    case ArgumentKind::MenuEntry:
    case ArgumentKind::KeyName:
    case ArgumentKind::DialogName: ReadText(rt, word); break;
    case ArgumentKind::DialogOrLabel:
      ReadText(rt, word);
      goesOn = FindDialog(word) != nullptr;
      break;
    case ArgumentKind::Colour: ReadColourName(rt); break;
    case ArgumentKind::Expression: EvaluateExpression(rt); break;
    case ArgumentKind::Point: ReadFirstPoint(rt); break;
    case ArgumentKind::Integer:
    case ArgumentKind::Fill: ReadInteger(rt); break;
    case ArgumentKind::IntegerPair:
      ReadInteger(rt);
      SkipSeparators(rt);
      ReadInteger(rt);
      break;
    case ArgumentKind::Real: ReadReal(rt); break;
    case ArgumentKind::ShapeName:
      ReadWord(rt);
      if (rt.args.BareWordFlag == 1) ReadText(rt, word);  // the bare word was a prefix
      break;
    case ArgumentKind::Variable:
    case ArgumentKind::NumberWord: ReadWord(rt); break;
    // Ends the outer list whether or not the key is known; a known key's own arguments are walked
    // at the end of this call.
    case ArgumentKind::SetKey: {
      SkipBlanks(rt);
      ReadFirstWord(rt, word);
      const SetKeyRow* key = FindSetKeyRow(word);
      keyArguments = key ? &key->arguments : nullptr;
      goesOn = false;
      break;
    }
  }
  // Visited before the separators are skipped, so the end is where the reader stopped, and before
  // the key's walk, so a key is reported ahead of its arguments.
  visit(argument, start, rt.args.ArgumentCursor);
  if (argument.separatorsAfter) SkipSeparators(rt);
  if (keyArguments != nullptr) WalkArguments(rt, *keyArguments, visit);
  return goesOn;
}

}  // namespace

void WalkArguments(Runtime& rt, const ArgumentList& arguments, const ArgumentVisitor& visit) {
  for (const Argument& argument : arguments) {
    for (uint8_t i = 0; i < argument.repeat; ++i) {
      if (!Read(rt, argument, visit)) return;
    }
  }
}

}  // namespace sirvane
