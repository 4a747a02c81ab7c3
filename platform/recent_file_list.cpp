/*
 * Keeps paths in memory without repeats and copies them to and from numbered settings entries.
 * Changes stay in memory until WriteList runs, so a caller must write after Add or Remove for them
 * to last.
 */
#include "platform/recent_file_list.h"

#include <algorithm>

#include "platform/backend.h"

namespace {
// Fills in the first "%d" alone: "File%d" with 3 gives "File3".
std::string EntryName(const std::string& format, int number) {
  std::string name = format;
  if (auto at = name.find("%d"); at != std::string::npos) name.replace(at, 2, std::to_string(number));
  return name;
}
}  // namespace

RecentFileList::RecentFileList(std::string section, std::string entryFormat, int size)
    : section_(std::move(section)), entryFormat_(std::move(entryFormat)), maxFiles_(size) {}

void RecentFileList::Add(const std::string& path) {
  if (path.empty() || maxFiles_ <= 0) return;
  std::erase(files_, path);
  files_.insert(files_.begin(), path);
  if (files_.size() > static_cast<std::size_t>(maxFiles_)) files_.resize(static_cast<std::size_t>(maxFiles_));
}

void RecentFileList::Remove(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < files_.size()) {
    files_.erase(files_.begin() + index);
  }
}

void RecentFileList::ReadList(Profile& profile) {
  files_.clear();
  for (int i = 1; i <= maxFiles_; ++i) {
    auto value = profile.Read(section_, EntryName(entryFormat_, i));
    // Skipped entries leave no gap: with File1 = a, File2 missing and File3 = b, the list reads a,
    // b.
    if (value && !value->empty() && std::find(files_.begin(), files_.end(), *value) == files_.end()) {
      files_.push_back(*value);
    }
  }
}

void RecentFileList::WriteList(Profile& profile) const {
  for (int i = 1; i <= maxFiles_; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    if (at < files_.size()) {
      profile.Write(section_, EntryName(entryFormat_, i), files_[at]);
    } else {
      // Entries past the list's end are removed; otherwise a shortened list would bring old paths
      // back at the next ReadList.
      profile.Remove(section_, EntryName(entryFormat_, i));
    }
  }
}
