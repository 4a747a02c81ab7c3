#pragma once
// The editor's view: the surface as a wireframe in the left half of the
// client area, the 4 by 4 control net in the right half, and the input that
// turns, zooms and edits them. Its state lives in EditorState.

#include "platform/view.h"

class CVeskelView : public CView {
 protected:
  // Made by the document template's dynamic creation. Builds the model: the
  // control net and the surface grid, normalised, and their screen lists.
  CVeskelView();
  DECLARE_DYNCREATE(CVeskelView)

 public:
  // Frees the model.
  ~CVeskelView() override;

  CDocument* GetDocument() const;
  bool PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* pDC) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

 protected:
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnFileOpen();
  void OnChangePoints();
  void OnFileExport();
  DECLARE_MESSAGE_MAP()
};
