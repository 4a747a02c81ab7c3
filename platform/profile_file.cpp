#include "platform/profile_file.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string FileStem(std::string_view application) {
  std::string name;
  for (const char c : application) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                      c == '_';
    if (c >= 'A' && c <= 'Z') {
      name += static_cast<char>(c - 'A' + 'a');
    } else {
      name += keep ? c : '-';
    }
  }
  // "." and ".." would name folders, not a file of ours.
  if (name.empty() || name == "." || name == "..") return "settings";
  return name;
}

// Moves `from` to `to` across file systems too. False leaves `from` in place
// (a copy that could not be finished is taken away again).
bool MoveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) return false;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Another file system: copy, then remove. A copy that failed half-way must
  // not win over the original next time.
  if (!fs::copy_file(from, to, ec) || ec) {
    fs::remove(to, ec);
    return false;
  }
  fs::remove(from, ec);
  return true;
}

}  // namespace

ProfileFiles ProfileFilesFor(const fs::path& configHome, std::string_view company,
                             std::string_view application) {
  const std::string stem = FileStem(application);
  ProfileFiles files;
  files.current = configHome / stem / (stem + ".conf");
  if (!company.empty()) {
    files.legacy = configHome / fs::path(company) / (std::string(application) + ".conf");
  }
  return files;
}

fs::path AdoptLegacyProfile(const ProfileFiles& files) {
  std::error_code ec;
  if (files.legacy.empty() || files.legacy == files.current ||
      fs::exists(fs::symlink_status(files.current, ec)) || !fs::is_regular_file(files.legacy, ec)) {
    return files.current;
  }
  if (!MoveFile(files.legacy, files.current)) return files.legacy;
  fs::remove(files.legacy.parent_path(), ec);  // only an empty folder goes
  return files.current;
}
