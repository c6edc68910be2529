// The main loop in-process: the tests after every line, the card-level and tempo keys, the
// messages of failed lines, and the ends of a run.
#include <gtest/gtest.h>

#include <new>

#include "host/key_words.h"
#include "menus/menu_state.h"
#include "sound/sound_state.h"
#include "support/show_run.h"
#include "timers/timer_state.h"

namespace sirvane {
namespace {

using testing::ShowRun;

// Loops on goto until the time bound, so that keys reach the tests after each line.
constexpr const char* kLoop = "frame 'a'\ngoto 'a'\n\n";

TEST(CardLevelKeysTest, InsRaisesAndDelLowersWithinTheirBounds) {
  const struct {
    uint16_t key;
    int presses;
    int16_t level;
  } cases[] = {
      {kKeyIns, 1, 160}, {kKeyIns, 9, 240}, {kKeyIns, 10, 250}, {kKeyIns, 12, 250},
      {kKeyDel, 1, 140}, {kKeyDel, 14, 10}, {kKeyDel, 16, 10},
  };
  for (const auto& c : cases) {
    ShowRun run;
    run.Write("loop.qap", kLoop);
    for (int i = 0; i < c.presses; ++i) run.Press(0.1 + 0.1 * i, c.key);
    EXPECT_EQ(run.Run("loop", 0.2 + 0.1 * c.presses), 0);
    EXPECT_EQ(run.rt().script.CardLevelA, c.level) << c.presses;
    EXPECT_EQ(run.rt().script.CardLevelB, c.level) << c.presses;
    EXPECT_EQ(run.rt().script.LastKey, 255);
  }
}

TEST(TempoKeysTest, ArrowsTransposeOnlyAfterChecktempo) {
  for (int16_t enabled : {0, 1}) {
    ShowRun run;
    run.Write("loop.qap", kLoop);
    run.Press(0.1, kKeyLeft);
    run.Press(0.2, kKeyLeft);
    run.Press(0.3, kKeyRight);
    run.Run("loop", 0.5, [enabled](Runtime& rt) { rt.sound.TempoKeysEnabled = enabled; });
    EXPECT_EQ(run.rt().sound.Transpose, enabled ? 1 : 0);
    EXPECT_EQ(run.rt().script.LastKey, enabled ? 255 : kKeyRight);
  }
}

TEST(KeyBindingsTest, DispatchRunsOnlyWhileABindingExistsAndConsumesTheKey) {
  for (bool bound : {false, true}) {
    ShowRun run;
    run.Write("loop.qap", kLoop);
    run.Press(0.1, 0x1E61);  // "a"
    run.Run("loop", 0.3, [bound](Runtime& rt) {
      // Start-up empties the bindings, so the frame line makes one.
      rt.bodies.keyBindings = +[](Runtime& r) {
        if (r.script.LastKey != 255) r.vars.IntegerVariables[0] = static_cast<int16_t>(r.script.LastKey);
      };
      if (bound)
        rt.bodies.commands[static_cast<size_t>(Command::Frame)] = +[](Runtime& r) {
          r.script.LineHandled = 1;
          if (r.menus.KeyBindings.empty()) r.menus.KeyBindings.push_back({0x61, "a"});
        };
    });
    EXPECT_EQ(run.rt().vars.IntegerVariables[0], bound ? 0x1E61 : 0);
    EXPECT_EQ(run.rt().script.LastKey, bound ? 255 : 0x1E61);
  }
}

// A stand-in body that leaves its step number in Z% and takes the line.
template <int16_t Step>
void MarkStep(Runtime& r) {
  r.vars.IntegerVariables[25] = Step;
  r.script.LineHandled = 1;
}

// Each word outside the table reaches its own step; a letter with a suffix is an assignment.
TEST(WordsOutsideTheTableTest, EachWordReachesItsStep) {
  const struct {
    const char* line;
    int16_t step;
  } cases[] = {
      {"INPUT a%", 1}, {"selectf 'm'", 2}, {"Select 'x'", 3}, {"onkey 'a' 'b'", 4}, {"a$='x'", 5},
      {"b% = 1", 6},   {"c!=2", 7},        {"D#=3", 8},       {"ab$", 0},
  };
  for (const auto& c : cases) {
    ShowRun run;
    run.Write("one.qap", std::string(c.line) + "\n");
    run.Run("one", 5.0, [](Runtime& rt) {
      auto& b = rt.bodies;
      b[WordAfterTable::Input] = MarkStep<1>;
      b[WordAfterTable::Selectf] = MarkStep<2>;
      b[WordAfterTable::Select] = MarkStep<3>;
      b[WordAfterTable::Onkey] = MarkStep<4>;
      b[Assignment::String] = MarkStep<5>;
      b[Assignment::Integer] = MarkStep<6>;
      b[Assignment::Single] = MarkStep<7>;
      b[Assignment::Double] = MarkStep<8>;
    });
    EXPECT_EQ(run.rt().vars.IntegerVariables[25], c.step) << c.line;
    EXPECT_EQ(run.out.str().empty(), c.step != 0) << c.line;
  }
}

// A command that fails reports its error code with both numbers; a line can report two.
TEST(LineErrorTest, ErrorCodesAreReportedWithBothNumbers) {
  const struct {
    int16_t handled, error;
    const char* message;
  } cases[] = {
      {1, 1, "object name error on line 2 ( 8 )\n "},
      {1, 2, "file open error on line  2 (8) \n"},
      {0, 2, "syntax error on line 2 ( 8 )\n file open error on line  2 (8) \n"},
  };
  for (const auto& c : cases) {
    ShowRun run;
    run.Write("fail.qap", "frame 'a'\nopenfile\nsay\n");
    const int status = run.Run("fail", 5.0, [&c](Runtime& rt) {
      rt.vars.IntegerVariables[0] = c.handled;
      rt.vars.IntegerVariables[1] = c.error;
      rt.bodies.commands[static_cast<size_t>(Command::Openfile)] = +[](Runtime& r) {
        r.script.LineHandled = r.vars.IntegerVariables[0];
        r.script.LineError = r.vars.IntegerVariables[1];
      };
    });
    EXPECT_EQ(status, kStatusErrorReport);
    EXPECT_EQ(run.out.str(), c.message);
    EXPECT_NE(run.err.str().find("fail.qap:2: "), std::string::npos) << run.err.str();
  }
}

TEST(LabelsTest, GotoToAMissingLabelWarnsAndGoesToTheStart) {
  ShowRun run;
  run.Write("jump.qap", "i%\ngoto 'nowhere'\n\n");
  run.Run("jump", 5.0, [](Runtime& rt) {
    // The first line counts its passes and ends the script on the second.
    rt.bodies[Assignment::Integer] = +[](Runtime& r) {
      r.script.LineHandled = 1;
      if (++r.vars.IntegerVariables[8] == 2) r.script.EndRequested = 1;
    };
  });
  EXPECT_EQ(run.rt().vars.IntegerVariables[8], 2);
  EXPECT_NE(run.err.str().find("no label 'nowhere'"), std::string::npos) << run.err.str();
  EXPECT_NE(run.err.str().find("jump.qap:2: "), std::string::npos) << run.err.str();
}

// "checktimer" arms the tap log; writing it leaves "written" in A$.
void ArmTheTapLogWithStandIns(Runtime& rt) {
  rt.bodies.commands[static_cast<size_t>(Command::Checktimer)] = +[](Runtime& r) {
    r.script.LineHandled = 1;
    r.timers.TapLogEnabled = 1;
  };
  rt.bodies.writeTimeLog = +[](Runtime& r) { r.vars.StringVariables[0] = "written"; };
}

TEST(ShutdownTest, UnopenableRunEndsWithStatus4AndStillWritesTheTapLog) {
  ShowRun run;
  run.Write("first.qap", "checktimer\nrun 'missing'\nsay\n");
  const int status = run.Run("first", 5.0, ArmTheTapLogWithStandIns);
  EXPECT_EQ(status, 4);
  EXPECT_TRUE(run.err.str().ends_with("first.qap:2: cannot open script \"missing.qap\": no such file\n"))
      << run.err.str();
  EXPECT_EQ(run.out.str(), "");
  EXPECT_EQ(run.rt().vars.StringVariables[0], "written");
  EXPECT_FALSE(run.rt().script.tickHookInstalled);
  EXPECT_EQ(run.machine().Video().mode, 3);
}

// Memory running out inside a line ends the run through the same shutdown.
TEST(ShutdownTest, OutOfMemoryEndsWithStatus3AndStillWritesTheTapLog) {
  ShowRun run;
  run.Write("first.qap", "checktimer\nsay\nsay\n");
  const int status = run.Run("first", 5.0, [](Runtime& rt) {
    ArmTheTapLogWithStandIns(rt);
    rt.bodies.commands[static_cast<size_t>(Command::Say)] = +[](Runtime&) { throw std::bad_alloc(); };
  });
  EXPECT_EQ(status, 3);
  EXPECT_EQ(run.err.str(), "sirvane: out of memory; the run ends\n");
  EXPECT_EQ(run.rt().vars.StringVariables[0], "written");
  EXPECT_EQ(run.machine().Video().mode, 3);
}

TEST(ShutdownTest, QuitsPutsTheTimerBackToTheStandardRate) {
  ShowRun run;
  run.Write("song.qap", "quits\nsay\n");
  const int status = run.Run("song", 5.0, [](Runtime& rt) {
    rt.clocks.ClockDivider = 7;
    rt.clocks.DividerCount = 3;
    rt.sound.SongRunning = 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.out.str(), "");
  EXPECT_EQ(run.rt().clocks.ClockDivider, 1);
  EXPECT_EQ(run.rt().sound.SongRunning, 0);
}

}  // namespace
}  // namespace sirvane
