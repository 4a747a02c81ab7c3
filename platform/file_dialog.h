#pragma once
// The system's Open and Save As dialogs.

#include <string>

#include "platform/dialog.h"

class CFileDialog : public CDialog {
 public:
  // `filter` is in the form "Description|*.ext|...|" ; null for all files.
  // Without a folder in `fileName` the dialog starts in the folder of the file
  // last opened or saved.
  explicit CFileDialog(bool openFileDialog, const char* defaultExtension = nullptr,
                       const char* fileName = nullptr, UINT flags = 0, const char* filter = nullptr,
                       CWnd* parent = nullptr);

  // In place of "Open" or "Save As".
  void SetTitle(std::string title) { title_ = std::move(title); }

  // IDOK with a chosen path, or IDCANCEL.
  int DoModal() override;
  const std::string& GetPathName() const { return path_; }
  // The filter shown first, before DoModal, and the one chosen after it,
  // counted from 0 in the order of `filter`.
  void SetFilterIndex(int index) { filterIndex_ = index; }
  int GetFilterIndex() const { return filterIndex_; }

 private:
  bool open_;
  std::string defaultExtension_;
  std::string fileName_;
  UINT flags_;
  std::string filter_;
  std::string title_;
  std::string path_;
  int filterIndex_ = 0;
};
