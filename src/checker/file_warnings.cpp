/*
 * Words the warnings about a font or song file from its size or first bytes, leaving the judgement
 * to the graphics and sound code, whose empty problem text means that there is nothing to warn of.
 */
#include "checker/file_warnings.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <span>

#include "graphics/bitmap_fonts.h"
#include "sound/music_player.h"

namespace sirvane {

namespace {

uintmax_t FileSize(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  // A size that cannot be read counts as 0 instead of throwing.
  return error ? 0 : size;
}

}  // namespace

std::string FontSizeWarning(const std::string& name, const std::filesystem::path& path) {
  const std::string problem = FontSizeProblem(FileSize(path));
  return problem.empty() ? "" : "font file " + name + ": " + problem;
}

std::string SongSizeWarning(const std::string& name, const std::filesystem::path& path,
                            const std::optional<SongLength>& song) {
  const std::string problem = SongSizeProblem(FileSize(path));
  if (problem.empty()) return "";
  std::string warning = "song file " + name + ": " + problem;
  // Without a measured end there is no telling what the cut costs.
  if (!song || !song->ends) return warning;
  if (!song->ranOff) return warning + " (the song ends within them and plays whole)";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", song->seconds);
  return warning + ", so the song stops there, at " + seconds +
         ", before its end (split it into parts that fit, as sirvane-kar does)";
}

std::string SongMarkWarning(const std::string& name, const std::filesystem::path& path) {
  std::array<uint8_t, 4> start{};
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(start.data()), start.size());
  // Only the bytes really read are passed on: a shorter file gives a shorter span, and one that
  // does not open an empty one.
  const std::string problem = SongMarkProblem(std::span(start.data(), static_cast<size_t>(file.gcount())));
  return problem.empty() ? "" : "song file " + name + ": " + problem;
}

}  // namespace sirvane
