/*
 * Creates a document, its frame and its view from runtime classes, and keeps the single document
 * and frame of an application. OpenDocumentFile reuses both when they exist: it lets the user save
 * changes, makes whatever is missing, loads or empties the document, sets its title or path and
 * then updates the frame. The template owns both objects, and the document has to outlive the
 * frame, whose views refer to it.
 */
#include "platform/doc_template.h"

#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "platform/win_app.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : resourceId_(resourceId), docClass_(docClass), frameClass_(frameClass), viewClass_(viewClass) {}

CDocTemplate::~CDocTemplate() = default;

bool CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const {
  out = AfxExtractSubString(AfxLoadString(resourceId_), static_cast<int>(index));
  // A missing and an empty substring both count as absent, which lets DefaultTitle fall back to
  // the untitled string.
  return !out.empty();
}

std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument() {
  std::unique_ptr<CDocument> doc = CreateAs<CDocument>(docClass_);
  if (doc) doc->SetDocTemplate(this);
  return doc;
}

std::unique_ptr<CFrameWnd> CDocTemplate::CreateNewFrame(CDocument* doc) {
  std::unique_ptr<CFrameWnd> frame = CreateAs<CFrameWnd>(frameClass_);
  CCreateContext context;
  context.m_pCurrentDoc = doc;
  context.m_pNewViewClass = viewClass_;
  // A frame whose window could not be loaded is dropped here, so callers need to test only for
  // null.
  if (frame && !frame->LoadFrame(resourceId_, &context)) frame.reset();
  return frame;
}

CSingleDocTemplate::~CSingleDocTemplate() {
  // The views refer to the document; they go first, with the frame.
  frame_.reset();
  doc_.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, bool makeVisible) {
  bool created = false;
  if (doc_) {
    // When SaveModified refuses, the call ends before the document or its frame has been touched.
    if (!doc_->SaveModified()) return nullptr;
  } else {
    doc_ = CreateNewDocument();
    if (!doc_) {
      AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_CREATE_DOC), MB_OK | MB_ICONERROR);
      return nullptr;
    }
    created = true;
  }
  if (!frame_ || !frame_->IsWindow()) {
    // The document has to exist by now, because the create context hands it to the new frame.
    frame_ = CreateNewFrame(doc_.get());
    if (!frame_) {
      AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_CREATE_DOC), MB_OK | MB_ICONERROR);
      // Only a document made by this call is dropped; an earlier one stays.
      if (created) doc_.reset();
      return nullptr;
    }
    created = true;
  }

  const bool ok = path == nullptr ? doc_->OnNewDocument() : doc_->OnOpenDocument(path);
  if (!ok) {
    // The document as it was stays; a frame made for it alone goes again.
    if (created) {
      frame_->DestroyWindow();
      frame_.reset();
      doc_.reset();
    }
    return nullptr;
  }
  if (path == nullptr) {
    SetDefaultTitle(doc_.get());
  } else {
    doc_->SetPathName(path);
  }
  // The title or path is set by now, so the frame updates from the document's final state.
  frame_->InitialUpdateFrame(doc_.get(), makeVisible);
  return doc_.get();
}

std::string CDocTemplate::DefaultTitle() const {
  std::string title;
  if (!GetDocString(title, docName)) title = AfxLoadString(AFX_IDS_UNTITLED);
  return title;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc) { doc->SetTitle(DefaultTitle()); }

// With no document there is nothing to save, which counts as success.
bool CSingleDocTemplate::SaveAllModified() { return !doc_ || doc_->SaveModified(); }

void CSingleDocTemplate::CloseAllDocuments(bool) {
  if (doc_) doc_->OnCloseDocument();
}
