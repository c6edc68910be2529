// The language server on the demo's largest script (demo.qap): the first diagnostics after it is
// opened (a fresh server, so its songs are measured too), a completion in an argument and at a
// line's start, and the peak memory of the built sirvane-lsp through a session on the whole
// demo. Budgets: 50 ms, 10 ms, 50 MiB.
#include "lsp/language_server.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/message_framing.h"

extern char** environ;

namespace sirvane {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(SIRVANE_BINARY_DIR) / "demo";

std::string TextOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Json Message(const std::string& method, Json params, int id = 0) {
  Json m = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
  if (id > 0) m["id"] = id;
  return m;
}

Json OpenMessage(const fs::path& script) {
  return Message(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", "file://" + script.string()}, {"languageId", "sirvane"}, {"version", 1}, {"text", TextOf(script)}}}});
}

Json CompletionMessage(const fs::path& script, int line, int character) {
  return Message("textDocument/completion",
                 {{"textDocument", {{"uri", "file://" + script.string()}}},
                  {"position", {{"line", line}, {"character", character}}}},
                 2);
}

// A server that keeps what it sends, fed one message at a time.
struct BenchServer {
  std::vector<Json> sent;
  LanguageServer server{[this](const Json& m) { sent.push_back(m); }};

  BenchServer() { Receive(Message("initialize", Json::object(), 1)); }
  void Receive(const Json& message) {
    server.Receive(Frame{Frame::Kind::Message, message.dump()}, LanguageServer::Clock::now());
    server.RunDueChecks(LanguageServer::Clock::now());
  }
};

const fs::path kLargest = kDemo / "demo.qap";

void BM_FirstDiagnostics(benchmark::State& state) {
  const Json open = OpenMessage(kLargest);
  size_t published = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<BenchServer>();
    state.ResumeTiming();
    bench->Receive(open);
    published = bench->sent.size() - 1;
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(published) + " scripts' diagnostics published");
}
BENCHMARK(BM_FirstDiagnostics)->Unit(benchmark::kMillisecond);

// demo.qap line 11 is "set color 'yellow'": a colour, then a set key; line 5 starts a command.
void BM_Completion(benchmark::State& state, int line, int character) {
  BenchServer bench;
  bench.Receive(OpenMessage(kLargest));
  const Json request = CompletionMessage(kLargest, line, character);
  size_t items = 0;
  for (auto _ : state) {
    bench.sent.clear();
    bench.Receive(request);
    items = bench.sent.back()["result"]["items"].size();
  }
  state.SetLabel(std::to_string(items) + " items");
}
BENCHMARK_CAPTURE(BM_Completion, colour, 9, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Completion, command_word, 4, 0)->Unit(benchmark::kMicrosecond);

// The built server through a whole session: every script of the demo opened, a completion in
// each, shutdown; its peak resident memory, from the kernel.
void BM_ServerPeakMemory(benchmark::State& state) {
  const std::string program = (fs::path(SIRVANE_BINARY_DIR) / "sirvane-lsp").string();
  std::string session = FrameMessage(Message("initialize", Json::object(), 1).dump());
  for (const char* script : {"menu.sys", "demo.qap", "taps.qap", "bye.qap"}) {
    session += FrameMessage(OpenMessage(kDemo / script).dump());
    session += FrameMessage(CompletionMessage(kDemo / script, 0, 0).dump());
  }
  session += FrameMessage(Message("shutdown", nullptr, 3).dump()) + FrameMessage(Message("exit", nullptr).dump());
  double peakMiB = 0;
  for (auto _ : state) {
    const fs::path input = fs::temp_directory_path() / ("sirvane-bench-lsp-" + std::to_string(::getpid()));
    std::ofstream(input, std::ios::binary) << session;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("sirvane-lsp cannot be started");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    fs::remove(input);
    peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("sirvane-lsp did not end cleanly");
  }
  state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_ServerPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane
