/*
 * Gives a test its own folder on disk and reads files back as text or as bytes. The constructor
 * claims a new folder and keeps its path; the other methods resolve names against that path, and
 * the destructor removes the whole tree.
 */
#include "support/scratch_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace sirvane::testing {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScratchFolder::ScratchFolder() {
  std::random_device rd;
  for (;;) {
    auto candidate = std::filesystem::temp_directory_path() / ("sirvane-test-" + std::to_string(rd()));
    // False means the folder already exists, so the loop draws another number; other failures
    // throw and so end it.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  const auto p = path_ / name;
  // A name may hold subfolders: "a/b.txt" first makes "a".
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

std::string ScratchFolder::Read(const std::string& name) const { return ReadWholeFile(path_ / name); }

bool ScratchFolder::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::filesystem::path ScratchFolder::MakeFolder(const std::string& name) const {
  std::filesystem::create_directories(path_ / name);
  return path_ / name;
}

}  // namespace sirvane::testing
