#include "platform/beneath_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

namespace sirvane {

namespace {

namespace fs = std::filesystem;

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;  // a pipe never blocks the open
constexpr int kMaxLinks = 40;
constexpr std::string_view kOutsideTree = "it leads outside the show folder";

std::string KindOfNonRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

// The open descriptor if it is a regular file, made blocking again; else closed, with why.
UniqueFd RegularOnly(UniqueFd fd, std::string& problem) {
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0) {
    problem = std::strerror(errno);
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    problem = KindOfNonRegular(info.st_mode);
    return {};
  }
  fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// openat2 with RESOLVE_BENEATH: -1 with errno ENOSYS where the kernel lacks it.
int OpenWithKernel(int rootFd, const fs::path& relative) {
  open_how how{};
  how.flags = kReadFlags;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(syscall(SYS_openat2, rootFd, relative.c_str(), &how, sizeof how));
}

std::deque<std::string> ComponentsOf(const fs::path& path) {
  std::deque<std::string> components;
  for (const fs::path& part : path.relative_path()) {
    if (!part.empty()) components.push_back(part.string());
  }
  return components;
}

// The walk one component at a time: every folder opened with O_NOFOLLOW from the one before,
// a link read and its target walked in its place, ".." taken back up the folders opened.
class ComponentWalk {
 public:
  ComponentWalk(int rootFd, const fs::path& rootPath, std::string& problem, bool& outside)
      : rootPath_(rootPath), problem_(problem), outside_(outside) {
    folders_.emplace_back(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  }

  UniqueFd Open(const fs::path& relative) {
    if (!folders_.back().IsOpen()) return Fail(std::strerror(errno));
    std::deque<std::string> left = ComponentsOf(relative);
    if (relative.is_absolute() && !Restart(relative, left)) return {};
    int links = 0;
    while (!left.empty()) {
      const std::string component = std::move(left.front());
      left.pop_front();
      if (component == ".") continue;
      if (component == "..") {
        if (folders_.size() == 1) return Outside();
        folders_.pop_back();
        continue;
      }
      const bool last = left.empty();
      UniqueFd next(openat(folders_.back().Get(), component.c_str(),
                           last ? kReadFlags | O_NOFOLLOW : O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (next.IsOpen()) {
        if (last) return RegularOnly(std::move(next), problem_);
        folders_.push_back(std::move(next));
        continue;
      }
      // O_NOFOLLOW refuses a link: ELOOP for the last component, ENOTDIR for a folder's.
      const int refused = errno;
      if (refused != ELOOP && refused != ENOTDIR) return Fail(std::strerror(refused));
      if (++links > kMaxLinks) return Fail(std::strerror(ELOOP));
      const std::optional<std::string> target = ReadLink(component, refused);
      if (!target) return {};
      std::deque<std::string> targetParts = ComponentsOf(*target);
      if (fs::path(*target).is_absolute() && !Restart(*target, targetParts)) return {};
      left.insert(left.begin(), targetParts.begin(), targetParts.end());
    }
    return Fail(KindOfNonRegular(S_IFDIR));  // the name ends at a folder
  }

 private:
  // The link's target; `refused` is the open's error, told when it is no link after all.
  std::optional<std::string> ReadLink(const std::string& component, int refused) {
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t size = readlinkat(folders_.back().Get(), component.c_str(), target.data(), target.size());
    if (size < 0 || static_cast<size_t>(size) >= target.size()) {
      Fail(std::strerror(size >= 0 ? ENAMETOOLONG : errno == EINVAL ? refused : errno));
      return std::nullopt;
    }
    return std::string(target.data(), static_cast<size_t>(size));
  }

  // An absolute name is walked on from the root only when it names a place inside the tree.
  bool Restart(const fs::path& absolute, std::deque<std::string>& parts) {
    const fs::path relative = absolute.lexically_normal().lexically_relative(rootPath_);
    if (relative.empty() || *relative.begin() == "..") {
      Outside();
      return false;
    }
    folders_.resize(1);
    parts = ComponentsOf(relative);
    return true;
  }

  UniqueFd Fail(std::string problem) {
    problem_ = std::move(problem);
    return {};
  }

  UniqueFd Outside() {
    outside_ = true;
    return Fail(std::string(kOutsideTree));
  }

  const fs::path& rootPath_;
  std::string& problem_;
  bool& outside_;
  std::vector<UniqueFd> folders_;  // the root first, then each folder walked into
};

}  // namespace

UniqueFd OpenBeneath(int rootFd, const fs::path& rootPath, const fs::path& relative, std::string& problem,
                     bool& outside, BeneathWalk walk) {
  outside = false;
  if (walk == BeneathWalk::Kernel && !relative.is_absolute()) {
    UniqueFd fd(OpenWithKernel(rootFd, relative));
    if (fd.IsOpen()) return RegularOnly(std::move(fd), problem);
    // EXDEV: the kernel saw a way out, maybe an absolute link back into the tree; the walk
    // by components decides. ENOSYS, EPERM (a filter), E2BIG: the kernel cannot do it.
    if (errno != EXDEV && errno != ENOSYS && errno != EPERM && errno != E2BIG) {
      problem = std::strerror(errno);
      return {};
    }
  }
  return ComponentWalk(rootFd, rootPath, problem, outside).Open(relative);
}

UniqueFd OpenAnywhere(const fs::path& path, std::string& problem) {
  UniqueFd fd(open(path.c_str(), kReadFlags));
  if (!fd.IsOpen()) {
    problem = std::strerror(errno);
    return {};
  }
  return RegularOnly(std::move(fd), problem);
}

}  // namespace sirvane
