#pragma once
// The most recently used files, newest first, kept in the settings under
// one section as entries "File1", "File2", ...

#include <string>
#include <vector>

class Profile;

class RecentFileList {
 public:
  RecentFileList(std::string section, std::string entryFormat, int size);

  // Puts `path` first; an entry for the same path moves up rather than repeat,
  // and the oldest falls off a full list.
  void Add(const std::string& path);
  void Remove(int index);
  const std::vector<std::string>& Files() const { return files_; }

  void ReadList(Profile& profile);
  void WriteList(Profile& profile) const;

 private:
  std::string section_;
  std::string entryFormat_;  // "File%d", counted from 1
  int size_;
  std::vector<std::string> files_;
};
