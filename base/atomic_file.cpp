#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string_view>

namespace {

// The ".saving~N" files of earlier versions carry no lock; those older than
// this process were left by a run that has ended, younger ones may belong to
// an earlier version's save going on right now.
const std::chrono::system_clock::time_point kProcessStart = std::chrono::system_clock::now();

constexpr std::string_view kOwnPrefix = ".~veskel-";
constexpr std::size_t kNameLetters = 16;  // of the target's name, to tell what a leftover was for
constexpr int kHopsAllowed = 40;          // links the system follows in one path
constexpr int kHopsLooked = 4096;         // followed further only to tell a loop from a long chain
constexpr int kNameAttempts = 16;

// What tests ask of every save, if anything.
struct InjectedFailure {
  AtomicFile::Step step = AtomicFile::Step::kNone;
  int error = 0;
  std::size_t afterBytes = 0;
};
InjectedFailure injected;
std::function<void(AtomicFile::Step)> stepHook;
bool namedOnly = false;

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
// of the target's name, and a tag of the whole name, so that one can tell
// which target a file was for.
std::string OwnPrefixFor(const std::string& target) {
  const std::string name = BaseName(target);
  char tag[16];
  std::snprintf(tag, sizeof tag, "%08zx", std::hash<std::string>{}(name) & 0xFFFFFFFFu);
  return Folder(target) + "/" + std::string(kOwnPrefix) + name.substr(0, kNameLetters) + "-" + tag + "-";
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

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` is an earlier version's "<targetName>.saving~N".
bool IsEarlierVersionsFile(std::string_view name, std::string_view targetName) {
  const std::string old = std::string(targetName) + ".saving~";
  if (!name.starts_with(old)) return false;
  return name.substr(old.size()).find_first_not_of("0123456789") == std::string_view::npos;
}

// The lock a save holds on its new file from before the file has a name
// until it has been renamed into place. It is released however the process
// ends, so a file of ours that can be locked is one nobody is writing.
void HoldLock(int fd) {
  // A file system without locks only leaves its leftovers: clean-up can not
  // lock them either, so it leaves the live ones alone too.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Removes the file `name` in the folder `dirFd` if no live save holds it.
void RemoveIfUnheld(int dirFd, const char* name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = ::openat(dirFd, name, O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::openat(dirFd, name, O_WRONLY | kFlags);  // kept write-only
  if (fd < 0) return;
  struct stat held {}, named {};
  // Unlinked only with the lock in hand and while the name still stands for
  // the file that was locked; a writer that made its file just now finds it
  // gone once it gets the lock, and makes another.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
      ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
    ::unlinkat(dirFd, name, 0);
  }
  ::close(fd);
}

// Removes what killed runs left in the folder of `target`: any file of ours
// that no live save holds, and earlier versions' files beside `target`.
// Never stops a save.
void RemoveLeftovers(const std::string& target) {
  const std::string targetName = BaseName(target);
  DIR* dir = ::opendir(Folder(target).c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.starts_with(kOwnPrefix)) {
      RemoveIfUnheld(dirFd, entry->d_name);
    } else if (IsEarlierVersionsFile(name, targetName)) {
      struct stat st {};
      if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
          OlderThanThisProcess(st)) {
        ::unlinkat(dirFd, entry->d_name, 0);
      }
    }
  }
  ::closedir(dir);
}

// Where a link may lead next: the link itself and the folder its target is
// read from, which together say where it leads.
using LinkHop = std::array<std::uint64_t, 4>;

// `path` with its symbolic links followed to the file they name, which may
// not exist yet; "" with `why` set when the links go round in a loop, are
// more than the system follows, or cannot be read.
std::string FollowLinks(const std::string& path, std::string& why) {
  std::string current = path;
  std::set<LinkHop> seen;
  for (int hops = 0; hops <= kHopsLooked; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        why = errno == ELOOP ? "Its symbolic links go round in a loop." : std::strerror(errno);
        return {};
      }
      if (hops <= kHopsAllowed) return current;
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      if (hops <= kHopsAllowed) return current;
      break;
    }
    struct stat folder {};
    if (::stat(Folder(current).c_str(), &folder) != 0) folder = {};
    const LinkHop hop = {st.st_dev, st.st_ino, folder.st_dev, folder.st_ino};
    if (!seen.insert(hop).second) {
      why = "Its symbolic links go round in a loop.";
      return {};
    }
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n < 0) {
      why = std::strerror(errno);
      return {};
    }
    target.resize(static_cast<std::size_t>(n));
    current = target.starts_with('/') ? target : Folder(current) + "/" + target;
  }
  why = "It passes through more than " + std::to_string(kHopsAllowed) +
        " symbolic links, the most the system follows.";
  return {};
}

// Runs the tests' hook at `step`, and says whether it is to fail.
bool Injected(AtomicFile::Step step, int& error) {
  if (stepHook) stepHook(step);
  if (injected.step != step) return false;
  error = injected.error;
  return true;
}

// A new file in `folder` without a name, locked; -1 with errno set when
// there is none. Only one that can be linked by /proc/self/fd is of use.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::stat(("/proc/self/fd/" + std::to_string(fd)).c_str(), &st) != 0) {
    ::close(fd);
    errno = EOPNOTSUPP;
    return -1;
  }
  HoldLock(fd);
  return fd;
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// The answers of a folder whose file system, or kernel, makes no unnamed files.
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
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

  int error = 0;
  if (!MakeNewFile(Folder(target_), OwnPrefixFor(target_), error)) {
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

// The new file in `folder`: unnamed where its file system allows, else
// named `prefix` and a random part.
bool AtomicFile::MakeNewFile(const std::string& folder, const std::string& prefix, int& error) {
  if (Injected(Step::kCreate, error)) return false;
  if (!namedOnly) {
    fd_ = OpenUnnamed(folder);
    if (fd_ >= 0) return true;
    error = errno;
    if (!NoUnnamedFiles(error)) return false;
  }
  return MakeNamedFile(prefix, error);
}

bool AtomicFile::MakeNamedFile(const std::string& prefix, int& error) {
  error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = prefix + RandomLetters();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = errno;
      if (error != EEXIST) return false;
      continue;
    }
    // Between the open and the lock another save's clean-up may have taken
    // the file for a leftover: then it has gone from the folder, and the
    // name may be someone else's by now, so it is left alone.
    HoldLock(fd);
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::stat(name.c_str(), &named) == 0 &&
        SameFile(held, named)) {
      fd_ = fd;
      temporary_ = name;
      return true;
    }
    ::close(fd);
    error = EEXIST;
  }
  return false;
}

// A name for the unnamed new file, of our pattern beside the target, under
// the lock it already holds.
bool AtomicFile::GiveName(int& error) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  const std::string prefix = OwnPrefixFor(target_);
  error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = prefix + RandomLetters();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      return true;
    }
    error = errno;
    if (error != EEXIST) return false;
  }
  return false;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (stepHook) stepHook(Step::kWrite);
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
  if (temporary_.empty() && !GiveName(error)) return Fail({}, error);
  if (Injected(Step::kRename, error)) return Fail({}, error);
  // The file stays open, and so locked, until it has left its name of ours.
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail({}, errno);
  temporary_.clear();
  // What a close could report, the sync above has; the new file is in place.
  ::close(fd_);
  fd_ = -1;
  // The rename itself on disk: the folder's entry is what a crash would lose.
  const int folder = ::open(Folder(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);  // the new contents are in place whatever this answers
    ::close(folder);
  }
  return true;
}

void AtomicFile::Discard() {
  // The name goes while the lock is still held, so no clean-up sees it free.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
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

ScopedSaveStepHook::ScopedSaveStepHook(std::function<void(AtomicFile::Step)> before) {
  stepHook = std::move(before);
}

ScopedSaveStepHook::~ScopedSaveStepHook() { stepHook = nullptr; }

ScopedNamedNewFiles::ScopedNamedNewFiles() { namedOnly = true; }

ScopedNamedNewFiles::~ScopedNamedNewFiles() { namedOnly = false; }
