/*
 * Carries a document through new, open, save and close. Opening loads the whole file into an
 * archive for Serialize to read. Saving lets Serialize fill a storing archive first and writes the
 * file only if that succeeded. The Save and Save As commands both lead to DoSave, which finds a
 * file name, saves, and then gives the document that name. Title and modified flag show in the
 * frames' titles, so their setters refresh the frames through the attached views.
 */
#include "platform/document.h"

#include <algorithm>
#include <filesystem>

#include "platform/afxres.h"
#include "base/atomic_file.h"
#include "platform/backend.h"
#include "platform/doc_template.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "platform/view.h"
#include "base/whole_file.h"
#include "platform/win_app.h"

namespace fs = std::filesystem;

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// No document of this program comes near this size; a larger file is not one.
constexpr std::uintmax_t kLargestDocument = std::uintmax_t{1} << 30;

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

CDocument::~CDocument() {
  // The views are not owned here, so those still attached must lose their pointer before the
  // document's memory goes.
  for (CView* view : views_) view->m_pDocument = nullptr;
}

void CDocument::SetTitle(std::string_view title) {
  title_ = title;
  UpdateFrameTitles();
}

void CDocument::SetModifiedFlag(bool modified) {
  // A call that changes nothing stops here, so setting the flag on every edit does not rebuild the
  // titles each time.
  if (modified_ == modified) return;
  modified_ = modified;
  UpdateFrameTitles();
}

void CDocument::UpdateFrameTitles() {
  for (CView* view : views_) {
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle();
  }
}

std::string CDocument::FullPath(std::string_view path) {
  // The error_code form reports failure without throwing; the path then comes back as given.
  // Otherwise "/a/b/../c.off" becomes "/a/c.off", without a check that the file exists.
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec);
  return ec ? std::string(path) : absolute.lexically_normal().string();
}

std::string CDocument::FileTitle(std::string_view path) { return FileName(FullPath(path)); }

std::string CDocument::DefaultTitle() const {
  return template_ != nullptr ? template_->DefaultTitle() : AfxLoadString(AFX_IDS_UNTITLED);
}

void CDocument::SetPathAndTitle(std::string_view path, std::string_view title) {
  // The path is stored as given and stays out of the recent-file list, unlike in SetPathName.
  pathName_ = path;
  SetTitle(title);
}

void CDocument::SetPathName(std::string_view path, bool addToRecent) {
  pathName_ = FullPath(path);
  SetTitle(FileName(pathName_));
  if (addToRecent) {
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(pathName_);
  }
}

void CDocument::AddView(CView* view) {
  views_.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  std::erase(views_, view);
  view->m_pDocument = nullptr;
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  pathName_.clear();
  SetModifiedFlag(false);
  return true;
}

// Leaves the path and title alone: the caller sets them once this has returned true.
bool CDocument::OnOpenDocument(const std::string& path) {
  WholeFile file;
  if (file.Load(path, kLargestDocument) != WholeFile::Result::kRead) {
    AfxMessageBox("Cannot open " + Quoted(path) + ".\n" + file.Reason(),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CArchive ar(CArchive::load, path, std::string(file.Text()));
  Serialize(ar);
  // Serialize has already told the user why, so no second message appears, and the modified flag
  // stays as it was.
  if (ar.Failed()) return false;
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnSaveDocument(const std::string& path) {
  CArchive ar(CArchive::store, path);
  Serialize(ar);
  // Nothing has touched the disk yet, so a failure in Serialize leaves the existing file as it
  // was.
  if (ar.Failed()) return false;
  std::string error;
  if (!WriteFileAtomically(path, ar.Data(), error)) {
    AfxMessageBox("Cannot save " + Quoted(path) + ".\n" + error, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void CDocument::OnCloseDocument() {
  // Destroying the frames destroys the views; they leave the list as they go.
  const std::vector<CView*> views = views_;
  // Walks the copy, because RemoveView erases from views_ and would invalidate the iteration.
  for (CView* view : views) {
    if (CFrameWnd* frame = view->GetParentFrame()) frame->DestroyWindow();
  }
  DeleteContents();
}

void CDocument::Serialize(CArchive&) {}

bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  std::string name = pathName_.empty() ? title_ : FileName(pathName_);
  std::string prompt = AfxLoadString(AFX_IDP_ASK_TO_SAVE);
  // Replaces the first "%1", two characters, with the name; a prompt without the mark is shown
  // unchanged.
  if (auto at = prompt.find("%1"); at != std::string::npos) prompt.replace(at, 2, name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      // Yes counts as consent only if the save works: cancelling the name dialog of an untitled
      // document also returns false and stops the caller.
      return DoFileSave();
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool CDocument::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  if (target.empty()) {
    // Save As starts beside the document's file, with its name.
    target = pathName_.empty() ? title_ : pathName_;
    // The name goes in as the suggestion and comes back as the user's choice. Without an
    // application nobody can ask, so the save fails.
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !app->DoPromptFileName(target, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                                 false, template_)) {
      return false;
    }
  }
  if (!OnSaveDocument(target)) return false;
  // The new name is taken after the write, so a failed Save As keeps the old path and title.
  if (replace) SetPathName(target);
  return true;
}

// An untitled document has an empty path, which makes DoSave ask for a name.
bool CDocument::DoFileSave() { return DoSave(pathName_); }

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave({}); }

bool CDocument::OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) {
  if (CCmdTarget::OnCmdMsg(id, code, ui)) return true;
  return template_ != nullptr && template_->OnCmdMsg(id, code, ui);
}
