/*
 * Links a child window to its document and frame. Create passes the context along in the creation
 * data, OnCreate uses it to join the document, and the destructor leaves the document again.
 * Updates invalidate the view, and painting ends in OnDraw.
 */
#include "platform/view.h"

#include "platform/backend.h"
#include "platform/document.h"
#include "platform/frame_wnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

bool CView::Create(CFrameWnd* parent, CCreateContext* context) {
  frame_ = parent;
  CREATESTRUCT cs;
  cs.context = context;
  if (!PreCreateWindow(cs)) return false;
  return CreatePeer(AfxGetBackend().CreateView(*this, *parent), cs);
}

int CView::OnCreate(CREATESTRUCT* cs) {
  // A failed base creation returns before the view is added to the document.
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (cs->context != nullptr && cs->context->m_pCurrentDoc != nullptr) {
    cs->context->m_pCurrentDoc->AddView(this);
  }
  return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, long, CObject*) { Invalidate(true); }

void CView::OnPaint(CDC& dc) { OnDraw(&dc); }

bool CView::OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) {
  // The document is asked only if the view did not handle the command.
  if (CWnd::OnCmdMsg(id, code, ui)) return true;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, ui);
}
