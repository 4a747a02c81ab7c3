/*
 * Builds a frame window around one view, routes commands and keeps title, status bar and window
 * placement up to date. LoadFrame creates the window, whose WM_CREATE handler makes the view;
 * InitialUpdateFrame must come after it, as it restores the placement, starts the view and shows
 * the window. Menus and accelerators enter through RunCommand and QueryCommand, and both rely on
 * OnCmdMsg for the route. DestroyWindow undoes it all and, for the main window, ends the message
 * loop.
 */
#include "platform/frame_wnd.h"

#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/resources.h"
#include "platform/status_bar.h"
#include "platform/win_app.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
  ON_COMMAND(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() { DestroyWindow(); }

bool CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context) {
  // Kept before the window exists, since the title is later read from the string with the same id.
  resourceId_ = resourceId;
  CREATESTRUCT cs;
  cs.context = context;
  if (!PreCreateWindow(cs)) return false;
  return CreatePeer(AfxGetBackend().CreateFrame(*this, resourceId), cs);
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
  // Returning -1 from WM_CREATE refuses the window. A null context is accepted and makes a frame
  // without a view.
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (cs->context != nullptr && !OnCreateClient(cs, cs->context)) return -1;
  return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
  // Naming no view class is valid and counts as success, unlike a view that cannot be made.
  if (context->m_pNewViewClass == nullptr) return true;
  return CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context) {
  // Gives null when the class cannot be created by name or is not a CView.
  view_ = CreateAs<CView>(context->m_pNewViewClass);
  CView* view = view_.get();
  if (view == nullptr) return nullptr;
  if (!view->Create(this, context)) {
    // Drops the half-made view, so that view_ does not offer it as the active one.
    view_.reset();
    return nullptr;
  }
  return view;
}

CDocument* CFrameWnd::GetActiveDocument() const {
  return view_ ? view_->GetDocument() : nullptr;
}

namespace {
// Where the main window's size and place are kept between runs.
constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kPlacement = "Window Placement";
}  // namespace

void CFrameWnd::InitialUpdateFrame(CDocument*, bool makeVisible) {
  // The first frame to get here while the application has no main window becomes the main window.
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == nullptr) {
    app->m_pMainWnd = this;
    // The main window comes back where the user left it.
    const std::string placement = app->GetProfileString(kSettings, kPlacement);
    // Done before ShowWindow, so the window first appears in its restored place. DestroyWindow
    // writes this entry.
    if (!placement.empty() && GetPeer() != nullptr) GetPeer()->SetPlacement(placement);
  }
  if (view_) {
    view_->OnInitialUpdate();
    view_->SetFocus();
  }
  OnUpdateFrameTitle();
  if (makeVisible) ShowWindow(SW_SHOW);
}

void CFrameWnd::OnUpdateFrameTitle() {
  std::string appTitle = AfxExtractSubString(AfxLoadString(resourceId_), 0);
  // A resource string with an empty first field falls back to the application's name.
  if (appTitle.empty() && AfxGetApp()) appTitle = AfxGetApp()->m_pszAppName;
  const CDocument* doc = GetActiveDocument();
  if (doc == nullptr) {
    SetWindowText(appTitle);
    return;
  }
  SetWindowText(doc->GetTitle() + (doc->IsModified() ? "* - " : " - ") + appTitle);
}

void CFrameWnd::UpdateCommand(CCmdUI& ui) {
  if (!OnCmdMsg(ui.m_nID, CommandCode::Update, &ui)) {
    // Reached when no update handler claimed the command: the same route is asked again, without a
    // ui, whether a target handles it.
    ui.Enable(OnCmdMsg(ui.m_nID, CommandCode::Probe, nullptr));
  }
}

CCmdUI CFrameWnd::QueryCommand(UINT id) {
  CCmdUI ui(id);
  UpdateCommand(ui);
  return ui;
}

void CFrameWnd::RunCommand(UINT id) {
  // A modal window blocks its owner: a command typed ahead or posted while
  // one runs is dropped, so that no second dialog opens over the first and
  // nothing the first one uses goes away under it.
  if (AfxGetBackend().InModalLoop()) return;
  // The state is asked afresh here, so a command disabled since the menu was drawn does nothing.
  if (!QueryCommand(id).m_bEnabled) return;
  MSG command;
  command.message = WM_COMMAND;
  command.wParam = id;
  SendMessage(command);
}

bool CFrameWnd::OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) {
  // The first target to return true ends the route, so a view or its document can take a command
  // that the frame handles too.
  if (view_ && view_->OnCmdMsg(id, code, ui)) return true;
  if (CWnd::OnCmdMsg(id, code, ui)) return true;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, code, ui);
}

void CFrameWnd::SetMessageText(std::string_view text) {
  if (statusBar_) statusBar_->SetPaneText(0, text);
}

void CFrameWnd::OnMenuSelect(UINT id) {
  SetMessageText(AfxExtractSubString(AfxLoadString(id), 0));
}

void CFrameWnd::OnExitMenuLoop() { SetMessageText(AfxLoadString(AFX_IDS_IDLEMESSAGE)); }

void CFrameWnd::UpdateIndicators() {
  if (!statusBar_) return;
  // Kept for this update only, however it ends: a later one reads them again.
  struct Forget {
    std::optional<LockKeys>& keys;
    ~Forget() { keys.reset(); }
  } forget{lockKeys_};
  // The back end may have no answer; a default LockKeys then stands in. The panes' update handler
  // reads this copy.
  lockKeys_ = AfxGetBackend().GetLockKeys().value_or(LockKeys{});
  statusBar_->UpdatePanes(*this);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) {
  // Outside UpdateIndicators the copy is empty, so the handler asks the back end itself.
  const LockKeys keys = lockKeys_ ? *lockKeys_ : AfxGetBackend().GetLockKeys().value_or(LockKeys{});
  switch (ui->m_nID) {
    case ID_INDICATOR_CAPS:
      ui->Enable(keys.caps);
      break;
    case ID_INDICATOR_NUM:
      ui->Enable(keys.num);
      break;
    // Any other id in the mapped range shows the scroll lock.
    default:
      ui->Enable(keys.scroll);
      break;
  }
}

void CFrameWnd::OnBarCheck() {
  if (statusBar_) statusBar_->Show(!statusBar_->IsVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  ui->Enable(statusBar_ != nullptr);
  ui->SetCheck(statusBar_ != nullptr && statusBar_->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnClose() {
  if (AfxGetBackend().InModalLoop()) return;  // the modal window is answered first
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    // Asked before anything is destroyed: false leaves every document and the window open.
    if (!app->SaveAllModified()) return;
    app->CloseAllDocuments(false);
    // Closing a document destroys the frames of its views, so this window may already be gone.
    if (IsWindow()) DestroyWindow();  // a frame without a document
    return;
  }
  DestroyWindow();
}

void CFrameWnd::DestroyWindow() {
  // Makes a second call harmless, such as the destructor's after the user closed the window.
  if (!IsWindow()) return;
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
    // Read first, while the window still exists to report its placement; an empty one does not
    // overwrite the saved entry.
    if (const std::string placement = GetPeer()->Placement(); !placement.empty()) {
      app->WriteProfileString(kSettings, kPlacement, placement);
    }
  }
  // The view goes before the window that contains it.
  if (view_) view_->DestroyWindow();
  view_.reset();
  if (statusBar_) statusBar_->DestroyWindow();
  CWnd::DestroyWindow();
  if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
    // Cleared once the window is gone, so that nothing finds a destroyed main window through the
    // application.
    app->m_pMainWnd = nullptr;
    AfxGetBackend().Quit(0);
  }
}
