#include "app/veskel_doc.h"

#include "editor/veskel_view.h"

IMPLEMENT_DYNCREATE(CVeskelDoc, CDocument)

BEGIN_MESSAGE_MAP(CVeskelDoc, CDocument)
END_MESSAGE_MAP()

CVeskelDoc::CVeskelDoc() = default;

CVeskelDoc::~CVeskelDoc() = default;

bool CVeskelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  return true;
}

void CVeskelDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.Write(SaveControlNet());
  } else if (!LoadControlNet(ar.Data(), ar.GetFilePath())) {
    ar.Fail();
  }
}

void CVeskelDoc::AssertValid() const { CDocument::AssertValid(); }

void CVeskelDoc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }
