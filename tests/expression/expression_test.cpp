// Expressions at ArgumentCursor: their integer results, where they stop, and their messages.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "expression/evaluator.h"
#include "expression/operators.h"
#include "interpreter/runtime.h"

namespace sirvane {
namespace {

// Runs expression texts through EvaluateExpression and checks the integer result, the cursor and
// the text sent to standard error. All rows of the table share one Machine and one Runtime, so
// Check resets the line, cursor, result and error stream before each evaluation. The variables are
// set once, when the fixture is built. Comparisons skip the text stage: the second test hands
// Values straight to ApplyBinary and ApplyPrefix and looks at the type and number that come back.
constexpr int16_t kPrevious = 12345;  // IntegerResult before each evaluation
// Marks a row that makes no claim about the cursor. A real cursor is an offset into the line, so
// -1 cannot clash with an expected one.
constexpr int kAnyCursor = -1;

struct Case {
  std::string text;
  int16_t result = 0;       // expected when `message` is empty
  // Also selects the branch in Check: an empty message means the evaluation must succeed, so a row
  // cannot ask for a failure without text.
  std::string message;      // expected on standard error, without the line break
  int cursor = kAnyCursor;  // ArgumentCursor after success
};

// n constants joined by n - 1 additions.
std::string Sum(int n) {
  // Sum(3) gives "1+1+1", whose value is again 3.
  std::string text = "1";
  for (int i = 1; i < n; ++i) text += "+1";
  return text;
}

class ExpressionTest : public ::testing::Test {
 protected:
  ExpressionTest() : machine_(Options()), rt_(machine_) {
    // The three A variables differ in value, so reading the wrong table shows in the result: A!
    // rounds to 3, A% gives 7 and A# gives -1.
    rt_.vars.SingleVariables[0] = 2.5f;   // A!
    rt_.vars.IntegerVariables[0] = 7;     // A%
    rt_.vars.DoubleVariables[0] = -1.25;  // A#
    // Slots are indexed by letter, counted from A = 0, which puts X in slot 23.
    rt_.vars.IntegerVariables['X' - 'A'] = 10;
  }

  MachineOptions Options() {
    MachineOptions options;
    options.standardError = &err_;
    return options;
  }

  // Evaluates one row from the start of the line. Success must write the result and leave standard
  // error empty; failure must leave the result and the cursor as they were.
  void Check(const Case& c) {
    SCOPED_TRACE("expression: " + c.text);
    err_.str("");
    rt_.script.LineBuffer = c.text;
    rt_.args.ArgumentCursor = 0;
    // No row expects 12345, so a success that forgets to store its result is caught, and so is a
    // failure that stores one.
    rt_.args.IntegerResult = kPrevious;
    const bool ok = EvaluateExpression(rt_);
    if (c.message.empty()) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(rt_.args.IntegerResult, c.result);
      EXPECT_EQ(err_.str(), "");
      if (c.cursor != kAnyCursor) {
        EXPECT_EQ(rt_.args.ArgumentCursor, c.cursor);
      }
    } else {
      EXPECT_FALSE(ok);
      // The whole stream is compared, so a second message or a missing line break fails the row as
      // well.
      EXPECT_EQ(err_.str(), c.message + "\n");
      EXPECT_EQ(rt_.args.IntegerResult, kPrevious);
      EXPECT_EQ(rt_.args.ArgumentCursor, 0);
    }
  }

  // Must stay declared before machine_: Options() stores its address while machine_ is being
  // constructed, and members are destroyed in reverse order, so the stream outlives the machine.
  std::ostringstream err_;
  Machine machine_;
  Runtime rt_;
};

// Fractions round up, not to the nearest: 0.1 gives 1 and -7/2 gives -3. The range applies to the
// unrounded value, so -32768.5 overflows although rounding up would reach -32768. A group is
// rounded when it closes: (7/2)*2 is 4*2 = 8, while 7/2*2 keeps 3.5 and gives 7. In the pool rows
// each constant and operator takes a cell: Sum(50) needs 50 + 49 = 99, Sum(51) needs 101, and the
// prefixed row needs exactly 100.
const std::vector<Case> kCases = {
    // Where an expression stops.
    {"10,20", 10, "", 3},
    {"1 2", 1, "", 3},
    {"7 MODE", 7, "", 2},
    {"SQRTX(16)", 0, "", 6},  // the single variable S; the "(" ends the expression
    {"1.2.3", 2, "", 4},
    {"A$", 3, "", 2},       // "$" is no suffix: it ends the expression
    {"(1+2)\r", 3, "", 6},  // a typed line: the CR ends it and is consumed
    {"40", 40, "", 2},
    // Variables: the first letter selects, the suffix the table.
    {"ABC+1", 4, ""},
    {"a%", 7, ""},
    {"A#", -1, ""},
    {"A1!", 3, ""},
    {"x%*2+160", 180, ""},
    {"160+X%*2", 180, ""},
    // Decimal constants and their types.
    {"0.1", 1, ""},
    {"-0.5", 0, ""},
    {"7/2", 4, ""},
    {"-7/2", -3, ""},
    {"7%/2%", 3, ""},
    {"7\\2", 3, ""},
    {"(7/2)*2", 8, ""},
    {"7/2*2", 7, ""},
    {"3.7%", 3, ""},
    {"40000%", -25536, ""},
    {"123456789012345678901%", -32768, ""},
    {std::string(400, '9') + "%", 0, ""},
    {"2.5E-1", 1, ""},
    {"5.*2", 10, ""},
    {"1.E2", 100, ""},
    {"1.5D0", 2, ""},
    {"1e3", 1000, ""},
    {"1d+2", 100, ""},
    {"32767", 32767, ""},
    {"32766.5", 32767, ""},
    {"-32768", -32768, ""},
    {"32767%+1%", -32768, ""},
    {"32768", 0, "Integer overflow"},
    {"32767.5", 0, "Integer overflow"},
    {"-32768.5", 0, "Integer overflow"},
    {"1000000", 0, "Integer overflow"},
    {"1E39", 0, "Integer overflow"},
    {"1E", 0, "Exponent error"},
    {"1E+", 0, "Exponent error"},
    {"2EQV 3", 0, "Exponent error"},
    // Octal and hexadecimal constants.
    {"&H7FFF", 32767, ""},
    {"&H8000", -32768, ""},
    {"&hffff", -1, ""},
    {"&H0000FFFF", -1, ""},
    {"&17", 15, ""},
    {"&177777", -1, ""},
    {"&H10000", 0, "Hexadecimal constant overflow"},
    {"&H", 0, "No hexadecimal digit"},
    {"&HG", 0, "No hexadecimal digit"},
    {"&1777777", 0, "Octal constant overflow"},
    {"&8", 0, "No octal digit"},
    {"&O17", 0, "No octal digit"},
    // Operators and levels.
    {"8-3-2", 3, ""},
    {"2^3^2", 64, ""},
    {"-2^2", -4, ""},
    {"2*-3", -6, ""},
    {"2*+3", 6, ""},
    {"1.5*2", 3, ""},
    {"2.5+2.5", 5, ""},
    {"7 MOD 4", 3, ""},
    {"7 mod 4", 3, ""},
    {"-7 MOD 2", -1, ""},
    {"7 MOD -2", 1, ""},
    {"5 MOD 0.5", 0, ""},
    {"-32768%\\-1%", -32768, ""},
    {"-32768% MOD -1%", 0, ""},
    {"-32768%/-1%", -32768, ""},
    {"NOT 0", -1, ""},
    {"NOT 1.5", -3, ""},
    {"NOT 1+2", -4, ""},
    {"NOT NOT 5", -1, "", 9},  // the second word is the variable N
    {"5 AND NOT 3", 4, ""},
    {"3.5 AND 1", 0, ""},
    {"6 OR 9", 15, ""},
    {"6 XOR 3", 5, ""},
    {"5 EQV 5", -1, ""},
    {"2 IMP 0", -16385, ""},
    {"0 IMP 0", -1, ""},
    // Functions.
    {"SQRT (16)", 4, ""},
    {"SQRT(16)", 4, ""},
    {"sqrt(16)", 4, ""},
    {"SQRT(2)*SQRT(2)", 3, ""},
    {"EXP(1)", 3, ""},
    {"LOG(1)", 0, ""},
    {"SIN(0)+COS(0)", 1, ""},
    {"SQRT 16", 0, "\"(\" expected"},
    {"SQRT(-1)", 0, "Integer overflow"},
    {"LOG(0)", 0, "Integer overflow"},
    {"10^400", 0, "Integer overflow"},
    // Groups.
    {"(1 2)", 1, ""},
    {"((1)+2)*3", 9, ""},
    {"(1 2 3)", 0, "Expression error"},
    {"(1,2)", 0, "Expression error"},
    {"(1+)", 0, "Operand expected"},
    {"()", 0, "Operand expected"},
    {"((1)", 0, "\")\" expected"},
    // Operands and operators out of place.
    {"", 0, "Operand expected"},
    {"1+", 0, "Operand expected"},
    {"1+ ", 0, "Operand expected"},
    {"1+\r", 0, "Unexpected character"},
    {"\r", 0, "Unexpected character"},
    {"2* -3", 0, "Unexpected character"},
    {"- 3", 0, "Unexpected character"},
    {"--5", 0, "Unexpected character"},
    {".5", 0, "Unexpected character"},
    {"'1'", 0, "Unexpected character"},
    {"NOT  0", 0, "Unexpected character"},
    {"=5", 0, "Unexpected operator"},
    {"1+*2", 0, "Unexpected operator"},
    {"1=<2", 0, "Unexpected operator"},
    {"1=>2", 0, "Unexpected operator"},
    {"1><2", 0, "Unexpected operator"},
    {"1 NOT 2", 0, "Unexpected operator"},
    {"AND 1", 0, "Unexpected operator"},
    {"NOT(0)", 0, "Operator error"},
    {"5MOD 2", 0, "Operator error"},
    {"5 MOD", 0, "Operator error"},
    {"5 MOD(2)", 0, "Operator error"},
    // Division.
    {"5/0", 0, "Division by zero"},
    {"5\\0", 0, "Division by zero"},
    {"5\\-0.5", 0, "Division by zero"},
    {"5 MOD -0.5", 0, "Division by zero"},
    {"5/0.0", 0, "Division by zero"},
    {"5\\40000", 0, "Integer overflow"},
    // Truth values.
    {"A=1", 0, "Unexpected condition expression"},
    {"(A=1)+2", 0, "Unexpected condition expression"},
    {"1<=2", 0, "Unexpected condition expression"},
    {"1<>2 OR 2>=1", 0, "Unexpected condition expression"},
    {"NOT 1<2", 0, "Unexpected condition expression"},
    {"A=1 AND 2", 0, "Unexpected data type"},
    {"1=1=1", 0, "Unexpected data type"},
    // Nesting is bounded, so no line can exhaust the stack.
    {std::string(1000, '(') + "1" + std::string(1000, ')'), 1, ""},
    {std::string(1001, '(') + "1" + std::string(1001, ')'), 0, "sirvane: groups nested more than 1000 deep"},
    // The node pool: 100 cells.
    {Sum(50), 50, ""},
    {Sum(51), 0, "Expression buffer full"},
    {std::string("-").append(Sum(49)).append("+1"), 48, ""},  // a prefix takes a cell too
};

TEST_F(ExpressionTest, EvaluatesTheTable) {
  // The runtime is not rebuilt between rows, so state left behind by a failed row, such as used
  // pool cells, would show up in later ones.
  for (const Case& c : kCases) Check(c);
}

// Comparisons give truth values, which no expression can return: they are checked on values.
TEST(ComparisonTest, ToleranceAndNonNumbers) {
  struct Row {
    Operation op;
    double left, right;
    bool holds;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The tolerance lies between the two small differences: 1e-17 counts as equal to 0, while 1 and
  // 1 + 1e-15 stay distinct. Rows with a NaN or an infinity expect false even where ordinary
  // floating-point rules say true, as for NaN <> 1 and infinity > 1.
  const std::vector<Row> rows = {
      {Operation::Equal, 1e-17, 0.0, true},  {Operation::NotEqual, 1e-17, 0.0, false},
      {Operation::Less, 0.0, 1e-17, false},  {Operation::LessOrEqual, 0.0, 1e-17, true},
      {Operation::Greater, 2.0, 1.0, true},  {Operation::GreaterOrEqual, 1.0, 2.0, false},
      {Operation::Less, 1.0, 2.0, true},     {Operation::Equal, 1.0, 1.0 + 1e-15, false},
      {Operation::Equal, nan, nan, false},   {Operation::NotEqual, nan, 1.0, false},
      {Operation::Greater, inf, 1.0, false}, {Operation::Less, 1.0, inf, false},
  };
  for (const Row& row : rows) {
    Value result;
    // Stops the test on an error, because the checks below would otherwise read a result that was
    // not set.
    ASSERT_EQ(ApplyBinary(row.op, Value::Double(row.left), Value::Double(row.right), result), ExpressionError::None);
    EXPECT_EQ(result.type, ValueType::Truth);
    EXPECT_EQ(result.number.integer, row.holds ? kTrue : kFalse) << static_cast<int>(row.op) << " " << row.left;
  }
  Value result;
  // Two truth values combine into a truth value; the table's "A=1 AND 2" shows that a truth value
  // and a number do not mix.
  EXPECT_EQ(ApplyBinary(Operation::And, Value::Truth(true), Value::Truth(false), result), ExpressionError::None);
  EXPECT_EQ(result.type, ValueType::Truth);
  EXPECT_EQ(ApplyPrefix(Operation::Not, Value::Truth(false), result), ExpressionError::None);
  EXPECT_EQ(result.type, ValueType::Truth);
  EXPECT_EQ(result.number.integer, kTrue);
}

}  // namespace
}  // namespace sirvane
