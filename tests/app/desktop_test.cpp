// The files that make Veskel known to the desktop (app/desktop): the desktop's
// own validators find nothing to say about them, they agree on the file type
// and the version, the manual page lists the options --help lists, and an
// installed copy tells the desktop what an OFF file is and what opens it.
//
// The tools are Debian's (desktop-file-utils, appstream, shared-mime-info,
// xdg-utils with libfile-mimeinfo-perl, groff-base); scripts/install-deps.sh
// --test installs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The path CMake found for a tool; a failure naming the package when it found none.
std::string Tool(const std::string& path, const char* package) {
  if (path.empty() || path.ends_with("-NOTFOUND")) {
    ADD_FAILURE() << "a tool of " << package << " is missing: scripts/install-deps.sh --test installs it";
    return {};
  }
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every capture of `pattern` in `text`, in order.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// An option entry as a person reads it: "-h, --help", "--points N[xM]". The
// line must start with the option; what follows its value is its description.
std::string OptionEntry(const std::string& line) {
  std::istringstream in(line);
  std::string entry, word;
  while (in >> word) {
    if (word.starts_with("-")) {
      entry += (entry.empty() ? "" : " ") + word;
    } else {
      // The value's name is in capitals ("OUT", "N[xM]", "YAW,PITCH").
      if (!entry.empty() && word[0] >= 'A' && word[0] <= 'Z') entry += " " + word;
      break;
    }
  }
  return entry;
}

// The options --help describes: its lines that begin with a dash after the indent.
std::vector<std::string> HelpOptions(const std::string& help) {
  std::vector<std::string> options;
  for (const std::string& line : Lines(help)) {
    if (line.starts_with("  -")) options.push_back(OptionEntry(line));
  }
  return options;
}

// The options of the manual page: the tag of each .TP under OPTIONS, its
// font changes and escaped dashes read as the text they show.
std::vector<std::string> ManPageOptions(const std::string& page) {
  std::vector<std::string> options;
  bool inOptions = false;
  bool tag = false;
  for (std::string line : Lines(page)) {
    if (line.starts_with(".SH")) {
      inOptions = line == ".SH OPTIONS";
      continue;
    }
    if (!inOptions) continue;
    if (line == ".TP") {
      tag = true;
      continue;
    }
    if (!tag) continue;
    tag = false;
    line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    options.push_back(OptionEntry(line));
  }
  return options;
}

std::string Joined(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

const fs::path kSources = VESKEL_DESKTOP_SOURCES;
const fs::path kMetainfo = VESKEL_METAINFO;
const fs::path kManPage = VESKEL_MAN_PAGE;

TEST(DesktopFilesTest, TheValidatorsFindNothingToSay) {
  const std::string desktopFileValidate = Tool(VESKEL_DESKTOP_FILE_VALIDATE, "desktop-file-utils");
  const std::string appstreamcli = Tool(VESKEL_APPSTREAMCLI, "appstream");
  const std::string groff = Tool(VESKEL_GROFF, "groff-base");
  if (desktopFileValidate.empty() || appstreamcli.empty() || groff.empty()) return;
  const std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LC_ALL=C"};

  // Hints too: a second main category, say, would show the program twice.
  ProgramRun run = RunProgram(desktopFileValidate, {(kSources / "veskel.desktop").string()}, env);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");

  // --pedantic: every remark, down to the least, is listed as a line "X: ...".
  run = RunProgram(appstreamcli, {"validate", "--no-net", "--pedantic", kMetainfo.string()}, env);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const std::string& line : Lines(run.out + run.err)) {
    EXPECT_FALSE(std::regex_search(line, std::regex("^[EWIP]: "))) << line;
  }

  // The manual page as man formats it, with every warning groff has.
  run = RunProgram(groff, {"-man", "-ww", "-z", "-Tutf8", kManPage.string()}, env);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

// The desktop entry and the metainfo name the type the MIME package
// defines, and nothing else; the metainfo's release and the manual page
// carry the project's version and release date, not numbers of their own.
TEST(DesktopFilesTest, TheFilesAgreeOnTheFileTypeAndTheVersion) {
  const std::string package = Read(kSources / "veskel.xml");
  const std::string entry = Read(kSources / "veskel.desktop");
  const std::string metainfo = Read(kMetainfo);
  const std::string page = Read(kManPage);

  const std::vector<std::string> defined = AllMatches(package, R"(<mime-type type="([^"]+)\")");
  ASSERT_EQ(defined, std::vector<std::string>{"model/x-geomview-off"});
  EXPECT_EQ(AllMatches(entry, R"((?:^|\n)MimeType=([^\n]*))"),
            std::vector<std::string>{"model/x-geomview-off;"});
  EXPECT_EQ(AllMatches(metainfo, R"(<mediatype>([^<]*)</mediatype>)"), defined);

  const std::string number = VESKEL_VERSION;
  const ProgramRun version = RunWithoutDisplay(VESKEL_PROGRAM, {"--version"});
  EXPECT_EQ(version.out, "Veskel " + number + "\n") << "the program says the same";
  EXPECT_EQ(AllMatches(metainfo, R"(<release version="([^"]+)\")").front(), number) << "the newest release";
  EXPECT_EQ(AllMatches(metainfo, R"(<release [^>]*date="([^"]+)\")").front(), VESKEL_RELEASE_DATE);
  EXPECT_EQ(AllMatches(page, R"((?:^|\n)\.TH VESKEL 1 ([^\n]*))"),
            std::vector<std::string>{std::string(VESKEL_RELEASE_DATE) + " \"Veskel " + number +
                                     "\" \"User Commands\""});
}

TEST(DesktopFilesTest, TheManualPageListsExactlyTheOptionsOfHelp) {
  const ProgramRun help = RunWithoutDisplay(VESKEL_PROGRAM, {"--help"});
  ASSERT_EQ(help.status, 0);
  const std::vector<std::string> listed = HelpOptions(help.out);
  ASSERT_GE(listed.size(), 8u) << help.out;
  EXPECT_EQ(Joined(ManPageOptions(Read(kManPage))), Joined(listed));
}

// A prefix of the test's own inside a home of its own, with the program
// installed into it as `cmake --install` does.
class DesktopInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("veskel-install-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    home = folder / "home";
    fs::remove_all(folder);
    fs::create_directories(home);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The environment of a user whose home is `home`, and nothing of the
  // desktop this test runs on.
  std::vector<std::string> Environment() const {
    const char* path = std::getenv("PATH");
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
            "HOME=" + home.string(),
            "XDG_DATA_HOME=" + (home / ".local/share").string(),
            "XDG_CONFIG_HOME=" + (home / ".config").string(),
            "XDG_DATA_DIRS=/usr/share",
            "LC_ALL=C"};
  }

  ProgramRun Install(const fs::path& prefix, std::vector<std::string> env) const {
    return RunProgram(VESKEL_CMAKE, {"--install", VESKEL_BUILD_DIR, "--prefix", prefix.string()},
                      std::move(env));
  }

  fs::path folder;
  fs::path home;  // the user's
};

TEST_F(DesktopInstallTest, IntoTheUsersPrefixOffFilesBecomeVeskels) {
  const std::string xdgMime = Tool(VESKEL_XDG_MIME, "xdg-utils");
  if (xdgMime.empty()) return;
  const fs::path prefix = home / ".local";
  const ProgramRun install = Install(prefix, Environment());
  ASSERT_EQ(install.status, 0) << install.out << install.err;

  const fs::path data = prefix / "share";
  for (const fs::path& file :
       {prefix / "bin/veskel", data / "applications/veskel.desktop", data / "mime/packages/veskel.xml",
        data / "metainfo" / kMetainfo.filename(), data / "man/man1/veskel.1",
        data / "icons/hicolor/48x48/apps/veskel.png"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }

  struct Case {
    const char* name;
    const char* text;
    const char* type;
  };
  const Case cases[] = {
      {"net.off", "OFF\n16 9 0\n", "model/x-geomview-off"},       // by its name
      {"net.OFF", "", "model/x-geomview-off"},                    // the suffix in any case
      {"net", "OFF\r\n16 9 0\r\n", "model/x-geomview-off"},       // by its header
      {"commented", "OFF# by hand\n16 9 0\n", "model/x-geomview-off"},
      {"tesseract", "4OFF\n16 9 0\n", "model/x-geomview-off"},    // four dimensions
      {"memo", "OFFICE hours are 9 to 5.\n", "text/plain"},       // a word is no header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / c.name;
    std::ofstream(file, std::ios::binary) << c.text;
    const ProgramRun query = RunProgram(xdgMime, {"query", "filetype", file.string()}, Environment());
    EXPECT_EQ(query.status, 0) << query.err;
    EXPECT_EQ(query.out, std::string(c.type) + "\n");
  }
  // The desktop database names the program that opens the type.
  const ProgramRun opener =
      RunProgram(xdgMime, {"query", "default", "model/x-geomview-off"}, Environment());
  EXPECT_EQ(opener.out, "veskel.desktop\n") << opener.err;
}

// A package being staged (DESTDIR), or a prefix outside the user's home, is
// the packaging's and the system's to index: the install builds no database.
TEST_F(DesktopInstallTest, ElsewhereTheDatabasesAreLeftToTheSystem) {
  struct Case {
    const char* name;
    fs::path prefix;
    fs::path data;  // where the files land
    bool staged;
  };
  const Case cases[] = {
      {"staged", "/usr", folder / "stage/usr/share", true},
      {"outside the home", folder / "opt", folder / "opt/share", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> env = Environment();
    if (c.staged) env.push_back("DESTDIR=" + (folder / "stage").string());
    const ProgramRun install = Install(c.prefix, env);
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    EXPECT_TRUE(fs::is_regular_file(c.data / "mime/packages/veskel.xml"));
    EXPECT_FALSE(fs::exists(c.data / "mime/mime.cache"));
    EXPECT_FALSE(fs::exists(c.data / "applications/mimeinfo.cache"));
  }
}

}  // namespace
