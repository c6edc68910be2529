// Evaluations per second of typical argument lists, and the heap allocations they make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "expression/evaluator.h"
#include "interpreter/runtime.h"

namespace {

// Every heap allocation of the program is counted, so the benchmark shows that the
// evaluator makes none.
std::atomic<long> allocationCount{0};

// The arguments of typical lines, read one after the other as the commands read them:
// constants, coordinates with variables, groups, a function and a hexadecimal constant.
const std::array<std::string, 3> kArgumentLists = {
    "10,20,300,180",
    "160+X%*2,100-Y%,X%+8,Y%*3",
    "(X%+1)*2,((Y%-1)*(X%+2))\\4,SQRT(X%*X%+Y%*Y%),&H10",
};

// Evaluates every argument of the line; returns how many were evaluated.
int64_t EvaluateLine(sirvane::Runtime& rt, const std::string& line) {
  rt.script.LineBuffer = line;  // groups mark their ends in the line: start from the text
  rt.args.ArgumentCursor = 0;
  int64_t count = 0;
  while (static_cast<size_t>(rt.args.ArgumentCursor) < line.size() && sirvane::EvaluateExpression(rt)) {
    benchmark::DoNotOptimize(rt.args.IntegerResult);
    ++count;
  }
  return count;
}

void EvaluateTypicalArguments(benchmark::State& state) {
  sirvane::Machine machine;
  sirvane::Runtime rt(machine);
  rt.vars.IntegerVariables['X' - 'A'] = 40;
  rt.vars.IntegerVariables['Y' - 'A'] = 12;
  rt.script.LineBuffer.reserve(256);
  int64_t evaluations = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long before = allocationCount.load(std::memory_order_relaxed);
    for (const std::string& line : kArgumentLists) evaluations += EvaluateLine(rt, line);
    allocations += allocationCount.load(std::memory_order_relaxed) - before;
  }
  state.SetItemsProcessed(evaluations);
  state.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
  state.counters["allocations/evaluation"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, evaluations));
}

BENCHMARK(EvaluateTypicalArguments);

}  // namespace

void* operator new(size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
