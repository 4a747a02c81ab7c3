#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(std::string why) {
  reason_ = std::move(why);
  Discard();
  return false;
}

bool AtomicFile::Open(const std::string& path) {
  Discard();
  reason_.clear();
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) target = fs::weakly_canonical(target, ec);
  target_ = target.string();

  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return Fail("It is not a plain file.");
  if (exists && ::access(target_.c_str(), W_OK) != 0) return Fail("The file is read-only.");

  // A name of its own beside the target, so that two saves never share one.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = target_ + ".saving~" + (attempt == 0 ? "" : std::to_string(attempt));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ >= 0) {
    if (exists) ::fchmod(fd_, existing.st_mode & 07777);
    return true;
  }
  temporary_.clear();
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return Fail(std::strerror(errno));
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(std::strerror(n < 0 ? errno : ENOSPC));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  // On disk before it takes the old file's place: a crash then leaves the
  // old contents or the new, never a mixture.
  if (::fsync(fd_) != 0 && errno != EINVAL) return Fail(std::strerror(errno));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fd_ = -1;
    return Fail(std::strerror(errno));
  }
  if (!temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    return Fail(std::strerror(errno));
  }
  temporary_.clear();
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
