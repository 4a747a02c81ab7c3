#pragma once
// Document templates: which document, frame and view classes go together,
// and the strings that describe the document type.

#include <memory>
#include <string>

#include "platform/cmd_target.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  // Fields of the document-type string (the string with the template's id).
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);
  ~CDocTemplate() override;

  bool GetDocString(std::string& out, DocStringIndex index) const;

  // Opens `path` into a document, or a new untitled one when `path` is null.
  // Returns the document, or null when it failed (after a message).
  virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) = 0;
  virtual void SetDefaultTitle(CDocument* doc) = 0;
  // The title of a document without a file ("Untitled").
  std::string DefaultTitle() const;
  virtual bool SaveAllModified() = 0;
  virtual void CloseAllDocuments(bool endSession) = 0;

 protected:
  std::unique_ptr<CDocument> CreateNewDocument();
  std::unique_ptr<CFrameWnd> CreateNewFrame(CDocument* doc);

  UINT resourceId_;
  const CRuntimeClass* docClass_;
  const CRuntimeClass* frameClass_;
  const CRuntimeClass* viewClass_;
};

// One document at a time, in one frame that stays for the whole run.
class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)

 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) override;
  void SetDefaultTitle(CDocument* doc) override;
  bool SaveAllModified() override;
  void CloseAllDocuments(bool endSession) override;

  CDocument* GetDocument() const { return doc_.get(); }

 private:
  std::unique_ptr<CDocument> doc_;
  std::unique_ptr<CFrameWnd> frame_;
};
