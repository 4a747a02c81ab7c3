#pragma once
// The document: a file holding the control net. The editor's record keeps
// the net itself (model/editor_state.h); the document reads it, saves it,
// and keeps the history of the steps taken on it, which undo walks.

#include "model/undo_history.h"
#include "platform/document.h"

class CVeskelDoc : public CDocument {
 protected:
  CVeskelDoc();
  DECLARE_DYNCREATE(CVeskelDoc)

 public:
  ~CVeskelDoc() override;
  // A new document holds the start-up net, one undo step "New". The first
  // one, made as the program starts, finds it in place already.
  bool OnNewDocument() override;
  // Loading replaces the net with the file's, one undo step "Open", or says
  // why not, fails the archive and changes nothing. Storing writes the
  // control net as OFF text.
  void Serialize(CArchive& ar) override;
  // Saves, and makes the net saved the one undo comes back to as unmodified.
  bool OnSaveDocument(const std::string& path) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  UndoHistory& GetHistory() { return m_history; }
  const UndoHistory& GetHistory() const { return m_history; }
  // The document is modified as the history says.
  void UpdateModifiedFlag() { SetModifiedFlag(m_history.IsModified()); }
  // Which file the document is now, and puts `name` back as that file.
  DocumentName GetName() const;
  void PutName(const DocumentName& name);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  UndoHistory m_history;
  // Whether the editor's net is this document's own yet: false only until
  // the first new document or the first file is in place.
  bool m_bHasContents = false;
};
