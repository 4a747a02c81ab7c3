/*
 * Connects a frame's command states to a native status bar held as a peer. Create makes the peer
 * and registers the bar with the frame; SetIndicators then lays out the panes, and UpdatePanes
 * refreshes them by querying the frame for each indicator's command. A pane's number is its
 * position in paneIds_, which the peer's panes follow. Without a peer, calls do nothing or return
 * false.
 */
#include "platform/status_bar.h"

#include <string>

#include "platform/afxres.h"
#include "platform/backend.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() { DestroyWindow(); }

bool CStatusBar::Create(CWnd* parent, UINT, UINT) {
  auto* frame = dynamic_cast<CFrameWnd*>(parent);
  if (frame == nullptr) return false;
  peer_ = AfxGetBackend().CreateStatusBar(*this, *frame);
  if (!peer_) return false;
  // The frame learns of the bar only once the peer exists, so a failed Create leaves it untouched.
  frame_ = frame;
  frame->SetStatusBar(this);
  return true;
}

namespace {
// Relies on the lock-key ids being a consecutive range: an id between the two ends counts as a
// lock key.
bool IsLockKey(UINT id) { return id >= ID_INDICATOR_CAPS && id <= ID_INDICATOR_SCRL; }
}  // namespace

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
  if (!peer_ || ids == nullptr || count < 0) return false;
  paneIds_.assign(ids, ids + count);
  // A lock key that the window system cannot report would be a pane that is
  // always blank, taking room from the message pane's prompts.
  if (!AfxGetBackend().GetLockKeys()) std::erase_if(paneIds_, IsLockKey);
  // The message pane starts with the idle message, the others with their
  // indicator's text.
  std::vector<std::string> texts;
  for (UINT id : paneIds_) {
    texts.push_back(AfxLoadString(id == ID_SEPARATOR ? AFX_IDS_IDLEMESSAGE : id));
  }
  if (!peer_->SetPanes(texts)) return false;
  if (frame_) UpdatePanes(*frame_);
  return true;
}

void CStatusBar::SetPaneText(int pane, std::string_view text) {
  if (peer_) peer_->SetPaneText(pane, text);
}

void CStatusBar::UpdatePanes(CFrameWnd& frame) {
  if (!peer_) return;
  for (std::size_t pane = 0; pane < paneIds_.size(); ++pane) {
    if (paneIds_[pane] == ID_SEPARATOR) continue;
    const CCmdUI ui = frame.QueryCommand(paneIds_[pane]);
    // Text changes only if a handler set it; otherwise the pane keeps what it shows.
    if (ui.m_bTextSet) peer_->SetPaneText(static_cast<int>(pane), ui.m_strText);
    peer_->EnablePane(static_cast<int>(pane), ui.m_bEnabled);
  }
}

void CStatusBar::Show(bool visible) {
  if (peer_) peer_->Show(visible);
}

bool CStatusBar::IsVisible() const { return peer_ && peer_->IsVisible(); }

void CStatusBar::DestroyWindow() {
  // The frame lets go of the bar first, so it holds no pointer to it once the peer is gone.
  // Clearing frame_ makes a second call, such as the destructor's, skip this step.
  if (frame_) frame_->SetStatusBar(nullptr);
  frame_ = nullptr;
  peer_.reset();
  CWnd::DestroyWindow();
}
