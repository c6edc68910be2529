// Peak memory of a run whose show names a 1 GiB file, for each command that reads a file:
// each command keeps only what it can use (the goal is under 64 MiB). One child process per
// run, so each peak is its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless_show.h"

namespace sirvane {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kHugeBytes = uint64_t{1} << 30;

// Sparse files of 1 GiB: they cost no disk. big.pcx has a picture's header and palette mark.
class HugeFiles {
 public:
  HugeFiles() : folder_("file-memory") {
    for (const char* name : {"big.txt", "big.fnt", "big.cmf", "big.raw", "big.qap"}) Make(name, "", "");
    std::string header(128, '\0');
    header[0] = 10;
    header[1] = 5;
    header[66] = static_cast<char>(320 & 0xFF);
    header[67] = static_cast<char>(320 >> 8);
    Make("big.pcx", header, std::string(1, '\x0C') + std::string(768, '\0'));
  }
  const BenchFolder& Folder() const { return folder_; }

 private:
  void Make(const std::string& name, const std::string& head, const std::string& tail) const {
    const fs::path path = folder_.Path() / name;
    folder_.Write(name, head);
    fs::resize_file(path, kHugeBytes - tail.size());
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
  }
  BenchFolder folder_;
};

// The peak resident memory of a child that runs `line` as a whole show, in MiB.
double PeakMiB(const HugeFiles& files, const std::string& line) {
  files.Folder().Write("show.qap", line + "\n");
  const pid_t child = fork();
  if (child == 0) {
    RunHeadlessShow(files.Folder().Path(), "show", 1.0);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_PeakMemory(benchmark::State& state, const char* line) {
  const HugeFiles files;
  double peak = 0;
  for (auto _ : state) peak = PeakMiB(files, line);
  state.counters["peak_MiB"] = peak;
}

BENCHMARK_CAPTURE(BM_PeakMemory, no_file, "prints 'nothing read'")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, readfile, "openfile 'big.txt'\nreadfile a$\nreadfile b%")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, loadfont, "loadfont 'big.fnt'")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, loadpcx, "loadpcx 'big.pcx' 0,0,320,200,9")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, playmusic, "playmusic 'big'")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, playvoice, "playvoice 'big.raw' 0,0")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, run, "run 'big'")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sirvane
