#include "base/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <limits>
#include <new>

#include "base/storage.h"

namespace {

class Descriptor {
 public:
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd; }

 private:
  int fd;
};

}  // namespace

WholeFile::~WholeFile() { Release(); }

void WholeFile::Release() {
  FreeStorage(data, capacity);
  data = nullptr;
  capacity = 0;
  size = 0;
}

WholeFile::Result WholeFile::Load(const std::string& name, std::uint64_t largest) {
  Release();
  fileSize = 0;
  reason.clear();
  auto unreadable = [this](std::string why) {
    reason = std::move(why);
    return Result::kUnreadable;
  };
  // A name with a NUL in it would open some other, shorter name.
  if (name.find('\0') != std::string::npos) return unreadable("The name is not valid.");
  // O_NONBLOCK only matters for a pipe, whose open would otherwise wait for a
  // writer; the type test below refuses it straight after.
  const Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return unreadable(std::strerror(errno));
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return unreadable(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return unreadable("It is a folder, not a file.");
  // Pipes and devices may never end, or block: only plain files are read.
  if (!S_ISREG(status.st_mode)) return unreadable("It is not a plain file.");
  fileSize = static_cast<std::uint64_t>(status.st_size);
  // Parsers measure the text with pointer differences.
  if (fileSize > largest ||
      fileSize > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
    reason = "It is too large (" + std::to_string(fileSize) + " bytes).";
    return Result::kTooLarge;
  }

  // Platform storage, as for the meshes: a large file lands on huge pages. On
  // a virtual machine, faulting in a 57 MB buffer page by page from new[]
  // took 150 ms, against 5 ms here and 100 ms for parsing it.
  try {
    data = static_cast<char*>(AllocateStorage(static_cast<std::size_t>(fileSize)));
  } catch (const std::bad_alloc&) {
    reason = "There is no memory for its " + std::to_string(fileSize) + " bytes.";
    return Result::kTooLarge;
  }
  capacity = static_cast<std::size_t>(fileSize);
  while (size < capacity) {
    const ssize_t n = ::read(file.Get(), data + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      Release();
      return unreadable(std::strerror(error));
    }
    if (n == 0) break;  // shorter than reported: keep what was there
    size += static_cast<std::size_t>(n);
  }
  return Result::kRead;
}
