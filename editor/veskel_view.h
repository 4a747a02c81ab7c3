#pragma once
// The editor's view: the surface as a wireframe in the left half of the
// client area, the 4 by 4 control net in the right half, and the input that
// turns, zooms and edits them. Its state lives in EditorState.

#include "platform/view.h"

struct EditorSnapshot;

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
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseWheel(UINT nFlags, int delta, CPoint point);
  void OnFileOpen();
  void OnChangePoints();
  void OnFileExport();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateEditRedo(CCmdUI* pCmdUI);
  void OnEditPointCoordinates();
  void OnUpdateEditPointCoordinates(CCmdUI* pCmdUI);
  void OnUpdatePointPane(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  // The control point drawn within reach of `point` in the right half of a
  // client area `client` (the highest index of several), or -1.
  int PointAt(CPoint point, const CRect& client) const;
  // The coordinates dialog for control point `index`; OK is one undo step.
  void EditPointCoordinates(int index);
  // Puts an undone or redone state in place and shows it.
  void Restore(const EditorSnapshot& snapshot);
  // The document is modified as the undo history says.
  void UpdateModifiedFlag();
  // The status bar's point pane shows the selection as it is now.
  void UpdateStatusPane();
};
