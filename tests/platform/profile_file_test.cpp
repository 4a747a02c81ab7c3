#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/profile_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompany = "Local AppWizard-Generated Applications";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = fs::temp_directory_path() / ("veskel-profile-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(config);
    fs::create_directories(config);
    files = ProfileFilesFor(config, kCompany, "Veskel");
  }
  void TearDown() override { fs::remove_all(config); }

  fs::path config;
  ProfileFiles files;
};

TEST_F(ProfileFileTest, TheFileIsNamedAfterTheProgramInLowerCase) {
  EXPECT_EQ(files.current, config / "veskel/veskel.conf");
  EXPECT_EQ(files.legacy, config / kCompany / "Veskel.conf");
  // Nothing of the name can lead out of the folder.
  EXPECT_EQ(ProfileFilesFor(config, "", "My App/2").current, config / "my-app-2/my-app-2.conf");
  EXPECT_EQ(ProfileFilesFor(config, "", "..").current, config / "settings/settings.conf");
  EXPECT_TRUE(ProfileFilesFor(config, "", "Veskel").legacy.empty());
}

TEST_F(ProfileFileTest, TheLegacyFileIsMovedOnceAndItsEmptyFolderGoes) {
  Write(files.legacy, "[Recent%20File%20List]\nFile1=/nets/a.off\n");
  EXPECT_EQ(AdoptLegacyProfile(files), files.current);
  EXPECT_EQ(Read(files.current), "[Recent%20File%20List]\nFile1=/nets/a.off\n");
  EXPECT_FALSE(fs::exists(files.legacy));
  EXPECT_FALSE(fs::exists(files.legacy.parent_path()));

  // Written again by an earlier version: the current file stays the one.
  Write(files.legacy, "[Recent%20File%20List]\nFile1=/nets/b.off\n");
  EXPECT_EQ(AdoptLegacyProfile(files), files.current);
  EXPECT_EQ(Read(files.current), "[Recent%20File%20List]\nFile1=/nets/a.off\n");
  EXPECT_EQ(Read(files.legacy), "[Recent%20File%20List]\nFile1=/nets/b.off\n") << "left as it is";
}

TEST_F(ProfileFileTest, OtherFilesKeepTheOldFolderAndAFailedMoveKeepsTheOldFile) {
  // Another program of the same company keeps its settings beside ours.
  Write(files.legacy, "ours");
  Write(files.legacy.parent_path() / "Other.conf", "theirs");
  EXPECT_EQ(AdoptLegacyProfile(files), files.current);
  EXPECT_EQ(Read(files.current), "ours");
  EXPECT_EQ(Read(files.legacy.parent_path() / "Other.conf"), "theirs");

  // The new folder cannot be made (a file is in its way): the settings are
  // read where they are, and nothing is lost.
  const ProfileFiles blocked = ProfileFilesFor(config / "blocked", kCompany, "Veskel");
  Write(blocked.legacy, "kept");
  Write(blocked.current.parent_path(), "in the way");
  EXPECT_EQ(AdoptLegacyProfile(blocked), blocked.legacy);
  EXPECT_EQ(Read(blocked.legacy), "kept");

  // Nothing to take over: the current place, and nothing made yet.
  const ProfileFiles fresh = ProfileFilesFor(config / "fresh", kCompany, "Veskel");
  EXPECT_EQ(AdoptLegacyProfile(fresh), fresh.current);
  EXPECT_FALSE(fs::exists(fresh.current.parent_path()));
}

}  // namespace
