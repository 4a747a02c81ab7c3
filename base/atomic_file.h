#pragma once
// Writes a file so that what stood under its name stays whole until the new
// contents are complete: the bytes go to a new file beside it, synced to
// disk, which is renamed into place when everything has been written, and
// the folder is synced after the rename.
//
// The file is never written in place: when no new file can be made beside
// it (a folder the user may not write in, no space, anything else), the save
// is refused and the old file stays as it was.
//
// A symbolic link is followed, so the link stays and the file it names gets
// the new contents; a link that names a file not there yet makes it, when
// its folder exists; a loop of links is refused. A file that is there
// already keeps its permissions (and its owner and group where the system
// lets us); one that is read-only, or is not a plain file, is refused.
//
// The new file has a short name of its own (".~veskel-", a few letters of the
// target's name, a tag of the whole name and a random part), so that a
// target name of the longest length still has room beside it. New files of
// ours that a killed earlier run left beside the same target (and the
// ".saving~" files of earlier versions) are removed when the next save of
// that target starts, if they are older than this process.
//
// Every failure leaves the old file as it was and removes the new one;
// Reason() says why in words for a message.

#include <cerrno>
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
  // The file that gets the new contents (the link's target for a link); the
  // new file's name while it is being written.
  const std::string& Target() const { return target_; }
  const std::string& Temporary() const { return temporary_; }

  // The steps a save takes, for tests that make one of them fail.
  enum class Step { kCreate, kWrite, kSync, kRename, kNone };

 private:
  bool Fail(std::string why);
  bool Fail(std::string_view doing, int error);

  int fd_ = -1;
  std::string target_;     // the file that gets the new contents
  std::string temporary_;  // where they are written first
  std::string reason_;
};

// The whole of `data` as the contents of `path`, through an AtomicFile.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string& reason);

// For tests: while one lives, the step `step` of every save fails with
// `error` (for kWrite, once `afterBytes` bytes have been written), as a full
// disk, a folder without write permission or a kill would make it fail.
class ScopedSaveFailure {
 public:
  ScopedSaveFailure(AtomicFile::Step step, int error, std::size_t afterBytes = 0);
  ~ScopedSaveFailure();
  ScopedSaveFailure(const ScopedSaveFailure&) = delete;
  ScopedSaveFailure& operator=(const ScopedSaveFailure&) = delete;
};
