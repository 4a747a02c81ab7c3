#include "app/resources.h"

#include <cstddef>
#include <string>

#include "app/resource.h"
#include "base/version.h"
#include "platform/afxres.h"

// The icons' PNG files, embedded by the build.
extern const unsigned char veskel_16_png[], veskel_32_png[], veskel_48_png[], veskel_256_png[];
extern const std::size_t veskel_16_png_size, veskel_32_png_size, veskel_48_png_size,
    veskel_256_png_size;

namespace {

MenuItem Item(const char* text, UINT id, bool grayed = false) { return {text, id, grayed, {}}; }
MenuItem Separator() { return {}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return {text, 0, false, std::move(items)}; }

std::vector<MenuItem> MainMenu() {
  return {
      Popup("&File", {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                      Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...\tCtrl+Shift+S", ID_FILE_SAVE_AS),
                      Item("Export Sur&face...", ID_FILE_EXPORT), Separator(), Item("Recent File", ID_FILE_MRU_FILE1, true), Separator(),
                      Item("E&xit\tCtrl+Q", ID_APP_EXIT)}),
      Popup("&Edit", {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Item("&Redo\tCtrl+Y", ID_EDIT_REDO),
                      Separator(), Item("Cu&t\tCtrl+X", ID_EDIT_CUT),
                      Item("&Copy\tCtrl+C", ID_EDIT_COPY), Item("&Paste\tCtrl+V", ID_EDIT_PASTE),
                      Separator(), Item("P&oint Coordinates...", ID_EDIT_POINT_COORDINATES)}),
      Popup("&View", {Item("&Status Bar", ID_VIEW_STATUS_BAR),
                      Item("&Change points", ID_VIEW_CHANGEPOINTS),
                      Item("&Reset View\tCtrl+0", ID_VIEW_RESET),
                      Item("&Frame the Patch\tHome", ID_VIEW_FRAME),
                      Item("&Point Handles\tCtrl+H", ID_VIEW_HANDLES), Separator(),
                      Item("&Wireframe\tCtrl+1", ID_VIEW_WIREFRAME), Item("S&haded\tCtrl+2", ID_VIEW_SHADED),
                      Item("&Gaussian Curvature\tCtrl+3", ID_VIEW_GAUSSIAN),
                      Item("&Mean Curvature\tCtrl+4", ID_VIEW_MEAN), Item("&Zebra\tCtrl+5", ID_VIEW_ZEBRA),
                      Separator(), Item("Zebra S&tripes...", ID_VIEW_ZEBRA_STRIPES),
                      // The light and the mould.
                      Separator(), Item("&Isophotes\tCtrl+I", ID_VIEW_ISOPHOTE),
                      Item("High&light Lines\tCtrl+L", ID_VIEW_HIGHLIGHT),
                      Item("&Draft Angle\tCtrl+D", ID_VIEW_DRAFT_ANGLE),
                      Item("Light and &Bands...", ID_VIEW_LIGHT), Item("Dra&ft...", ID_VIEW_DRAFT)}),
      Popup("&Help", {Item("&Keys and Mouse\tF1", ID_HELP_KEYS), Item("&About Veskel...", ID_APP_ABOUT)}),
  };
}

std::vector<Accelerator> MainAccelerators() {
  return {
      {'N', true, false, false, ID_FILE_NEW},
      {'O', true, false, false, ID_FILE_OPEN},
      {'S', true, false, false, ID_FILE_SAVE},
      {'S', true, true, false, ID_FILE_SAVE_AS},
      {'Q', true, false, false, ID_APP_EXIT},
      {'Z', true, false, false, ID_EDIT_UNDO},
      {'Y', true, false, false, ID_EDIT_REDO},
      {'Z', true, true, false, ID_EDIT_REDO},
      {'X', true, false, false, ID_EDIT_CUT},
      {'C', true, false, false, ID_EDIT_COPY},
      {'V', true, false, false, ID_EDIT_PASTE},
      {'0', true, false, false, ID_VIEW_RESET},
      {VK_HOME, false, false, false, ID_VIEW_FRAME},
      {'H', true, false, false, ID_VIEW_HANDLES},
      {VK_F1, false, false, false, ID_HELP_KEYS},
      {VK_BACK, false, false, true, ID_EDIT_UNDO},
      {VK_DELETE, false, true, false, ID_EDIT_CUT},
      {VK_INSERT, true, false, false, ID_EDIT_COPY},
      {VK_INSERT, false, true, false, ID_EDIT_PASTE},
      {'1', true, false, false, ID_VIEW_WIREFRAME},
      {'2', true, false, false, ID_VIEW_SHADED},
      {'3', true, false, false, ID_VIEW_GAUSSIAN},
      {'4', true, false, false, ID_VIEW_MEAN},
      {'5', true, false, false, ID_VIEW_ZEBRA},
      {'I', true, false, false, ID_VIEW_ISOPHOTE},
      {'L', true, false, false, ID_VIEW_HIGHLIGHT},
      {'D', true, false, false, ID_VIEW_DRAFT_ANGLE},
      {VK_F1 + 5, false, false, false, ID_NEXT_PANE},
      {VK_F1 + 5, false, true, false, ID_PREV_PANE},
  };
}

std::map<UINT, std::string> Strings() {
  return {
      {IDR_MAINFRAME, "Veskel\n\nVeskel\nOFF files (*.off)\n.off\nVeskel.Document\nVeskel Document"},
      {AFX_IDS_APP_TITLE, "Veskel"},
      {AFX_IDS_IDLEMESSAGE, "Ready"},
      {ID_FILE_NEW, "Create a new document\nNew"},
      {ID_FILE_OPEN, "Open an existing document\nOpen"},
      {ID_FILE_SAVE, "Save the active document\nSave"},
      {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
      {ID_FILE_EXPORT, "Export the surface as an OBJ, STL, PLY, OFF, STEP or IGES file for other programs\nExport Surface"},
      {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
      {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
      {ID_FILE_MRU_FILE1, "Open this document"},
      {ID_FILE_MRU_FILE1 + 1, "Open this document"},
      {ID_FILE_MRU_FILE1 + 2, "Open this document"},
      {ID_FILE_MRU_FILE4, "Open this document"},
      {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
      {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
      {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
      {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
      {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
      {ID_EDIT_UNDO, "Undo the last action\nUndo"},
      {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
      {ID_EDIT_POINT_COORDINATES, "Type the coordinates of the selected control point\nPoint Coordinates"},
      {ID_VIEW_RESET, "Turn the view and move the camera back to where they were at start\nReset View"},
      {ID_VIEW_FRAME, "Move the camera until the patch fills the window, the turn kept\nFrame the Patch"},
      {ID_VIEW_HANDLES, "Show or hide a small square at each control point of the net\nPoint Handles"},
      {ID_HELP_KEYS, "List every key, mouse gesture and menu shortcut with what it does\nKeys and Mouse"},
      {ID_VIEW_CHANGEPOINTS, "Change the number of points the surface is evaluated at\nChange Points"},
      // The widest text the pane shows: it is made that wide.
      {ID_INDICATOR_POINT, "Point 15: -0.33333334, -0.33333334, -0.33333334"},
      {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
      {ID_VIEW_WIREFRAME, "Show the surface as the lines of its evaluated grid\nWireframe"},
      {ID_VIEW_SHADED, "Show the surface filled and lit from the camera, front warm, back cool\nShaded"},
      {ID_VIEW_GAUSSIAN, "Colour the surface by its Gaussian curvature K: red positive, blue negative\nGaussian Curvature"},
      {ID_VIEW_MEAN, "Colour the surface by its mean curvature H: red positive, blue negative\nMean Curvature"},
      {ID_VIEW_ZEBRA, "Show the reflection of light stripes to judge the smoothness of the surface\nZebra"},
      {ID_VIEW_ZEBRA_STRIPES, "Set the number and the direction of the zebra stripes\nZebra Stripes"},
      {ID_VIEW_ISOPHOTE, "Show bands of equal angle between the surface and the light: a kink shows a jump of curvature\nIsophotes"},
      {ID_VIEW_HIGHLIGHT, "Show the lines a row of light tubes draws on the glossy surface\nHighlight Lines"},
      {ID_VIEW_DRAFT_ANGLE, "Colour the surface by its draft against the pull: green drafted, yellow too little, blue vertical, red undercut\nDraft Angle"},
      {ID_VIEW_LIGHT, "Set the light's direction, the isophotes' bands and the highlight tubes\nLight and Bands"},
      {ID_VIEW_DRAFT, "Set the pull direction, or take it from the view, and the minimum draft\nDraft"},
      {ID_INDICATOR_CAPS, "CAP"},
      {ID_INDICATOR_NUM, "NUM"},
      {ID_INDICATOR_SCRL, "SCRL"},
  };
}

constexpr UINT kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

DialogTemplate AboutBox() {
  return {"About Veskel",
          "MS Sans Serif",
          8,
          235,
          55,
          kDialogStyle,
          {
              {ControlKind::Icon, -1, "", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, IDR_MAINFRAME},
              {ControlKind::LText, -1, std::string("Veskel Version ") + kVeskelVersion, 40, 10, 119, 8,
               WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX},
              {ControlKind::DefPushButton, IDOK, "OK", 178, 7, 50, 14,
               WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
          }};
}

// A read-only text that scrolls, large enough for the longest entries on
// one line or two.
DialogTemplate Keys() {
  constexpr UINT kText = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY;
  return {"Keys and Mouse",
          "MS Sans Serif",
          8,
          340,
          240,
          kDialogStyle,
          {
              {ControlKind::Edit, static_cast<int>(IDC_KEYS_TEXT), "", 7, 7, 326, 205, kText},
              {ControlKind::DefPushButton, IDOK, "OK", 283, 219, 50, 14,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

DialogTemplate PointCoordinates() {
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  return {"Point Coordinates",
          "MS Sans Serif",
          8,
          186,
          80,
          kDialogStyle,
          {
              {ControlKind::LText, static_cast<int>(IDC_POINT_NAME), "Point", 7, 7, 100, 8, kLabel},
              {ControlKind::LText, -1, "X:", 7, 24, 10, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_POINT_X), "", 20, 22, 100, 13, kField},
              {ControlKind::LText, -1, "Y:", 7, 42, 10, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_POINT_Y), "", 20, 40, 100, 13, kField},
              {ControlKind::LText, -1, "Z:", 7, 60, 10, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_POINT_Z), "", 20, 58, 100, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 129, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 129, 24, 50, 14,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

DialogTemplate ChangePoints() {
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
  return {"Change Number of Points",
          "MS Sans Serif",
          8,
          186,
          95,
          kDialogStyle,
          {
              {ControlKind::DefPushButton, IDOK, "OK", 129, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 129, 24, 50, 14,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP},
              {ControlKind::Edit, static_cast<int>(IDC_EDIT_X), "", 49, 20, 54, 15, kField},
              {ControlKind::Edit, static_cast<int>(IDC_EDIT_Z), "", 49, 48, 54, 13, kField},
              {ControlKind::LText, -1, "X:", 35, 22, 9, 10, WS_CHILD | WS_VISIBLE | WS_GROUP},
              {ControlKind::LText, -1, "Z:", 35, 50, 8, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
          }};
}

DialogTemplate ZebraStripes() {
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  return {"Zebra Stripes",
          "MS Sans Serif",
          8,
          186,
          60,
          kDialogStyle,
          {
              {ControlKind::LText, -1, "Stripes (2 to 64):", 7, 9, 62, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_ZEBRA_STRIPES), "", 72, 7, 40, 13, kField},
              {ControlKind::LText, -1, "Direction:", 7, 29, 62, 8, kLabel},
              {ControlKind::RadioButton, static_cast<int>(IDC_ZEBRA_HORIZONTAL), "&Horizontal", 72, 28, 50, 10,
               WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::RadioButton, static_cast<int>(IDC_ZEBRA_VERTICAL), "&Vertical", 72, 42, 50, 10,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP},
              {ControlKind::DefPushButton, IDOK, "OK", 129, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 129, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

DialogTemplate LightAndBands() {
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  constexpr UINT kFirstRadio = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  constexpr UINT kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  return {"Light and Bands",
          "MS Sans Serif",
          8,
          250,
          142,
          kDialogStyle,
          {
              {ControlKind::LText, -1, "Light:", 7, 9, 60, 8, kLabel},
              {ControlKind::RadioButton, static_cast<int>(IDC_LIGHT_AT_CAMERA), "At the &camera", 72, 8, 80, 10,
               kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_LIGHT_GIVEN), "&Toward X, Y, Z:", 72, 22, 80, 10, kRadio},
              {ControlKind::Edit, static_cast<int>(IDC_LIGHT_X), "", 72, 36, 40, 13, kField | WS_GROUP},
              {ControlKind::Edit, static_cast<int>(IDC_LIGHT_Y), "", 116, 36, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_LIGHT_Z), "", 160, 36, 40, 13, kField},
              {ControlKind::LText, -1, "Isophote bands (2 to 64):", 7, 60, 62, 16, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_ISOPHOTE_BANDS), "", 72, 58, 40, 13, kField},
              {ControlKind::RadioButton, static_cast<int>(IDC_ISOPHOTE_AS_BANDS), "&Bands", 120, 60, 40, 10,
               kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_ISOPHOTE_AS_LINES), "&Lines", 160, 60, 40, 10, kRadio},
              {ControlKind::LText, -1, "Highlight tubes (2 to 64):", 7, 84, 62, 16, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_HIGHLIGHT_TUBES), "", 72, 82, 40, 13, kField | WS_GROUP},
              {ControlKind::LText, -1, "Spacing:", 7, 104, 62, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_HIGHLIGHT_SPACING), "", 72, 102, 40, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 193, 102, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 193, 120, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

DialogTemplate Draft() {
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  return {"Draft",
          "MS Sans Serif",
          8,
          250,
          96,
          kDialogStyle,
          {
              {ControlKind::LText, -1, "Pull:", 7, 9, 60, 8, kLabel},
              {ControlKind::RadioButton, static_cast<int>(IDC_PULL_GIVEN), "&Along X, Y, Z:", 72, 8, 80, 10,
               WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::RadioButton, static_cast<int>(IDC_PULL_FROM_VIEW), "&Toward the viewer", 72, 22, 90, 10,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP},
              {ControlKind::Edit, static_cast<int>(IDC_PULL_X), "", 72, 36, 40, 13, kField | WS_GROUP},
              {ControlKind::Edit, static_cast<int>(IDC_PULL_Y), "", 116, 36, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_PULL_Z), "", 160, 36, 40, 13, kField},
              {ControlKind::LText, -1, "Minimum draft (0 to 45 degrees):", 7, 58, 62, 16, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_DRAFT_MINIMUM), "", 72, 58, 40, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 193, 58, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 193, 76, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

std::span<const unsigned char> Bytes(const unsigned char* data, std::size_t size) {
  return {data, size};
}

}  // namespace

const ResourceTable& VeskelResources() {
  static const ResourceTable table{
      .menus = {{IDR_MAINFRAME, MainMenu()}},
      .accelerators = {{IDR_MAINFRAME, MainAccelerators()}},
      .strings = Strings(),
      .dialogs = {{IDD_ABOUTBOX, AboutBox()},
                  {IDD_KEYS, Keys()},
                  {IDD_CHANGE_POINTS, ChangePoints()},
                  {IDD_POINT_COORDINATES, PointCoordinates()},
                  {IDD_ZEBRA_STRIPES, ZebraStripes()},
                  {IDD_LIGHT, LightAndBands()},
                  {IDD_DRAFT, Draft()}},
      .icons = {{IDR_MAINFRAME,
                 {{16, Bytes(veskel_16_png, veskel_16_png_size)},
                  {32, Bytes(veskel_32_png, veskel_32_png_size)},
                  {48, Bytes(veskel_48_png, veskel_48_png_size)},
                  {256, Bytes(veskel_256_png, veskel_256_png_size)}}}},
  };
  return table;
}
