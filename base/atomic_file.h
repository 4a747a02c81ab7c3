#pragma once
// Writes a file so that what stood under its name stays whole until the new
// contents are complete: the bytes go to a new file beside it, which is
// renamed into place when everything has been written.
//
// A symbolic link is followed, so the link stays and the file it names gets
// the new contents. A file that is there already keeps its permissions; one
// that is read-only, or is not a plain file, is refused. Where no new file
// can be made beside it (a folder the user may not write in), the file is
// rewritten in place instead.
//
// Every failure leaves the old file as it was (except in place, where the
// rewrite can stop part way) and removes the new one; Reason() says why in
// words for a message.

#include <string>
#include <string_view>

class AtomicFile {
 public:
  AtomicFile() = default;
  // Removes the new file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open(const std::string& path);
  bool Write(std::string_view bytes);
  // Puts the new file in place of the old one.
  bool Commit();
  // Gives up: the new file goes, the old one stays.
  void Discard();

  const std::string& Reason() const { return reason_; }

 private:
  bool Fail(std::string why);

  int fd_ = -1;
  std::string target_;     // the file that gets the new contents
  std::string temporary_;  // where they are written first; empty when in place
  std::string reason_;
};

// The whole of `data` as the contents of `path`, through an AtomicFile.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& reason);
