#pragma once
// Writes a file so that what stood under its name stays whole until the new
// contents are complete: the bytes go to a new file in the target's folder,
// synced to disk, which is renamed into place when everything has been
// written, and the folder is synced after the rename.
//
// The file is never written in place: when no new file can be made beside
// it (a folder the user may not write in, no space, anything else), the save
// is refused and the old file stays as it was.
//
// A symbolic link is followed, so the link stays and the file it names gets
// the new contents; a link that names a file not there yet makes it, when
// its folder exists. A loop of links is refused, and so is a chain of more
// than 40, the most the system follows. A file that is there already keeps
// its permissions (and its owner and group where the system lets us); one
// that is read-only, or is not a plain file, is refused.
//
// Where the folder's file system makes unnamed files, the new file has no
// name while it is written, so a save that is killed leaves nothing; it gets
// a name only when it is whole and synced, just before the rename. Elsewhere
// it is named from the start. Its name is short and ours (".~veskel-", a few
// letters of the target's name, a tag of the whole name and a random part),
// so that a target name of the longest length still has room beside it, and
// the save holds an advisory lock (flock) on it for as long as the file has
// that name. Two saves of one name, in one process or two, never touch each
// other's files: each succeeds or fails on its own, and the last rename wins.
//
// When a save starts, the files of ours in the target's folder that no live
// save holds (those a killed run left, for any target) are removed, and so
// are the ".saving~N" files of earlier versions beside the same target, if
// they are older than this process.
//
// Every failure leaves the old file as it was and removes the new one;
// Reason() says why in words for a message.

#include <cerrno>
#include <functional>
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
  // The file that gets the new contents (the link's target for a link).
  const std::string& Target() const { return target_; }
  // The new file's name while it has one: "" while it is written unnamed,
  // and once it has been renamed into place.
  const std::string& Temporary() const { return temporary_; }

  // The steps a save takes, for tests that make one of them fail or wait.
  enum class Step { kCreate, kWrite, kSync, kRename, kNone };

 private:
  bool Fail(std::string why);
  bool Fail(std::string_view doing, int error);
  bool MakeNewFile(const std::string& folder, const std::string& prefix, int& error);
  bool MakeNamedFile(const std::string& prefix, int& error);
  bool GiveName(int& error);

  int fd_ = -1;
  std::string target_;     // the file that gets the new contents
  std::string temporary_;  // the new file's name, while it has one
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

// For tests: while one lives, `before` is called as every save in this
// process comes to a step, before it takes it (and before a failure from
// ScopedSaveFailure): kCreate before the new file is made, kWrite at each
// Write, kSync as Commit starts, kRename when the new file is whole, synced
// and named, just before it goes in place. A test may wait there.
class ScopedSaveStepHook {
 public:
  explicit ScopedSaveStepHook(std::function<void(AtomicFile::Step)> before);
  ~ScopedSaveStepHook();
  ScopedSaveStepHook(const ScopedSaveStepHook&) = delete;
  ScopedSaveStepHook& operator=(const ScopedSaveStepHook&) = delete;
};

// For tests: while one lives, every save names its new file from the start,
// as on a file system that makes no unnamed files.
class ScopedNamedNewFiles {
 public:
  ScopedNamedNewFiles();
  ~ScopedNamedNewFiles();
  ScopedNamedNewFiles(const ScopedNamedNewFiles&) = delete;
  ScopedNamedNewFiles& operator=(const ScopedNamedNewFiles&) = delete;
};
