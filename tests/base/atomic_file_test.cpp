/*
 * Checks that saving through a new file and a rename either replaces the target completely or
 * leaves it as it was. Each test works in a folder of its own, puts files there directly, calls
 * WriteFileAtomically, and then compares the contents, the reason given and the full list of
 * names. That list is what exposes a temporary file left behind. Failures come from an injected
 * error at a chosen step or from real conditions such as a read-only folder, a loop of links or a
 * target that is a directory.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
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

// A failure at any step of a save leaves the old file byte for byte and no
// new file beside it.
TEST_F(AtomicFileTest, AFailedSaveLeavesTheOldFileWholeAndNothingBeside) {
  struct Case {
    std::string name;
    AtomicFile::Step step;
    int error;
    std::size_t afterBytes;
    std::string reason;
  };
  // A refusal to create the file for lack of permission has a sentence of its own. The other
  // errors are reported in the system's own words.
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
  // Old and new contents differ in both length and letter, so a partly written or mixed file
  // cannot pass for the old one.
  const std::string old(100000, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(target, old);
    std::string reason;
    {
      // The injected failure ends with this block, before the next case starts.
      const ScopedSaveFailure failure(c.step, c.error, c.afterBytes);
      EXPECT_FALSE(WriteFileAtomically(target, std::string(200000, 'n'), reason));
    }
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(Get(target), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"net.off"});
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

TEST_F(AtomicFileTest, KeepsPermissionsAndRefusesWhatIsNoPlainFile) {
  const fs::path target = folder / "net.off";
  Put(target, "old");
  // Mode 0640 differs from the 0644 a new file commonly gets, so permissions that were not carried
  // over to the replacement would show.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string reason;
  ASSERT_TRUE(WriteFileAtomically(target, "new", reason));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(WriteFileAtomically(folder, "x", reason));
  EXPECT_EQ(reason, "It is not a plain file.");
}

// What a killed save left beside a target goes when the next save of that
// target starts; what may belong to a save going on now, or to another
// target, stays.
TEST_F(AtomicFileTest, LeftoversOfAKilledSaveGoWithTheNextSave) {
  const fs::path target = folder / "surface.obj";
  Put(target, "old");
  // A kill during a save: the new file is left behind. Make one with the
  // failure's help and keep it.
  std::string left;
  {
    // The writer goes out of scope without finishing its save and removes its temporary file,
    // which is why a copy under another name is needed.
    AtomicFile file;
    ASSERT_TRUE(file.Open(target));
    ASSERT_TRUE(file.Write("half a"));
    left = file.Temporary();
    fs::copy_file(left, left + "x");  // survives the writer's own clean-up
  }
  const std::string leftover = left + "x";
  // Age is one of the two things that decide. Files dated an hour back count as abandoned, while
  // one with the current time may belong to a running save.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(leftover, past);
  Put(folder / "surface.obj.saving~", "older version's");
  fs::last_write_time(folder / "surface.obj.saving~", past);
  Put(folder / "surface.obj.saving~12", "older version's");
  fs::last_write_time(folder / "surface.obj.saving~12", past);
  // This one is old enough to go, and only the other target's name at its front keeps it.
  Put(folder / "other.obj.saving~", "another target's");
  fs::last_write_time(folder / "other.obj.saving~", past);
  // Also old and with the right target name, but the ending is a letter, where the two names above
  // that must go end in nothing or in digits.
  Put(folder / "surface.obj.saving~x", "not ours");
  fs::last_write_time(folder / "surface.obj.saving~x", past);
  // Built from the writer's own temporary name like the leftover, so its recent time is all that
  // sets it apart.
  const std::string young = left + "y";
  Put(young, "a save going on now");

  std::string reason;
  ASSERT_TRUE(WriteFileAtomically(target, "new", reason)) << reason;
  EXPECT_EQ(Get(target), "new");
  // The leftover and both older names are gone. The young file is listed first because its name
  // must sort before "other.obj.saving~".
  EXPECT_EQ(Names(), (std::vector<std::string>{fs::path(young).filename(), "other.obj.saving~",
                                               "surface.obj", "surface.obj.saving~x"}));
}

}  // namespace
