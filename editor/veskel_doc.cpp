#include "editor/veskel_doc.h"

#include <memory>
#include <string>

#include "model/control_net_file.h"
#include "model/patch_model.h"
#include "platform/backend.h"
#include "platform/doc_template.h"
#include "platform/win_app.h"

IMPLEMENT_DYNCREATE(CVeskelDoc, CDocument)

BEGIN_MESSAGE_MAP(CVeskelDoc, CDocument)
END_MESSAGE_MAP()

CVeskelDoc::CVeskelDoc() = default;

CVeskelDoc::~CVeskelDoc() = default;

DocumentName CVeskelDoc::GetName() const { return {GetPathName(), GetTitle()}; }

void CVeskelDoc::PutName(const DocumentName& name) { SetPathAndTitle(name.path, name.title); }

bool CVeskelDoc::OnNewDocument() {
  const DocumentName before = GetName();
  if (!CDocument::OnNewDocument()) return false;
  EditorState* state = FindEditorState();
  // The first new document comes with the view, which has just built the
  // start-up net and the flat surface grid; later ones replace the user's net.
  if (m_bHasContents && state != nullptr) {
    EditorSnapshot previous = TakeSnapshot(*state);
    PutControlNet(*state, MakeStartupNet());
    m_history.RecordNewFile("New", std::move(previous), TakeSnapshot(*state), before,
                            {"", DefaultTitle()});
  } else {
    m_history.Clear();
  }
  m_bHasContents = true;
  UpdateModifiedFlag();
  return true;
}

bool CVeskelDoc::OnSaveDocument(const std::string& path) {
  if (!CDocument::OnSaveDocument(path)) return false;
  // After Save As the document is the new file, whichever step is undone or
  // redone later; a plain Save gives it the name it has.
  m_history.RenameFile({FullPath(path), FileTitle(path)});
  m_history.MarkSaved();
  return true;
}

void CVeskelDoc::Serialize(CArchive& ar) {
  EditorState* state = FindEditorState();
  if (ar.IsStoring()) {
    if (state != nullptr) ar.Write(FormatControlNet(*state));
    return;
  }
  std::string why;
  std::unique_ptr<Mesh> net = ParseControlNet(ar.Data(), ar.GetFilePath(), why);
  if (net == nullptr || state == nullptr) {
    if (!why.empty()) AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    ar.Fail();
    return;
  }
  const DocumentName before = GetName();
  EditorSnapshot previous = TakeSnapshot(*state);
  PutControlNet(*state, std::move(net));
  // The framework names the document after its file once it has been read.
  m_history.RecordNewFile("Open", std::move(previous), TakeSnapshot(*state), before,
                          {FullPath(ar.GetFilePath()), FileTitle(ar.GetFilePath())});
  m_bHasContents = true;
}

void CVeskelDoc::AssertValid() const { CDocument::AssertValid(); }

void CVeskelDoc::Dump(CDumpContext& dc) const { CDocument::Dump(dc); }
