#include "app/veskel_doc.h"

#include "model/control_net_file.h"

IMPLEMENT_DYNCREATE(CVeskelDoc, CDocument)

BEGIN_MESSAGE_MAP(CVeskelDoc, CDocument)
END_MESSAGE_MAP()

CVeskelDoc::CVeskelDoc() = default;

CVeskelDoc::~CVeskelDoc() = default;

bool CVeskelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  // The first new document comes with the view, which has just built the
  // start-up net and the flat surface grid; later ones replace the user's net.
  if (m_bHasContents) NewControlNet();
  m_bHasContents = true;
  MarkControlNetSaved();
  return true;
}

bool CVeskelDoc::OnSaveDocument(const std::string& path) {
  if (!CDocument::OnSaveDocument(path)) return false;
  MarkControlNetSaved();
  return true;
}

void CVeskelDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.Write(SaveControlNet());
  } else if (LoadControlNet(ar.Data(), ar.GetFilePath())) {
    m_bHasContents = true;
    MarkControlNetSaved();
  } else {
    ar.Fail();
  }
}

void CVeskelDoc::AssertValid() const { CDocument::AssertValid(); }

void CVeskelDoc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }
