#pragma once
// The editor's view: the surface as a wireframe in the left half of the
// client area, the 4 by 4 control net in the right half, and the input that
// turns, zooms and edits them. Its state lives in EditorState.

#include <optional>
#include <string>

#include "model/editor_state.h"
#include "model/patch_model.h"
#include "platform/view.h"

class CVeskelDoc;
class UndoHistory;
struct DocumentName;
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

  // The document the view shows; null for a view without one.
  CVeskelDoc* GetDocument() const;
  void OnDraw(CDC* pDC) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  // A command acts on the net as it stands: a point drag still going on (the
  // Ctrl of a drag makes Ctrl+Z and Ctrl+S easy to reach) ends first, as a
  // step of its own, and the surface is brought up to date.
  bool OnCmdMsg(UINT id, CommandCode code, CCmdUI* ui) override;

 protected:
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseWheel(UINT nFlags, int delta, CPoint point);
  void OnViewReset();
  void OnViewFrame();
  void OnViewHandles();
  void OnUpdateViewHandles(CCmdUI* pCmdUI);
  void OnFileOpen();
  void OnChangePoints();
  void OnFileExport();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateEditRedo(CCmdUI* pCmdUI);
  void OnEditPointCoordinates();
  void OnUpdateEditPointCoordinates(CCmdUI* pCmdUI);
  void OnPatchProperties();
  void OnUpdatePointPane(CCmdUI* pCmdUI);
  void OnViewMode(UINT id);
  void OnUpdateViewMode(CCmdUI* pCmdUI);
  void OnZebraStripes();
  void OnColourMap(UINT id);
  void OnCurvatureRange();
  void OnUpdateCurvatureRange(CCmdUI* pCmdUI);
  void OnUpdateColourMap(CCmdUI* pCmdUI);
  void OnMouseLeave();
  // View > Control Net on Surface, Isocurves, Isocurve Count (editor/view_overlay.cpp).
  void OnViewNetOnSurface();
  void OnUpdateViewNetOnSurface(CCmdUI* pCmdUI);
  void OnViewIsocurves();
  void OnUpdateViewIsocurves(CCmdUI* pCmdUI);
  void OnIsocurveCount();
  void OnEditSelect(UINT id);
  void OnUpdateEditSelect(CCmdUI* pCmdUI);
  void OnMoveAlong(UINT id);
  void OnUpdateMoveAlong(CCmdUI* pCmdUI);
  void OnSymmetry(UINT id);
  void OnUpdateSymmetry(CCmdUI* pCmdUI);
  void OnEditSteps();
  // Edit > Transform Points (editor/view_transform.cpp).
  void OnEditTransform();
  void OnUpdateEditTransform(CCmdUI* pCmdUI);
  // The light and the mould (editor/view_light.cpp).
  void OnMButtonDown(UINT nFlags, CPoint point);
  void OnMButtonUp(UINT nFlags, CPoint point);
  void OnViewLight();
  void OnViewDraft();
  DECLARE_MESSAGE_MAP()

 private:
  // The control point drawn within reach of `point` in the right half of a
  // client area `client` (the highest index of several), or -1.
  int PointAt(CPoint point, const CRect& client) const;
  // Moves the selected point by `step` along the axis that `key` names (the
  // arrows, Page Up and Down, the keypad's plus and minus), evaluates the
  // surface and extends the run of moves; whether `key` was one of those.
  bool StepSelectedPoint(UINT key, double step);
  // What a left press at `point` with `flags` held, on control point `hit`
  // (or -1), does to the selection: alone it selects the point alone; with
  // Shift it adds the point to the set or takes it out, and in the right
  // half it arms a rubber band; with Ctrl on a point of the set it makes
  // that point the primary and keeps the set, for a drag of them all.
  void PressSelects(UINT flags, CPoint point, int hit);
  // Ends a rubber band: the points inside it are selected (added to the set
  // when `add`), and the picture and the status pane show it.
  void FinishBandHere(bool add);
  // A move of a point drag to `point` (model/point_drag.h), shown.
  void DragPoint(CPoint point, bool lockAxis);
  // A key while a point drag goes on: Escape cancels it, Ctrl's release ends
  // it, Shift locks it to an axis and its release frees it; the drag keeps
  // every other key from the point. Whether a drag was going on.
  bool DragKey(UINT key, bool down);
  // Ends a point drag where the point is: one undo step when it moved.
  void EndPointDrag();
  // Ends a point drag with the point back where it was; records nothing.
  void CancelDrag();
  // The message pane says what the drag does, or is idle again.
  void ShowDragMessage();
  // The pointer's shape for a move to `point` with `flags` held.
  void UpdateCursor(UINT flags, CPoint point);
  // The coordinates dialog for control point `index`; OK is one undo step.
  void EditPointCoordinates(int index);
  // The document's history of steps; null for a view without a document.
  UndoHistory* History() const;
  // Something other than a move happened: the next move is a step of its own.
  void EndUndoRun() const;
  // Undo (or Redo when `forward`): the state the step leads to is made
  // first, a surface of other counts beside the one shown (with progress and
  // Cancel when large); only then does the history move and the state, with
  // the document's earlier file when the step changed the file, go in place.
  // A refusal, a lack of memory or Cancel leaves everything where it was.
  void StepHistory(bool forward);
  // The patch of `control` sampled at x by z beside the surface shown, as
  // long work titled `title` (with progress and Cancel when large). Nothing
  // when cancelled, or when memory runs out, which a message then says.
  std::optional<SampledSurface> SampleApart(const char* title, const Mesh* control, int x, int z);
  // The document is modified as the undo history says.
  void UpdateModifiedFlag();
  // The point pane's text for a set of several points ("Points 4, 5, 6, 7
  // selected"), and what it adds for a frame or a symmetry chosen.
  std::string SetPaneText() const;
  std::string ModePaneText() const;
  // The status bar's point pane shows the selection as it is now.
  void UpdateStatusPane();
  // The surface view, the zebra stripes and the point handles from the
  // settings, and back.
  void LoadViewSettings();
  void SaveViewSettings() const;
  // What is drawn over the surface, from the settings and back.
  void LoadOverlaySettings();
  void SaveOverlaySettings() const;
  // In a curvature view, the message pane shows the value under `point` (a
  // client position) while it is over the surface of the last paint; off
  // the surface the pane goes back to the idle message.
  void UpdateReadout(CPoint point);
  void ClearReadout();
  // The probe's principal directions are drawn while `shift` (Shift alone,
  // no button) is held over the surface the readout reads in a curvature
  // view, at the readout's position; otherwise they go. Repaints on a change.
  void UpdateProbe(bool shift);
  // A mouse message's flags: the buttons held from now on, and the probe.
  void NoteButtons(UINT flags);
  // A move of a middle-button drag to `point`: the light turns, and the
  // message pane says where it points until the button's release.
  void TurnLightTo(CPoint point);
  void LoadLightSettings();
  void SaveLightSettings() const;

  // The editor's one record, built with the view and freed with it.
  EditorStateScope m_state;
  // The message pane shows the readout, not what the frame put there, of
  // the surface under this client position.
  bool m_readoutShown = false;
  CPoint m_readoutPoint;
  // A middle-button drag is turning the light: the pane shows its direction.
  bool m_lightTurning = false;
  // The mouse buttons (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON) the last mouse
  // message said were down: a Shift pressed during a drag is the drag's.
  UINT m_buttons = 0;
};
