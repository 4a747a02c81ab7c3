#pragma once
// Documents: what a frame shows, with a file name, a title and a modified
// flag. Saving and opening go through Serialize with an archive that holds
// the whole file.

#include <string>
#include <string_view>
#include <vector>

#include "platform/cmd_target.h"

class CDocTemplate;
class CView;

class CArchive {
 public:
  enum Mode { store, load };

  // A loading archive reads `data`, the whole file; a storing one collects
  // what Serialize writes.
  CArchive(Mode mode, std::string path, std::string data = {})
      : mode_(mode), path_(std::move(path)), bytes_(std::move(data)) {}

  bool IsStoring() const { return mode_ == store; }
  const std::string& GetFilePath() const { return path_; }

  void Write(std::string_view bytes) { bytes_.append(bytes); }
  const std::string& Data() const { return bytes_; }

  // Serialize marks an archive it could not read or write; the document then
  // reports no success. Serialize shows its own message first.
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  Mode mode_;
  std::string path_;
  std::string bytes_;
  bool failed_ = false;
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;
  ~CDocument() override;

  const std::string& GetTitle() const { return title_; }
  virtual void SetTitle(std::string_view title);
  const std::string& GetPathName() const { return pathName_; }
  // The document's file; its name becomes the title, and the path joins the
  // recent-file list when `addToRecent` is set.
  virtual void SetPathName(std::string_view path, bool addToRecent = true);
  // Makes the document the file `path` ("" for none) with `title`, as it
  // was before: for undo, which takes a document back to an earlier file.
  void SetPathAndTitle(std::string_view path, std::string_view title);
  // The path and the title SetPathName gives a document for `path`.
  static std::string FullPath(std::string_view path);
  static std::string FileTitle(std::string_view path);
  // The title of a document of this document's template without a file.
  std::string DefaultTitle() const;

  bool IsModified() const { return modified_; }
  // The frames' titles mark a modified document, so they follow the flag.
  void SetModifiedFlag(bool modified = true);

  void SetDocTemplate(CDocTemplate* t) { template_ = t; }
  void AddView(CView* view);
  void RemoveView(CView* view);

  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  virtual void Serialize(CArchive& ar);

  // Asks whether to save a modified document: false when the user cancels
  // or the save fails.
  virtual bool SaveModified();
  // Saves under `path`, or asks for a name first when it is empty.
  bool DoSave(const std::string& path, bool replace = true);
  bool DoFileSave();

  bool OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) override;

 protected:
  void OnFileSave();
  void OnFileSaveAs();
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateFrameTitles();

  std::string title_;
  std::string pathName_;
  bool modified_ = false;
  CDocTemplate* template_ = nullptr;
  std::vector<CView*> views_;
};
