#pragma once
// The whole contents of a file, read into memory in one piece.
//
// Load opens the named file with the POSIX calls, reads all of it into storage
// the object owns and closes the file again before it returns, so nothing
// parsed later holds the file open. Only regular files are read (symbolic
// links are followed); a directory, a device or a pipe is unreadable. The
// contents live until the object loads again or is destroyed. Reason() says
// in words why the last Load did not read.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

class WholeFile {
 public:
  enum class Result {
    kRead,        // Text() holds the contents
    kUnreadable,  // missing, not permitted, not a regular file, or a read failed
    kTooLarge,    // larger than the caller's limit, or no memory for FileSize() bytes
  };

  WholeFile() = default;
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  Result Load(const std::string& name,
              std::uint64_t largest = std::numeric_limits<std::uint64_t>::max());

  // Empty unless the last Load returned kRead. A file that shrank while it was
  // being read yields the bytes that were still there.
  std::string_view Text() const { return {data, size}; }

  // The size the file system reported; 0 before the first successful open.
  std::uint64_t FileSize() const { return fileSize; }

  // Why the last Load did not read, for a message; empty after kRead.
  const std::string& Reason() const { return reason; }

 private:
  void Release();

  char* data = nullptr;
  std::size_t capacity = 0;  // bytes obtained for `data`
  std::size_t size = 0;      // bytes read into it
  std::uint64_t fileSize = 0;
  std::string reason;
};
