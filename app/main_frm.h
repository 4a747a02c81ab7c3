#pragma once
// The main frame: the window around the view, with the status bar.

#include "platform/frame_wnd.h"
#include "platform/status_bar.h"

class CMainFrame : public CFrameWnd {
 protected:
  CMainFrame();
  DECLARE_DYNCREATE(CMainFrame)

 public:
  ~CMainFrame() override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

 protected:
  CStatusBar m_wndStatusBar;

  // Creates the status bar: the message pane and the CAP, NUM and SCRL panes.
  int OnCreate(CREATESTRUCT* lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};
