#include "editor/veskel_view.h"

#include <string>

#include "model/editor_state.h"
#include "editor/resource_ids.h"
#include "model/undo_history.h"
#include "editor/wireframe.h"
#include "geometry/grid.h"
#include "platform/afxres.h"
#include "platform/document.h"
#include "platform/gdi.h"
#include "viewing/project.h"

IMPLEMENT_DYNCREATE(CVeskelView, CView)

BEGIN_MESSAGE_MAP(CVeskelView, CView)
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_VIEW_CHANGEPOINTS, OnChangePoints)
  ON_COMMAND(ID_FILE_EXPORT, OnFileExport)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
  ON_COMMAND(ID_EDIT_POINT_COORDINATES, OnEditPointCoordinates)
  ON_UPDATE_COMMAND_UI(ID_EDIT_POINT_COORDINATES, OnUpdateEditPointCoordinates)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_POINT, OnUpdatePointPane)
END_MESSAGE_MAP()

CVeskelView::CVeskelView() {
  EditorState& s = GetEditorState();
  s.viewParams = Vector3(0.0f, 0.0f, -2.0f);
  s.controlMesh = MakeGrid(4, 4);
  s.surfaceMesh = MakeGrid(s.surfaceCountX, s.surfaceCountZ);
  s.meshesReady = true;
  // The surface is not evaluated here: the flat grid already matches the
  // flat net up to float rounding.
  s.controlMesh->Normalize();
  s.surfaceMesh->Normalize();
  s.controlScreen = MakeScreenList(*s.controlMesh);
  s.surfaceScreen = MakeScreenList(*s.surfaceMesh);
  GetUndoHistory().Clear();
}

CVeskelView::~CVeskelView() {
  EditorState& s = GetEditorState();
  s.meshesReady = false;
  s.controlMesh.reset();
  s.controlScreen.reset();
  s.surfaceMesh.reset();
  s.surfaceScreen.reset();
}

CDocument* CVeskelView::GetDocument() const {
  CDocument* doc = CView::GetDocument();
  ASSERT(doc == nullptr || doc->IsKindOf(RUNTIME_CLASS(CDocument)));
  return doc;
}

bool CVeskelView::PreCreateWindow(CREATESTRUCT& cs) { return CView::PreCreateWindow(cs); }

void CVeskelView::OnDraw(CDC* pDC) {
  if (CDocument* doc = GetDocument()) ASSERT_VALID(doc);
  CPen selectionPen(PS_SOLID, 1, RGB(255, 0, 0));
  EditorState& s = GetEditorState();
  GetClientRect(&s.clientRect);

  if (s.meshesReady) {
    ProjectMesh(*s.surfaceMesh, *s.surfaceScreen, s.viewParams, s.clientRect.right,
                s.clientRect.bottom, 0);
    // The surface is always a grid of the counts in force, built here.
    DrawGridWireframe(pDC, *s.surfaceMesh, *s.surfaceScreen, static_cast<int>(s.surfaceCountX),
                      static_cast<int>(s.surfaceCountZ));
    ProjectMesh(*s.controlMesh, *s.controlScreen, s.viewParams, s.clientRect.right,
                s.clientRect.bottom, 1);
    DrawWireframe(pDC, *s.controlMesh, *s.controlScreen);

    if (s.pointSelected) {
      const Vector3 p = s.controlScreen->GetPoint(s.selectedIndex);
      const int cx = static_cast<int>(p.x);
      const int cy = static_cast<int>(p.y);
      CPen* previous = pDC->GetCurrentPen();
      pDC->SelectObject(&selectionPen);
      pDC->Ellipse(cx - 2, cy - 2, cx + 2, cy + 2);
      pDC->SelectObject(previous);
      pDC->TextOut(0, 0, "Point selected: ");
      // The index as a number: one character would read ":" to "?" from 10 on.
      pDC->TextOut(100, 0, std::to_string(s.selectedIndex));
      pDC->TextOut(0, 15, "Press 'n' when finised");
    }
  }

  if (s.showHint) {
    pDC->TextOut(0, 0, "To edit control Matrix click on point.");
    pDC->TextOut(0, 15, "Press 'n' when finised");
  }
}

void CVeskelView::AssertValid() const { CView::AssertValid(); }

void CVeskelView::Dump(CDumpContext& dc) const { CView::Dump(dc); }
