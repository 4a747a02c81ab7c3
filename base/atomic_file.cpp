#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string_view>

namespace {

// Leftovers older than this were left by a run that has ended (or by an
// earlier version); younger ones may belong to a save going on right now.
const std::chrono::system_clock::time_point kProcessStart = std::chrono::system_clock::now();

constexpr std::string_view kOwnPrefix = ".~veskel-";
constexpr std::size_t kNameLetters = 16;  // of the target's name, to tell what a leftover was for
constexpr int kHopsAllowed = 40;          // links followed before calling it a loop

// The failure tests inject, if any.
struct InjectedFailure {
  AtomicFile::Step step = AtomicFile::Step::kNone;
  int error = 0;
  std::size_t afterBytes = 0;
};
InjectedFailure injected;

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The start of the new files' names for `target`: our prefix, a few letters
// of the target's name, and a tag of the whole name, so that files for two
// targets that begin alike stay apart.
std::string OwnPrefixFor(const std::string& target) {
  const std::string name = BaseName(target);
  char tag[16];
  std::snprintf(tag, sizeof tag, "%08zx", std::hash<std::string>{}(name) & 0xFFFFFFFFu);
  return std::string(kOwnPrefix) + name.substr(0, kNameLetters) + "-" + tag + "-";
}

std::string RandomLetters() {
  static thread_local std::mt19937_64 random{std::random_device{}() ^
                                             static_cast<std::uint64_t>(::getpid())};
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string out(6, ' ');
  for (char& c : out) c = letters[random() % letters.size()];
  return out;
}

bool OlderThanThisProcess(const struct stat& st) {
  const auto modified = std::chrono::system_clock::time_point(
      std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec));
  return modified < kProcessStart;
}

// Whether `name` is a leftover of a save of the file named `targetName`:
// one of our new files for it, or an earlier version's "<name>.saving~N".
bool IsLeftoverOf(std::string_view name, std::string_view ownPrefix, std::string_view targetName) {
  if (name.starts_with(ownPrefix)) return true;
  const std::string old = std::string(targetName) + ".saving~";
  if (!name.starts_with(old)) return false;
  return name.substr(old.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

// Removes what killed runs left beside `target`. Never stops a save.
void RemoveLeftovers(const std::string& target) {
  const std::string folder = Folder(target);
  const std::string prefix = OwnPrefixFor(target);
  const std::string targetName = BaseName(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsLeftoverOf(entry->d_name, prefix, targetName)) continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        OlderThanThisProcess(st)) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// `path` with its symbolic links followed to the file they name, which may
// not exist yet; "" with `why` set when the links go round in a loop or
// cannot be read.
std::string FollowLinks(const std::string& path, std::string& why) {
  std::string current = path;
  for (int hop = 0; hop <= kHopsAllowed; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) return current;
      why = errno == ELOOP ? "Its symbolic links go round in a loop." : std::strerror(errno);
      return {};
    }
    if (!S_ISLNK(st.st_mode)) return current;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) {
      why = std::strerror(errno);
      return {};
    }
    target.resize(static_cast<std::size_t>(n));
    current = target.starts_with('/') ? target : Folder(current) + "/" + target;
  }
  why = "Its symbolic links go round in a loop.";
  return {};
}

bool Injected(AtomicFile::Step step, int& error) {
  if (injected.step != step) return false;
  error = injected.error;
  return true;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(std::string why) {
  reason_ = std::move(why);
  Discard();
  return false;
}

bool AtomicFile::Fail(std::string_view doing, int error) {
  std::string why(std::strerror(error));
  if (!doing.empty()) why = std::string(doing) + ": " + why + ".";
  return Fail(std::move(why));
}

bool AtomicFile::Open(const std::string& path) {
  Discard();
  reason_.clear();
  std::string why;
  target_ = FollowLinks(path, why);
  if (target_.empty()) return Fail(why);

  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return Fail("It is not a plain file.");
  if (exists && ::access(target_.c_str(), W_OK) != 0) return Fail("The file is read-only.");
  if (!exists && target_ != path) {
    // A link to a file not there yet: made where the link says, if it can be.
    struct stat folder {};
    if (::stat(Folder(target_).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
      return Fail("It is a symbolic link to \"" + target_ + "\", whose folder does not exist.");
    }
  }

  RemoveLeftovers(target_);

  // A name of its own beside the target, so that two saves never share one.
  const std::string prefix = Folder(target_) + "/" + OwnPrefixFor(target_);
  int error = 0;
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    temporary_ = prefix + RandomLetters();
    if (Injected(Step::kCreate, error)) break;
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = errno;
    if (fd_ < 0 && error != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    // Never in place: a write that stopped part way would leave neither the
    // old contents nor the new.
    if (error == EACCES || error == EPERM || error == EROFS) {
      return Fail("No new file can be made in its folder", error);
    }
    return Fail({}, error);
  }
  if (exists) {
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
      return Fail("Its permissions cannot be kept", errno);
    }
    // The owner and the group stay where the system allows it; only an
    // administrator may give a file away, so a refusal there is no failure.
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      if (errno != EPERM) return Fail("Its owner cannot be kept", errno);
      if (::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0 && errno != EPERM) {
        return Fail("Its group cannot be kept", errno);
      }
    }
  }
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size();
    if (injected.step == Step::kWrite) {
      // Fails once the file holds `afterBytes`, as a full disk would.
      const off_t at = ::lseek(fd_, 0, SEEK_CUR);
      const auto written = static_cast<std::size_t>(at < 0 ? 0 : at);
      if (written >= injected.afterBytes) return Fail({}, injected.error);
      chunk = std::min(chunk, injected.afterBytes - written);
    }
    const ssize_t n = ::write(fd_, bytes.data(), chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail({}, n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  // On disk before it takes the old file's place: a crash then leaves the
  // old contents or the new, never a mixture.
  int error = 0;
  if (Injected(Step::kSync, error)) return Fail({}, error);
  if (::fsync(fd_) != 0 && errno != EINVAL) return Fail({}, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail({}, errno);
  if (Injected(Step::kRename, error)) return Fail({}, error);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail({}, errno);
  temporary_.clear();
  // The rename itself on disk: the folder's entry is what a crash would lose.
  const int folder = ::open(Folder(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);  // the new contents are in place whatever this answers
    ::close(folder);
  }
  return true;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& reason) {
  AtomicFile file;
  const bool ok = file.Open(path) && file.Write(data) && file.Commit();
  if (!ok) reason = file.Reason();
  return ok;
}

ScopedSaveFailure::ScopedSaveFailure(AtomicFile::Step step, int error, std::size_t afterBytes) {
  injected = {step, error, afterBytes};
}

ScopedSaveFailure::~ScopedSaveFailure() { injected = {}; }
