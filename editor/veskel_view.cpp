/*
 * Connects the editing view to the framework: it routes messages and menu commands to handlers,
 * builds the model the editor starts with, and paints. Each range entry of the message map sends
 * every id between its two ends to one handler, so the ids of such a group must stay consecutive.
 * OnDraw works in a fixed order: client rectangle, surface, picture, readout. The undo history
 * belongs to the document, and the view reaches it through History, which gives null when there is
 * no document of the right class.
 */
#include "editor/veskel_view.h"

#include <new>

#include "editor/editor_picture.h"
#include "editor/resource_ids.h"
#include "editor/veskel_doc.h"
#include "model/patch_model.h"
#include "model/point_drag.h"
#include "model/undo_history.h"
#include "platform/afxres.h"

// Lets the framework create the view from its runtime class, which needs a constructor without
// arguments.
IMPLEMENT_DYNCREATE(CVeskelView, CView)

BEGIN_MESSAGE_MAP(CVeskelView, CView)
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SYSKEYDOWN()
  ON_WM_SYSKEYUP()
  ON_WM_RBUTTONDOWN()
  MessageEntry(WM_RBUTTONUP, &ThisClass::OnRButtonUp),
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_VIEW_CHANGEPOINTS, OnChangePoints)
  ON_COMMAND(ID_VIEW_RESET, OnViewReset)
  ON_COMMAND(ID_VIEW_FRAME, OnViewFrame)
  ON_COMMAND(ID_VIEW_HANDLES, OnViewHandles)
  ON_UPDATE_COMMAND_UI(ID_VIEW_HANDLES, OnUpdateViewHandles)
  ON_COMMAND(ID_FILE_EXPORT, OnFileExport)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
  ON_COMMAND(ID_EDIT_POINT_COORDINATES, OnEditPointCoordinates)
  ON_UPDATE_COMMAND_UI(ID_EDIT_POINT_COORDINATES, OnUpdateEditPointCoordinates)
  ON_COMMAND(ID_EDIT_PATCH_PROPERTIES, OnPatchProperties)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_POINT, OnUpdatePointPane)
  ON_COMMAND_RANGE(ID_VIEW_WIREFRAME, ID_VIEW_ZEBRA, OnViewMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_WIREFRAME, ID_VIEW_ZEBRA, OnUpdateViewMode)
  ON_COMMAND(ID_VIEW_ZEBRA_STRIPES, OnZebraStripes)
  ON_COMMAND_RANGE(ID_VIEW_KMAX, ID_VIEW_RADIUS, OnViewMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_KMAX, ID_VIEW_RADIUS, OnUpdateViewMode)
  ON_COMMAND(ID_VIEW_CURVATURE_RANGE, OnCurvatureRange)
  ON_UPDATE_COMMAND_UI(ID_VIEW_CURVATURE_RANGE, OnUpdateCurvatureRange)
  ON_COMMAND_RANGE(ID_VIEW_COLOURS_DEFAULT, ID_VIEW_COLOURS_ACCESSIBLE, OnColourMap)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_COLOURS_DEFAULT, ID_VIEW_COLOURS_ACCESSIBLE, OnUpdateColourMap)
  ON_COMMAND_RANGE(ID_VIEW_ISOPHOTE, ID_VIEW_DRAFT_ANGLE, OnViewMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ISOPHOTE, ID_VIEW_DRAFT_ANGLE, OnUpdateViewMode)
  ON_COMMAND(ID_VIEW_LIGHT, OnViewLight)
  ON_COMMAND(ID_VIEW_DRAFT, OnViewDraft)
  MessageEntry(WM_MBUTTONDOWN, &ThisClass::OnMButtonDown),
  MessageEntry(WM_MBUTTONUP, &ThisClass::OnMButtonUp),
  ON_WM_MOUSELEAVE()
  ON_COMMAND(ID_VIEW_NET_ON_SURFACE, OnViewNetOnSurface)
  ON_UPDATE_COMMAND_UI(ID_VIEW_NET_ON_SURFACE, OnUpdateViewNetOnSurface)
  ON_COMMAND(ID_VIEW_ISOCURVES, OnViewIsocurves)
  ON_UPDATE_COMMAND_UI(ID_VIEW_ISOCURVES, OnUpdateViewIsocurves)
  ON_COMMAND(ID_VIEW_ISOCURVE_COUNT, OnIsocurveCount)
  ON_COMMAND_RANGE(ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_PREVIOUS, OnEditSelect)
  ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_PREVIOUS, OnUpdateEditSelect)
  ON_COMMAND_RANGE(ID_EDIT_MOVE_WORLD, ID_EDIT_MOVE_SURFACE, OnMoveAlong)
  ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_MOVE_WORLD, ID_EDIT_MOVE_SURFACE, OnUpdateMoveAlong)
  ON_COMMAND_RANGE(ID_EDIT_SYMMETRY_NONE, ID_EDIT_SYMMETRY_BOTH, OnSymmetry)
  ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_SYMMETRY_NONE, ID_EDIT_SYMMETRY_BOTH, OnUpdateSymmetry)
  ON_COMMAND(ID_EDIT_STEPS, OnEditSteps)
  ON_COMMAND(ID_EDIT_TRANSFORM, OnEditTransform)
  ON_UPDATE_COMMAND_UI(ID_EDIT_TRANSFORM, OnUpdateEditTransform)
END_MESSAGE_MAP()

CVeskelView::CVeskelView() {
  // The net has to be in place by the time the first new document arrives:
  // CVeskelDoc::OnNewDocument then leaves it as it is and clears the history instead of recording
  // a step.
  BuildStartupModel(GetEditorState());
  LoadViewSettings();
  LoadOverlaySettings();
}

// The record and everything it holds go with m_state.
CVeskelView::~CVeskelView() = default;

// Narrows the base's document to the editor's class. The result is null both without a document
// and with one of another class, so callers must test it.
CVeskelDoc* CVeskelView::GetDocument() const {
  CDocument* doc = CView::GetDocument();
  ASSERT(doc == nullptr || doc->IsKindOf(RUNTIME_CLASS(CVeskelDoc)));
  // The class is tested again because ASSERT does nothing in a release build, and the static_cast
  // is valid only for a CVeskelDoc.
  return doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CVeskelDoc)) ? static_cast<CVeskelDoc*>(doc)
                                                                     : nullptr;
}

// The pointer leads into the document and is good only while that document lives, so it is fetched
// anew for each use rather than kept.
UndoHistory* CVeskelView::History() const {
  CVeskelDoc* doc = GetDocument();
  return doc != nullptr ? &doc->GetHistory() : nullptr;
}

// Can be const because what changes is the document's history, not the view. Without a document
// there is no run to end, and the call does nothing.
void CVeskelView::EndUndoRun() const {
  if (UndoHistory* history = History()) history->EndRun();
}

void CVeskelView::OnDraw(CDC* pDC) {
  if (CDocument* doc = GetDocument()) ASSERT_VALID(doc);
  EditorState& s = GetEditorState();
  // Refreshed at each paint, before anything is drawn, because the drawing code takes its sizes
  // from the record: the surface overlay, for one, halves this width to find where the left half
  // ends.
  GetClientRect(&s.clientRect);
  // A drag's moves leave the surface to the paint: one evaluation a frame,
  // however many moves came in between. Should memory run out, the surface
  // drawn is the one before, and the next paint tries again.
  try {
    // Must come before the picture, or a drag would be drawn one step behind. Only std::bad_alloc
    // is caught; any other exception leaves OnDraw before anything is drawn.
    EvaluateSurfaceIfStale(s);
  } catch (const std::bad_alloc&) {
  }
  // Comes before the readout is renewed, so that the words follow the picture now on the screen.
  // In the draft view they are renewed after each paint even when no readout is shown.
  DrawEditorPicture(pDC, s);
  // An edit or a turn changes what lies under a pointer that stays put.
  if (m_readoutShown || GetEditorState().surfaceView == SurfaceView::kDraft) UpdateReadout(m_readoutPoint);
}

void CVeskelView::AssertValid() const { CView::AssertValid(); }

void CVeskelView::Dump(CDumpContext& dc) const { CView::Dump(dc); }
