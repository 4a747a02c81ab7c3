#pragma once
// The document: a file holding the control net. The editor keeps the net
// itself; the document saves it and loads it back.

#include "platform/document.h"

class CVeskelDoc : public CDocument {
 protected:
  CVeskelDoc();
  DECLARE_DYNCREATE(CVeskelDoc)

 public:
  ~CVeskelDoc() override;
  // A new document holds the start-up net (see NewControlNet). The first one,
  // made as the program starts, finds it in place already.
  bool OnNewDocument() override;
  // Storing writes the control net as OFF text; loading replaces the net with
  // the file's, or fails the archive and changes nothing.
  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Whether the editor's net is this document's own yet: false only until
  // the first new document or the first file is in place.
  bool m_bHasContents = false;
};
