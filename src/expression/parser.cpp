#include "expression/parser.h"

#include <string_view>

#include "expression/constants.h"
#include "expression/functions.h"
#include "expression/lexer.h"
#include "expression/tree_evaluation.h"
#include "language/keywords.h"

namespace sirvane {

namespace {

ExpressionError NewNode(Parser& p, NodeRef& ref) {
  ref = p.pool.Allocate();
  return ref == kNoNode ? ExpressionError::BufferFull : ExpressionError::None;
}

ExpressionError NewValueNode(Parser& p, const Value& value, NodeRef& ref) {
  const ExpressionError e = NewNode(p, ref);
  if (!Failed(e)) p.pool[ref].Become(value);
  return e;
}

// group -> "(" expression ")"; the ")" is marked with a NUL so the group is a whole text.
ExpressionError ReadGroup(Parser& p, ValueType requested, NodeRef& ref) {
  if (!p.groups.Scanned()) p.groups.Scan(p.text.text, p.text.pos);
  const int32_t close = p.groups.CloseOf(p.text.pos);
  if (close < 0) return ExpressionError::ClosingParenthesisExpected;
  if (p.groupDepth == kMaxGroupDepth) return ExpressionError::GroupsTooDeep;
  p.text.text[close] = '\0';
  ++p.text.pos;
  ++p.groupDepth;
  const ExpressionError e = ParseExpression(p, requested, true, ref);
  --p.groupDepth;
  if (!Failed(e)) p.text.pos = close + 1;
  return e;
}

// function -> name blanks group: the group is requested as a double.
ExpressionError ReadFunctionCall(Parser& p, Function f, NodeRef& ref) {
  SkipExpressionBlanks(p.text);
  if (p.text.At() != '(') return ExpressionError::OpeningParenthesisExpected;
  const ExpressionError e = ReadGroup(p, ValueType::Double, ref);
  if (!Failed(e)) p.pool[ref].number.real = ApplyFunction(f, p.pool[ref].number.real);
  return e;
}

// The variable named by the first letter, typed by the suffix after the name.
Value VariableValue(const VariableTables& vars, char letter, char suffix) {
  const size_t index = static_cast<size_t>(FoldAsciiUpper(letter) - 'A');
  switch (suffix) {
    case '%': return Value::Integer(vars.IntegerVariables[index]);
    case '#': return Value::Double(vars.DoubleVariables[index]);
    default: return Value::Single(vars.SingleVariables[index]);
  }
}

// name -> letter { letter | digit | "." }: a function call, or a variable with an optional
// suffix "%", "!" or "#".
ExpressionError ReadName(Parser& p, NodeRef& ref) {
  ExpressionText& t = p.text;
  const int32_t start = t.pos;
  int32_t end = start + 1;
  while (IsLetter(t.text[end]) || IsDigit(t.text[end]) || t.text[end] == '.') ++end;
  t.pos = end;
  const Function f = LookUpFunction(std::string_view(t.text + start, static_cast<size_t>(end - start)));
  if (f != Function::None) return ReadFunctionCall(p, f, ref);
  const char suffix = t.At();
  if (suffix == '%' || suffix == '!' || suffix == '#') ++t.pos;
  p.variableRead = true;
  p.read.Of(suffix) |= 1u << (FoldAsciiUpper(t.text[start]) - 'A');
  return NewValueNode(p, VariableValue(p.vars, t.text[start], suffix), ref);
}

// primary -> number | "&" constant | name | group
ExpressionError ReadPrimary(Parser& p, ValueType requested, NodeRef& ref) {
  const char c = p.text.At();
  Value value;
  ExpressionError e = ExpressionError::None;
  if (IsDigit(c)) {
    e = ReadDecimalConstant(p.text, value);
  } else if (c == '&') {
    e = ReadRadixConstant(p.text, value);
  } else if (IsLetter(c)) {
    return ReadName(p, ref);
  } else if (c == '(') {
    return ReadGroup(p, requested, ref);
  } else {
    return ExpressionError::UnexpectedCharacter;
  }
  return Failed(e) ? e : NewValueNode(p, value, ref);
}

// operand -> primary | "+" primary | "-" primary | "NOT " primary. A sign after the blanks
// that follow a binary operator is no prefix (2* -3 is an error, 2*-3 is -6).
ExpressionError ReadOperand(Parser& p, int32_t start, ValueType requested, bool signAllowed, NodeRef& ref) {
  const char c = p.text.At();
  if (IsDigit(c) || c == '(' || c == '&') return ReadPrimary(p, requested, ref);  // never an operator
  const int32_t tokenStart = p.text.pos;
  Operation op = Operation::None;
  ExpressionError e = ReadOperator(p.text, start, op);
  if (Failed(e)) return e;
  if (!signAllowed && (op == Operation::Add || op == Operation::Subtract)) op = Operation::None;
  switch (op) {
    case Operation::None: p.text.pos = tokenStart; return ReadPrimary(p, requested, ref);
    case Operation::Add: return ReadPrimary(p, requested, ref);
    case Operation::Subtract: op = Operation::Negate; break;
    case Operation::Not: break;
    default: return ExpressionError::UnexpectedOperator;
  }
  if (Failed(e = NewNode(p, ref))) return e;
  p.pool[ref].BecomeOperator(op);
  return ReadPrimary(p, requested, p.pool[ref].right);
}

// Walks down the right operands while they bind more loosely than the new operator, and
// puts the new node in the place where the walk stopped.
void InsertOperator(NodePool& pool, NodeRef& root, NodeRef node) {
  NodeRef* slot = &root;
  while (pool[*slot].Level() > pool[node].Level()) slot = &pool[*slot].right;
  pool[node].left = *slot;
  *slot = node;
}

// Evaluates the finished tree and converts its value to the requested type.
ExpressionError Finish(Parser& p, ValueType requested, NodeRef root) {
  ExpressionError e = EvaluateTree(p.pool, root);
  if (Failed(e)) return e;
  ExpressionNode& node = p.pool[root];
  const Value value = node.AsValue();
  if (value.type == ValueType::Truth) return ExpressionError::ConditionResult;
  if (requested == ValueType::Integer) {
    int16_t integer = 0;
    e = ToInteger(value, integer);
    node.Become(Value::Integer(integer));
  } else {
    double real = 0.0;
    e = ToDouble(value, real);
    node.Become(Value::Double(real));
  }
  return e;
}

}  // namespace

// expression -> operand { operator operand }
ExpressionError ParseExpression(Parser& p, ValueType requested, bool wholeText, NodeRef& result) {
  ExpressionText& t = p.text;
  const int32_t start = t.pos;
  NodeRef root = kNoNode;
  NodeRef pending = kNoNode;  // the binary operator still waiting for its right operand
  ExpressionError e = ExpressionError::None;
  for (;;) {
    const int32_t beforeBlanks = t.pos;
    SkipExpressionBlanks(t);
    if (t.AtEnd()) break;
    NodeRef operand = kNoNode;
    const bool signAllowed = pending == kNoNode || t.pos == beforeBlanks;
    if (Failed(e = ReadOperand(p, start, requested, signAllowed, operand))) return e;
    (root == kNoNode ? root : p.pool[pending].right) = operand;
    pending = kNoNode;
    SkipExpressionBlanks(t);
    if (t.AtEnd()) break;
    Operation op = Operation::None;
    if (Failed(e = ReadOperator(t, start, op))) return e;
    if (op == Operation::None) break;
    if (op == Operation::Not) return ExpressionError::UnexpectedOperator;
    if (Failed(e = NewNode(p, pending))) return e;
    p.pool[pending].BecomeOperator(op);
    InsertOperator(p.pool, root, pending);
  }
  if (root == kNoNode || pending != kNoNode) return ExpressionError::OperandExpected;
  if (wholeText && !t.AtEnd()) return ExpressionError::TextAfterGroup;
  if (Failed(e = Finish(p, requested, root))) return e;
  result = root;
  return ExpressionError::None;
}

}  // namespace sirvane
