/*
 * Builds the frame's status bar while the window itself is being created: the message map sends
 * the creation message to OnCreate, whose -1 reports failure, so that the frame does not open
 * without its bar.
 */
#include "app/main_frm.h"

#include "app/resource.h"

#include "platform/afxres.h"
#include "platform/resources.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// The panes in order from the left; the string table holds a text for each id but the separator.
constexpr UINT indicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_POINT,  // the selected control point
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(CREATESTRUCT* lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators)))) {
    TRACE("%s", "Failed to create status bar\n");
    return -1;
  }
  return 0;
}

void CMainFrame::AssertValid() const { CFrameWnd::AssertValid(); }

void CMainFrame::Dump(CDumpContext& dc) const { CFrameWnd::Dump(dc); }
