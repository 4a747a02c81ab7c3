#pragma once
// Views: the child window inside a frame that shows a document.

#include "platform/wnd.h"

class CDC;
class CDocTemplate;
class CDocument;
class CFrameWnd;

// What a frame needs to make its view and tie it to a document.
class CCreateContext {
 public:
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return frame_; }

  // Makes the view's window inside `parent`.
  bool Create(CFrameWnd* parent, CCreateContext* context);

  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnInitialUpdate();
  // The document changed: by default the whole view is repainted.
  virtual void OnUpdate(CView* sender, long hint, CObject* hintObject);

  void OnPaint(CDC& dc) override;
  // A view offers commands to itself first, then to its document.
  bool OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) override;

 protected:
  CView() = default;
  int OnCreate(CREATESTRUCT* cs);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
  CFrameWnd* frame_ = nullptr;
};
