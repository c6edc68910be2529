// Evaluations per second of typical expression arguments, and the heap allocations they make.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/runtime.h"
#include "expression/evaluator.h"

namespace {

// Every heap allocation of the program is counted, so the benchmark shows that the
// evaluator makes none.
std::atomic<long> allocationCount{0};

const std::array<std::string, 8> kArguments = {
    "160+X%*2,", "100,", "(10+20)*3,", "319-X%,", "A%*2-(B%+3)\\2,", "&H10,", "SQRT(X%*X%)+1,", "((X%+1)*(Y%-1))/4,",
};

void EvaluateTypicalArguments(benchmark::State& state) {
  sirvane::Machine machine;
  sirvane::Runtime rt(machine);
  rt.vars.IntegerVariables['X' - 'A'] = 40;
  rt.vars.IntegerVariables['Y' - 'A'] = 12;
  rt.vars.IntegerVariables['A' - 'A'] = 3;
  rt.vars.IntegerVariables['B' - 'A'] = 5;
  for (const std::string& a : kArguments) rt.script.LineBuffer.reserve(a.size());
  size_t next = 0;
  long sum = 0;
  long allocations = 0;
  for (auto _ : state) {
    rt.script.LineBuffer = kArguments[next];  // a group marks its end in the line: restore it
    next = (next + 1) % kArguments.size();
    rt.args.ArgumentCursor = 0;
    const long before = allocationCount.load(std::memory_order_relaxed);
    sirvane::EvaluateExpression(rt);
    allocations += allocationCount.load(std::memory_order_relaxed) - before;
    sum += rt.args.IntegerResult;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
  state.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations/evaluation"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

BENCHMARK(EvaluateTypicalArguments);

}  // namespace

void* operator new(size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
