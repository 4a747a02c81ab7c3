#include "meshio/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <new>

#include "platform/storage.h"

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

WholeFile::Result WholeFile::Load(const std::string& name) {
  Release();
  fileSize = 0;
  // A name with a NUL in it would open some other, shorter name.
  if (name.find('\0') != std::string::npos) return Result::kUnreadable;
  // O_NONBLOCK only matters for a pipe, whose open would otherwise wait for a
  // writer; the type test below refuses it straight after.
  const Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return Result::kUnreadable;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return Result::kUnreadable;
  fileSize = static_cast<std::uint64_t>(status.st_size);
  // The parser measures the text with pointer differences.
  if (fileSize > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
    return Result::kTooLarge;
  }

  // Platform storage, as for the meshes: a large file lands on huge pages. On
  // a virtual machine, faulting in a 57 MB buffer page by page from new[]
  // took 150 ms, against 5 ms here and 100 ms for parsing it.
  try {
    data = static_cast<char*>(AllocateStorage(static_cast<std::size_t>(fileSize)));
  } catch (const std::bad_alloc&) {
    return Result::kTooLarge;
  }
  capacity = static_cast<std::size_t>(fileSize);
  while (size < capacity) {
    const ssize_t n = ::read(file.Get(), data + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Release();
      return Result::kUnreadable;
    }
    if (n == 0) break;  // shorter than reported: keep what was there
    size += static_cast<std::size_t>(n);
  }
  return Result::kRead;
}
