#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time apart. Clearing the
    // folder first removes what an earlier process with the same id may have left.
    folder = fs::temp_directory_path() /
             ("veskel-atomic-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // A test that ends early may leave the folder unwritable, and then its files could not be
    // deleted, so the owner's rights come back first.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }

  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read back at once.
  static void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A missing file reads as an empty string, just like an empty one, so the tests compare against
  // text that is not empty.
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every name in the folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no set order, so the names are sorted, and expected lists must be
    // written in byte order too.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
};

// Whether files made in `folder` are unnamed until they are whole: the file
// systems known to make unnamed files do.
bool MakesUnnamedFiles(const fs::path& folder) {
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  return type == EXT4_SUPER_MAGIC || type == TMPFS_MAGIC || type == BTRFS_SUPER_MAGIC ||
         type == XFS_SUPER_MAGIC;
}

// The names in `names` that are new files of ours.
std::vector<std::string> Ours(const std::vector<std::string>& names) {
  std::vector<std::string> ours;
  std::copy_if(names.begin(), names.end(), std::back_inserter(ours),
               [](const std::string& name) { return name.starts_with(".~veskel-"); });
  return ours;
}

// A child process that runs `work` and then waits, alive, until it is told
// to go on (or is killed). `work` runs in the child; the parent learns when
// it is done through a socket, which never raises SIGPIPE.
class ChildAtWork {
 public:
  explicit ChildAtWork(const std::function<bool(int socket)>& work) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(sockets_[0]);
      ::_exit(work(sockets_[1]) ? 0 : 1);
    }
    ::close(sockets_[1]);
  }
  ~ChildAtWork() {
    if (pid_ > 0) Kill();
    if (sockets_[0] >= 0) ::close(sockets_[0]);
  }
  // In the child: tells the parent it has come to the point, and waits to be
  // let go on.
  static void Pause(int socket) {
    char c = 'p';
    ::send(socket, &c, 1, MSG_NOSIGNAL);
    ::recv(socket, &c, 1, 0);
  }
  // False when the child ended without coming to its pause.
  bool WaitForPause() {
    char c = 0;
    return pid_ > 0 && ::recv(sockets_[0], &c, 1, 0) == 1;
  }
  // Lets the child go on; whether it ended with success.
  bool Finish() {
    char c = 'g';
    ::send(sockets_[0], &c, 1, MSG_NOSIGNAL);
    return Wait() == 0;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }

 private:
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  int sockets_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Saves `contents` to `target` in a child that waits when the new file is
// whole and named, just before the rename.
std::unique_ptr<ChildAtWork> SaveWaitingBeforeTheRename(const fs::path& target, const std::string& contents) {
  return std::make_unique<ChildAtWork>([=](int socket) {
    const ScopedSaveStepHook hook([socket](AtomicFile::Step step) {
      if (step == AtomicFile::Step::kRename) ChildAtWork::Pause(socket);
    });
    std::string reason;
    const bool saved = WriteFileAtomically(target, contents, reason);
    if (!saved) std::fprintf(stderr, "%s\n", reason.c_str());
    return saved;
  });
}

// A failure at any step of a save leaves the old file byte for byte and no
// new file beside it, whether the new file was unnamed or named.
TEST_F(AtomicFileTest, AFailedSaveLeavesTheOldFileWholeAndNothingBeside) {
  struct Case {
    std::string name;
    AtomicFile::Step step;
    int error;
    std::size_t afterBytes;
    std::string reason;
  };
  const Case cases[] = {
      {"no new file in a folder we may not write", AtomicFile::Step::kCreate, EACCES, 0,
       "No new file can be made in its folder: Permission denied."},
      {"a name too long for the folder", AtomicFile::Step::kCreate, ENAMETOOLONG, 0, "File name too long"},
      {"the disk full after a few bytes", AtomicFile::Step::kWrite, ENOSPC, 7, "No space left on device"},
      {"the disk full at once", AtomicFile::Step::kWrite, ENOSPC, 0, "No space left on device"},
      {"the data never reaches the disk", AtomicFile::Step::kSync, EIO, 0, "Input/output error"},
      {"killed before the rename", AtomicFile::Step::kRename, EIO, 0, "Input/output error"},
  };
  const fs::path target = folder / "net.off";
  const std::string old(100000, 'o');
  for (const bool named : {false, true}) {
    std::optional<ScopedNamedNewFiles> namedNewFiles;
    if (named) namedNewFiles.emplace();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (named ? ", named from the start" : ""));
      Put(target, old);
      std::string reason;
      {
        const ScopedSaveFailure failure(c.step, c.error, c.afterBytes);
        EXPECT_FALSE(WriteFileAtomically(target, std::string(200000, 'n'), reason));
      }
      EXPECT_EQ(reason, c.reason);
      EXPECT_EQ(Get(target), old);
      EXPECT_EQ(Names(), std::vector<std::string>{"net.off"});
    }
  }
}

TEST_F(AtomicFileTest, AReadOnlyFolderIsRefusedNeverWrittenInPlace) {
  // The superuser is not bound by the folder's write bits, so the refusal would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "an administrator may write in any folder";
  const fs::path target = folder / "net.off";
  Put(target, "old");
  // Only the write bits go. Reading and searching stay allowed, so the target can still be
  // reached.
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::string reason;
  EXPECT_FALSE(WriteFileAtomically(target, "new", reason));
  EXPECT_EQ(reason, "No new file can be made in its folder: Permission denied.");
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(Get(target), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"net.off"});
}

TEST_F(AtomicFileTest, ANameOfTheLongestLengthStillHasRoomBesideIt) {
  // 251 letters and the four of ".off" make 255 bytes, the usual limit for one name on Linux. A
  // temporary name made by adding ".saving~" to it would need 263 and fail.
  const std::string name(251, 'n');
  const fs::path target = folder / (name + ".off");  // 255 bytes
  Put(target, "old");
  std::string reason;
  ASSERT_TRUE(WriteFileAtomically(target, "new", reason)) << reason;
  EXPECT_EQ(Get(target), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{name + ".off"});
}

TEST_F(AtomicFileTest, LinksAreFollowedAndLoopsRefused) {
  // A link to a file: the file behind it gets the contents, the link stays.
  const fs::path real = folder / "real.off";
  Put(real, "old");
  // A relative link is resolved from the folder that holds it, so this one leads to the file above
  // whatever the working directory is.
  fs::create_symlink("real.off", folder / "link.off");
  std::string reason;
  ASSERT_TRUE(WriteFileAtomically(folder / "link.off", "new", reason)) << reason;
  // Renaming the new file onto the link's own path would have put a plain file in place of the
  // link.
  EXPECT_TRUE(fs::is_symlink(folder / "link.off"));
  EXPECT_EQ(Get(real), "new");

  // A dangling link whose folder exists makes the file it names.
  fs::create_directories(folder / "sub");
  fs::create_symlink("sub/later.off", folder / "dangling.off");
  ASSERT_TRUE(WriteFileAtomically(folder / "dangling.off", "made", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(folder / "dangling.off"));
  EXPECT_EQ(Get(folder / "sub/later.off"), "made");

  // One whose folder does not exist is refused, and so is a loop.
  fs::create_symlink("gone/nowhere.off", folder / "lost.off");
  // The message must name the place the link leads to, with its relative text joined to the link's
  // folder.
  EXPECT_FALSE(WriteFileAtomically(folder / "lost.off", "x", reason));
  EXPECT_EQ(reason, "It is a symbolic link to \"" + (folder / "gone/nowhere.off").string() +
                        "\", whose folder does not exist.");
  fs::create_symlink("b.off", folder / "a.off");
  fs::create_symlink("a.off", folder / "b.off");
  EXPECT_FALSE(WriteFileAtomically(folder / "a.off", "x", reason));
  EXPECT_EQ(reason, "Its symbolic links go round in a loop.");
  EXPECT_TRUE(fs::is_symlink(folder / "a.off"));
}

// The system follows 40 links in a path: a chain of 40 is followed, a longer
// one is refused for its length, and a loop for what it is, however long.
TEST_F(AtomicFileTest, AChainTooLongIsToldFromALoop) {
  enum class End { kFile, kNoFileYet, kLoop };  // what the last link leads to
  struct Case {
    std::string name;
    int links;
    End end;
    std::string reason;
  };
  const std::string tooLong = "It passes through more than 40 symbolic links, the most the system follows.";
  const std::string loop = "Its symbolic links go round in a loop.";
  const Case cases[] = {
      {"a chain of 40 to a file", 40, End::kFile, ""},
      {"a chain of 40 to no file yet", 40, End::kNoFileYet, ""},
      {"a chain of 41 to a file", 41, End::kFile, tooLong},
      {"a chain of 41 to no file yet", 41, End::kNoFileYet, tooLong},
      {"a chain of 60 to a file", 60, End::kFile, tooLong},
      {"a loop of one", 1, End::kLoop, loop},
      {"a loop of 40", 40, End::kLoop, loop},
      {"a loop of 50", 50, End::kLoop, loop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path chain = folder / c.name;
    fs::create_directories(chain);
    auto link = [&](int i) { return "l" + std::to_string(i); };
    for (int i = 0; i < c.links; ++i) {
      const std::string to = i + 1 < c.links ? link(i + 1) : c.end == End::kLoop ? link(0) : "real.off";
      fs::create_symlink(to, chain / link(i));
    }
    if (c.end == End::kFile) Put(chain / "real.off", "old");
    std::string reason;
    EXPECT_EQ(WriteFileAtomically(chain / link(0), "new", reason), c.reason.empty());
    EXPECT_EQ(reason, c.reason);
    if (c.end != End::kLoop) {
      EXPECT_EQ(Get(chain / "real.off"), c.reason.empty() ? "new" : c.end == End::kFile ? "old" : "");
    }
    EXPECT_TRUE(fs::is_symlink(chain / link(0)));
  }
}

// Permissions, and the owner and group where the system lets us, stay
// whether the new file was unnamed or named.
TEST_F(AtomicFileTest, KeepsPermissionsAndRefusesWhatIsNoPlainFile) {
  const fs::path target = folder / "net.off";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named from the start" : "unnamed until whole");
    std::optional<ScopedNamedNewFiles> namedNewFiles;
    if (named) namedNewFiles.emplace();
    Put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const bool administrator = ::geteuid() == 0;  // who alone may give a file away
    if (administrator) {
      ASSERT_EQ(::chown(target.c_str(), 4242, 4343), 0);
    }
    std::string reason;
    ASSERT_TRUE(WriteFileAtomically(target, "new", reason));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    if (administrator) {
      EXPECT_EQ(st.st_uid, 4242u);
      EXPECT_EQ(st.st_gid, 4343u);
    }
    EXPECT_FALSE(WriteFileAtomically(folder, "x", reason));
    EXPECT_EQ(reason, "It is not a plain file.");
    fs::remove(target);
  }
}

// When a save starts, the files of ours in its folder that no live save
// holds go, whatever target they were for and however young; those a live
// save holds stay. Earlier versions' files go beside their own target only,
// once they are older than this process.
TEST_F(AtomicFileTest, LeftoversGoWithTheNextSaveIntoTheFolder) {
  const ScopedNamedNewFiles named;
  AtomicFile live;  // a save going on now
  ASSERT_TRUE(live.Open(folder / "live.obj"));
  ASSERT_TRUE(live.Write("going on"));
  const std::string held = fs::path(live.Temporary()).filename();
  ASSERT_TRUE(held.starts_with(".~veskel-live.obj-")) << held;
  // What killed saves left: copies of new files, which no one holds.
  fs::copy_file(live.Temporary(), live.Temporary() + "x");
  {
    AtomicFile other;
    ASSERT_TRUE(other.Open(folder / "other.obj"));
    fs::copy_file(other.Temporary(), other.Temporary() + "y");
  }
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string name : {"surface.obj.saving~", "surface.obj.saving~12", "other.obj.saving~",
                                 "surface.obj.saving~x"}) {
    Put(folder / name, "an earlier version's, or not ours");
    fs::last_write_time(folder / name, past);
  }
  Put(folder / "surface.obj.saving~3", "an earlier version's save going on now");

  std::string reason;
  ASSERT_TRUE(WriteFileAtomically(folder / "surface.obj", "new", reason)) << reason;
  EXPECT_EQ(Get(folder / "surface.obj"), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{held, "other.obj.saving~", "surface.obj",
                                               "surface.obj.saving~3", "surface.obj.saving~x"}));
  ASSERT_TRUE(live.Commit()) << live.Reason();
  EXPECT_EQ(Get(folder / "live.obj"), "going on");
}

// Two processes save one name at once, each waiting with its file whole and
// named while the other starts: both succeed, the last rename wins, and
// nothing of either stays.
TEST_F(AtomicFileTest, TwoSavesOfOneNameInTwoProcessesBothSucceed) {
  const fs::path target = folder / "t.obj";
  const std::string first(300000, '1'), second(200000, '2');
  for (const bool named : {false, true}) {
    std::optional<ScopedNamedNewFiles> namedNewFiles;
    if (named) namedNewFiles.emplace();
    for (const bool firstEndsFirst : {true, false}) {
      SCOPED_TRACE(std::string(named ? "named from the start" : "unnamed until whole") +
                   (firstEndsFirst ? ", the first to start ends first" : ", the first to start ends last"));
      Put(target, "old");
      const auto a = SaveWaitingBeforeTheRename(target, first);
      ASSERT_TRUE(a->WaitForPause());
      const auto b = SaveWaitingBeforeTheRename(target, second);
      ASSERT_TRUE(b->WaitForPause()) << "its start removed nothing it needs";
      EXPECT_EQ(Ours(Names()).size(), 2u) << "both new files, named, wait";
      ChildAtWork& early = firstEndsFirst ? *a : *b;
      ChildAtWork& late = firstEndsFirst ? *b : *a;
      EXPECT_TRUE(early.Finish());
      EXPECT_TRUE(late.Finish());
      EXPECT_TRUE(Get(target) == (firstEndsFirst ? second : first)) << "the last rename wins";
      EXPECT_EQ(Names(), std::vector<std::string>{"t.obj"});
    }
  }
}

// A save killed before its commit leaves nothing where the file system makes
// unnamed files; elsewhere its file stays while it lives, and goes with the
// next save of any name into the folder once it is dead.
TEST_F(AtomicFileTest, AKilledSaveLeavesNothingLarge) {
  struct Case {
    std::string name;
    fs::path folder;
    bool named;
  };
  const fs::path shm = "/dev/shm";
  std::vector<Case> cases = {{"unnamed until whole, in the temporary folder", folder, false},
                             {"named from the start", folder, true}};
  if (fs::is_directory(shm)) {
    cases.push_back({"unnamed until whole, in memory", shm / folder.filename(), false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.folder);
    if (!c.named && !MakesUnnamedFiles(c.folder)) {
      fs::remove_all(c.folder);
      continue;  // a file system not known to make unnamed files
    }
    std::optional<ScopedNamedNewFiles> namedNewFiles;
    if (c.named) namedNewFiles.emplace();
    const fs::path target = c.folder / "big.obj";
    Put(target, "old export");
    auto names = [&] {
      std::vector<std::string> all;
      for (const auto& entry : fs::directory_iterator(c.folder)) all.push_back(entry.path().filename());
      std::sort(all.begin(), all.end());
      return all;
    };
    ChildAtWork save([&](int socket) {
      AtomicFile file;
      const bool written = file.Open(target) && file.Write(std::string(8 << 20, 'b'));
      ChildAtWork::Pause(socket);
      return written;
    });
    ASSERT_TRUE(save.WaitForPause());
    std::string reason;
    ASSERT_TRUE(WriteFileAtomically(c.folder / "small.obj", "while it lives", reason)) << reason;
    EXPECT_EQ(Ours(names()).size(), c.named ? 1u : 0u) << "a live save's file stays";
    save.Kill();
    EXPECT_EQ(Ours(names()).size(), c.named ? 1u : 0u);
    ASSERT_TRUE(WriteFileAtomically(c.folder / "small.obj", "once it is dead", reason)) << reason;
    EXPECT_EQ(names(), (std::vector<std::string>{"big.obj", "small.obj"}));
    EXPECT_EQ(Get(target), "old export");
    if (c.folder != folder) fs::remove_all(c.folder);
  }
}

}  // namespace
