/*
 * Builds the application's menus, accelerators, strings, dialog templates and icons as plain
 * values and gathers them in the one table that main hands to AfxWinMain. Small helpers make menu
 * items and a function makes each dialog; the curvature maps' share of the menu, keys and strings
 * is built apart and joined in by WithCurvatureMaps, MainAccelerators and Strings. Command ids tie
 * the parts together: a command's menu item, key chord and help string carry the same id, so a new
 * command usually needs an entry in several of these lists. The table is made once, on the first
 * call of VeskelResources.
 */
#include "app/resources.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/resource.h"
#include "base/version.h"
#include "platform/afxres.h"

// The icons' PNG files, embedded by the build.
extern const unsigned char veskel_16_png[], veskel_32_png[], veskel_48_png[], veskel_256_png[];
// The byte counts are separate symbols because the arrays above are declared without a bound, so
// sizeof cannot be used on them here. Both declarations must stay outside the unnamed namespace
// below: inside it the names would have internal linkage and would no longer refer to the build's
// definitions.
extern const std::size_t veskel_16_png_size, veskel_32_png_size, veskel_48_png_size,
    veskel_256_png_size;

namespace {

// A command item has no children, hence the empty last member. In `text`, an ampersand marks the
// letter that picks the item from the keyboard, and a tab divides the label from the shortcut
// shown beside it. That shortcut is only text: the key itself is bound in the accelerator table,
// so a change must be made in both places.
MenuItem Item(const char* text, UINT id, bool grayed = false) { return {text, id, grayed, {}}; }
// An item with every member at its default: no text, command or children set here.
MenuItem Separator() { return {}; }
// A submenu carries id 0, since it opens its items and sends no command of its own. `items` is
// taken by value and moved into the result, so a nested list is not copied a second time here.
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return {text, 0, false, std::move(items)}; }

// ---- The curvature maps: their views, range and colours, in one place.

// The View menu with the views after Zebra, in the radio group, and the
// range and colour map items after the zebra's stripes.
std::vector<MenuItem> WithCurvatureMaps(std::vector<MenuItem> view) {
  // The new items are placed by the id of their neighbour and not by a fixed index, so items can
  // be added to the View menu in MainMenu without touching this function. The search looks at the
  // top level only and does not enter submenus. The Zebra item must be there: were it not, zebra
  // would be end() and zebra + 1 past the end.
  const auto zebra = std::find_if(view.begin(), view.end(), [](const MenuItem& m) { return m.id == ID_VIEW_ZEBRA; });
  // In the list MainMenu passes, Zebra is at index 13, so these three land at 14 to 16 and the
  // separator that followed Zebra moves from 14 to 17. They thus stay on the same side of that
  // separator as the other surface views. Their mnemonics X, V and U are not used by another item
  // of the View menu.
  view.insert(zebra + 1, {Item("Ma&ximum Curvature\tCtrl+6", ID_VIEW_KMAX),
                          Item("Minimum Cur&vature\tCtrl+7", ID_VIEW_KMIN),
                          Item("Smallest Radi&us\tCtrl+8", ID_VIEW_RADIUS)});
  // This search has to come after the first insertion, which may move the vector's storage and in
  // any case invalidates iterators from the insertion point on. It finds Zebra Stripes at index
  // 18, where it was at 15 before the three views went in. The item must be present here too.
  const auto stripes =
      std::find_if(view.begin(), view.end(), [](const MenuItem& m) { return m.id == ID_VIEW_ZEBRA_STRIPES; });
  // The range item goes to index 19 and the colour map submenu to 20, ahead of the separator
  // before Isophotes. The list grows from 22 entries to 27 in all: three views, then these two.
  view.insert(stripes + 1, {Item("Curvature Rang&e...", ID_VIEW_CURVATURE_RANGE),
                            Popup("Colour M&ap", {Item("&Blue, White, Red", ID_VIEW_COLOURS_DEFAULT),
                                                  Item("&Accessible: Blue, White, Orange", ID_VIEW_COLOURS_ACCESSIBLE)})});
  // Returning the by-value parameter moves it out, so the menu is not copied on the way back.
  return view;
}

// The members are the key, then whether Ctrl, Shift and Alt are held, then the command. Ctrl+6 to
// Ctrl+8 carry on from Ctrl+1 to Ctrl+5, which MainAccelerators gives to the earlier views. The
// chords must match the shortcut texts in WithCurvatureMaps.
std::vector<Accelerator> CurvatureMapAccelerators() {
  return {
      {'6', true, false, false, ID_VIEW_KMAX},
      {'7', true, false, false, ID_VIEW_KMIN},
      {'8', true, false, false, ID_VIEW_RADIUS},
  };
}

// Same form as the entries in Strings: a sentence of help, a newline, then a short name. Strings
// merges these in, so an id listed here must not be listed there as well, or the entry from here
// is dropped.
std::map<UINT, std::string> CurvatureMapStrings() {
  return {
      {ID_VIEW_KMAX, "Colour the surface by its larger principal curvature k1: red positive, blue negative\nMaximum Curvature"},
      {ID_VIEW_KMIN, "Colour the surface by its smaller principal curvature k2: red positive, blue negative\nMinimum Curvature"},
      {ID_VIEW_RADIUS, "Colour the surface by its smallest radius of curvature: small radii strong, flat white\nSmallest Radius"},
      {ID_VIEW_CURVATURE_RANGE, "Fit the curvature colours to the shape, type their range, or hold the range in use\nCurvature Range"},
      {ID_VIEW_COLOURS_DEFAULT, "Colour curvature from blue through white to red\nBlue, White, Red"},
      {ID_VIEW_COLOURS_ACCESSIBLE, "Colour curvature in colours told apart with a colour-vision deficiency\nAccessible Colours"},
  };
}

// The same flags as kDialogStyle, which is declared further down and so cannot be used yet at this
// point. Change the two together if the dialogs are to keep the same frame and caption.
constexpr UINT kCurvatureDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

// The first member group is the title, font name and font size, then the width, height and style
// of the dialog, then its controls. Each control gives its kind, id, text, left, top, width,
// height and style. The fields sit 18 units apart, at 51, 69 and 87, and each label starts 2 units
// lower than its field so that the texts line up.
DialogTemplate CurvatureRangeDialog() {
  // There is no ES_NUMBER here, because that style takes digits only and a curvature or radius
  // limit may need a decimal point. ES_AUTOHSCROLL lets a number longer than the 50-unit field be
  // typed.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  // WS_GROUP on the labels matters beyond the labels: the first one after the radio buttons begins
  // a new group and so ends the group of three.
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // Leaves WS_GROUP out, so a radio button with this style alone joins the group begun before it.
  // The Auto button adds WS_GROUP to begin the group; giving it to Typed or Hold would split the
  // three choices, and two could then be chosen at once.
  constexpr UINT kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // The width follows from the right-hand buttons: 186 + 43 + a margin of 7 = 236. The labels have
  // id -1 since no code needs to address them, while the buttons and fields have ids by which the
  // dialog's code can reach them.
  return {"Curvature Range",
          "MS Sans Serif",
          8,
          236,
          120,
          kCurvatureDialogStyle,
          {
              {ControlKind::RadioButton, static_cast<int>(IDC_RANGE_AUTO), "&Auto: fitted to the shape", 7, 7, 150, 10,
               kRadio | WS_GROUP},
              {ControlKind::RadioButton, static_cast<int>(IDC_RANGE_TYPED), "&Typed:", 7, 21, 150, 10, kRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_RANGE_HOLD), "&Hold the current range", 7, 35, 150, 10,
               kRadio},
              {ControlKind::LText, -1, "A (-A to A; radius: strong at A):", 7, 53, 120, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_RANGE_A), "", 130, 51, 50, 13, kField},
              {ControlKind::LText, -1, "B (radius: white at B; 0 flat):", 7, 71, 120, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_RANGE_B), "", 130, 69, 50, 13, kField},
              {ControlKind::LText, -1, "Radius band below (0: none):", 7, 89, 120, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_RANGE_BELOW), "", 130, 87, 50, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 186, 7, 43, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 186, 24, 43, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

// ---- The rest of the resources.

std::vector<MenuItem> MainMenu() {
  // Within each menu and submenu the letters after the ampersands are all different, so one key
  // press picks one item; check this when adding an item, and for the View menu count the items of
  // WithCurvatureMaps too. Recent File starts grayed and holds the first of the recent-file ids,
  // for which Strings has four entries.
  return {
      Popup("&File", {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                      Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...\tCtrl+Shift+S", ID_FILE_SAVE_AS),
                      Item("Export Sur&face...", ID_FILE_EXPORT), Separator(), Item("Recent File", ID_FILE_MRU_FILE1, true), Separator(),
                      Item("E&xit\tCtrl+Q", ID_APP_EXIT)}),
      Popup("&Edit", {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Item("&Redo\tCtrl+Y", ID_EDIT_REDO),
                      Separator(), Item("Cu&t\tCtrl+X", ID_EDIT_CUT),
                      Item("&Copy\tCtrl+C", ID_EDIT_COPY), Item("&Paste\tCtrl+V", ID_EDIT_PASTE),
                      Separator(), Item("P&oint Coordinates...", ID_EDIT_POINT_COORDINATES),
                      Item("Patch Propert&ies...", ID_EDIT_PATCH_PROPERTIES),
                      // The selection of several points, and how moves run.
                      Popup("&Select", {Item("&All\tCtrl+A", ID_EDIT_SELECT_ALL), Item("&Row", ID_EDIT_SELECT_ROW),
                                        Item("&Column", ID_EDIT_SELECT_COLUMN), Item("&Invert", ID_EDIT_SELECT_INVERT),
                                        Item("&None\tN", ID_EDIT_SELECT_NONE), Separator(),
                                        Item("N&ext Point\tTab", ID_EDIT_SELECT_NEXT),
                                        Item("&Previous Point\tShift+Tab", ID_EDIT_SELECT_PREVIOUS)}),
                      Popup("&Move Along", {Item("&World X/Y/Z", ID_EDIT_MOVE_WORLD), Item("&View", ID_EDIT_MOVE_VIEW),
                                            Item("&Surface U/V/Normal", ID_EDIT_MOVE_SURFACE)}),
                      Popup("S&ymmetry", {Item("&None", ID_EDIT_SYMMETRY_NONE),
                                          Item("Across &u = \u00bd", ID_EDIT_SYMMETRY_U),
                                          Item("Across &v = \u00bd", ID_EDIT_SYMMETRY_V),
                                          Item("&Both", ID_EDIT_SYMMETRY_BOTH)}),
                      Item("Trans&form Points...", ID_EDIT_TRANSFORM),
                      Item("St&eps...", ID_EDIT_STEPS)}),
      Popup("&View", WithCurvatureMaps({Item("&Status Bar", ID_VIEW_STATUS_BAR),
                      Item("&Change points", ID_VIEW_CHANGEPOINTS),
                      Item("&Reset View\tCtrl+0", ID_VIEW_RESET),
                      Item("&Frame the Patch\tHome", ID_VIEW_FRAME),
                      Item("&Point Handles\tCtrl+H", ID_VIEW_HANDLES),
                      Item("Control &Net on Surface\tCtrl+Shift+H", ID_VIEW_NET_ON_SURFACE),
                      Item("&Isocurves\tCtrl+Shift+I", ID_VIEW_ISOCURVES),
                      Item("Isocurve C&ount...", ID_VIEW_ISOCURVE_COUNT), Separator(),
                      Item("&Wireframe\tCtrl+1", ID_VIEW_WIREFRAME), Item("S&haded\tCtrl+2", ID_VIEW_SHADED),
                      Item("&Gaussian Curvature\tCtrl+3", ID_VIEW_GAUSSIAN),
                      Item("&Mean Curvature\tCtrl+4", ID_VIEW_MEAN), Item("&Zebra\tCtrl+5", ID_VIEW_ZEBRA),
                      Separator(), Item("Zebra S&tripes...", ID_VIEW_ZEBRA_STRIPES),
                      // The light and the mould.
                      Separator(), Item("Isophotes\tCtrl+I", ID_VIEW_ISOPHOTE),
                      Item("High&light Lines\tCtrl+L", ID_VIEW_HIGHLIGHT),
                      Item("&Draft Angle\tCtrl+D", ID_VIEW_DRAFT_ANGLE),
                      Item("Light and &Bands...", ID_VIEW_LIGHT), Item("Draft...", ID_VIEW_DRAFT)})),
      Popup("&Help", {Item("&Keys and Mouse\tF1", ID_HELP_KEYS), Item("&About Veskel...", ID_APP_ABOUT)}),
  };
}

// The key bindings of the main window, the curvature maps' included. Letters are given as capitals
// because a virtual-key code for a letter is its capital in ASCII; Shift is stated by its own
// flag. Thus {'S', true, true, false, ID_FILE_SAVE_AS} is Ctrl+Shift+S, and the same key with the
// second flag false is Ctrl+S, plain Save.
std::vector<Accelerator> MainAccelerators() {
  // Each combination of key and flags appears once, and a new entry should keep it so. A command
  // may have several: Undo, Redo, Cut, Copy and Paste have two each, such as Ctrl+Z and
  // Alt+Backspace for Undo. VK_F1 + 5 is F6, as the function keys' codes are consecutive; alone it
  // goes to the next pane, with Shift to the previous one.
  std::vector<Accelerator> table = {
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
      {'H', true, true, false, ID_VIEW_NET_ON_SURFACE},
      {'I', true, true, false, ID_VIEW_ISOCURVES},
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
      {'A', true, false, false, ID_EDIT_SELECT_ALL},
      {VK_TAB, false, false, false, ID_EDIT_SELECT_NEXT},
      {VK_TAB, false, true, false, ID_EDIT_SELECT_PREVIOUS},
      {'I', true, false, false, ID_VIEW_ISOPHOTE},
      {'L', true, false, false, ID_VIEW_HIGHLIGHT},
      {'D', true, false, false, ID_VIEW_DRAFT_ANGLE},
      {VK_F1 + 5, false, false, false, ID_NEXT_PANE},
      {VK_F1 + 5, false, true, false, ID_PREV_PANE},
  };
  // Ctrl with 6, 7 and 8 is not used in the table above, which stops at Ctrl+5, so the added
  // entries clash with none of it.
  for (const Accelerator& a : CurvatureMapAccelerators()) table.push_back(a);
  return table;
}

// Texts by id. A command's text has two parts divided by a newline, as in MFC: a sentence saying
// what the command does, then its short name. The indicator entries and the recent files have one
// part only. The first recent-file ids are written as offsets from ID_FILE_MRU_FILE1, which relies
// on those ids being consecutive.
std::map<UINT, std::string> Strings() {
  // The IDR_MAINFRAME text is MFC's document string: seven fields divided by newlines, read by
  // position. The second field is left blank, and its newline has to stay, or the file filter, the
  // .off extension and the type names after it would each move up one place.
  std::map<UINT, std::string> strings = {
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
      {ID_EDIT_PATCH_PROPERTIES, "Show the patch's area, the box of its surface and its fairness\nPatch Properties"},
      {ID_VIEW_RESET, "Turn the view and move the camera back to where they were at start\nReset View"},
      {ID_VIEW_FRAME, "Move the camera until the patch fills the window, the turn kept\nFrame the Patch"},
      {ID_VIEW_HANDLES, "Show or hide a small square at each control point of the net\nPoint Handles"},
      {ID_VIEW_NET_ON_SURFACE, "Show or hide the control net over the surface, where its points can be picked and dragged too\nControl Net on Surface"},
      {ID_VIEW_ISOCURVES, "Show or hide the patch's curves of constant u and of constant v over the surface\nIsocurves"},
      {ID_VIEW_ISOCURVE_COUNT, "Set how many spans the isocurves cut the patch into each way\nIsocurve Count"},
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
      {ID_EDIT_SELECT_ALL, "Select every control point\nSelect All"},
      {ID_EDIT_SELECT_ROW, "Select the row of the primary point (the same u)\nSelect Row"},
      {ID_EDIT_SELECT_COLUMN, "Select the column of the primary point (the same v)\nSelect Column"},
      {ID_EDIT_SELECT_INVERT, "Select the points not selected, and only those\nInvert Selection"},
      {ID_EDIT_SELECT_NONE, "End the selection\nSelect None"},
      {ID_EDIT_SELECT_NEXT, "Select the next control point alone\nNext Point"},
      {ID_EDIT_SELECT_PREVIOUS, "Select the previous control point alone\nPrevious Point"},
      {ID_EDIT_MOVE_WORLD, "The keys move the points along X, Y and Z\nMove Along World"},
      {ID_EDIT_MOVE_VIEW, "The keys move the points across the screen, and Page Up toward you\nMove Along View"},
      {ID_EDIT_MOVE_SURFACE, "The keys move each point along the surface's u and v, and its normal\nMove Along Surface"},
      {ID_EDIT_SYMMETRY_NONE, "Move only the selected points\nNo Symmetry"},
      {ID_EDIT_SYMMETRY_U, "Move each point's partner across u = 1/2 by the mirror image\nSymmetry Across u"},
      {ID_EDIT_SYMMETRY_V, "Move each point's partner across v = 1/2 by the mirror image\nSymmetry Across v"},
      {ID_EDIT_SYMMETRY_BOTH, "Move the partners across u = 1/2 and v = 1/2 by the mirror images\nSymmetry Both"},
      {ID_EDIT_TRANSFORM, "Move, scale or rotate the selected points by typed amounts\nTransform Points"},
      {ID_EDIT_STEPS, "Set how far a key and a key with Alt move the points\nSteps"},
      {ID_VIEW_ISOPHOTE, "Show bands of equal angle between the surface and the light: a kink shows a jump of curvature\nIsophotes"},
      {ID_VIEW_HIGHLIGHT, "Show the lines a row of light tubes draws on the glossy surface\nHighlight Lines"},
      {ID_VIEW_DRAFT_ANGLE, "Colour the surface by its draft against the pull: green drafted, yellow too little, blue vertical, red undercut\nDraft Angle"},
      {ID_VIEW_LIGHT, "Set the light's direction, the isophotes' bands and the highlight tubes\nLight and Bands"},
      {ID_VIEW_DRAFT, "Set the pull direction, or take it from the view, and the minimum draft\nDraft"},
      {ID_INDICATOR_CAPS, "CAP"},
      {ID_INDICATOR_NUM, "NUM"},
      {ID_INDICATOR_SCRL, "SCRL"},
  };
  // merge moves over only the ids that `strings` does not have yet. For an id in both maps the
  // text above would win, and the other would be lost with the temporary map, without an error.
  strings.merge(CurvatureMapStrings());
  return strings;
}

// Shared by the dialogs below. DS_SETFONT says that the template names its own font, which each
// does with its second and third members; in Win32 the font also sets the size of the units in
// which positions are given.
constexpr UINT kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;

// The icon control has one member more than the others, the id of the icon to draw. It is
// IDR_MAINFRAME, the key under which VeskelResources files the application's icon, so the two must
// stay the same.
DialogTemplate AboutBox() {
  // The version comes from kVeskelVersion, which main prints for the version option too, so the
  // two agree. The literal is made a std::string first because + cannot join two C strings.
  // SS_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
  // Width: 178 + 50 + 7 = 235.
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
  // ES_READONLY keeps the text from being edited but still lets it be selected and copied.
  // WS_TABSTOP lets the keyboard reach it, so that it can be scrolled without a mouse, and
  // ES_MULTILINE is needed for text of more than one line.
  constexpr UINT kText = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY;
  // The text control is created blank and CKeysDlg::OnInitDialog fills it by IDC_KEYS_TEXT. The
  // sizes leave margins of 7: 7 + 326 + 7 = 340 across, and 7 + 205 + 7 + 14 + 7 = 240 down, with
  // OK starting at 219. Enlarging the dialog means changing the text's size and the button's
  // position along with it.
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

// Three coordinate rows 18 units apart, with the fields at 22, 40 and 58 and their labels 2 units
// lower. The heading has an id of its own, unlike the other labels, so the dialog's code can
// replace the bare "Point" with the point in question.
DialogTemplate PointCoordinates() {
  // Without ES_NUMBER, since a coordinate may be negative and have a fraction, as in -0.33333334,
  // and that style would refuse both the sign and the point.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // By the Win32 rule the order of this list is the tab order: X, Y and Z, then OK and Cancel.
  // Moving an entry changes how Tab walks through the dialog even when its position on the screen
  // stays the same.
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

// Two distances in one dialog: how far a key moves the points, and how far a key with Alt does.
// The template sets no limits on either; any check of the typed values is up to the code that
// reads them.
DialogTemplate Steps() {
  // Leaves out ES_NUMBER so that a step with a fraction, such as 0.05, can be typed.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // Each row is a 52-unit label at 7 and a 70-unit field at 62, which ends at 132 and so clears
  // the buttons at 143. Width: 143 + 50 + 7 = 200.
  return {"Steps",
          "MS Sans Serif",
          8,
          200,
          50,
          kDialogStyle,
          {
              {ControlKind::LText, -1, "Key step:", 7, 9, 52, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_STEPS_KEY), "", 62, 7, 70, 13, kField},
              {ControlKind::LText, -1, "With Alt:", 7, 27, 52, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_STEPS_FINE), "", 62, 25, 70, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 143, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 143, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

// Edit > Transform Points...: a move, a scale about the centroid or a typed
// point, and a turn about an axis, for the selected points.
DialogTemplate Transform() {
  // Used for all ten number fields. It takes signs and decimal points because it lacks ES_NUMBER:
  // a move can be negative, and a scale or an angle can have a fraction.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // Begins a new radio group. The dialog has two: the centre of the scale, and the axis of the
  // turn. Were the groups joined, choosing an axis would clear the choice of centre.
  constexpr UINT kFirstRadio = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  // Joins the group begun by the last control with WS_GROUP, so these buttons must follow their
  // kFirstRadio button in the list with no grouped control in between.
  constexpr UINT kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // The X, Y and Z fields of the move, the scale and the typed point share the columns 72, 116 and
  // 160, each 40 wide with a gap of 4; the last ends at 200, just before the buttons at 205. The
  // first field of the typed point adds WS_GROUP to close the group of the two centre buttons, and
  // OK does the same for the four axis buttons. The label of the turn is 16 high, which gives it
  // room for a second line.
  return {"Transform Points",
          "MS Sans Serif",
          8,
          262,
          146,
          kDialogStyle,
          {
              {ControlKind::LText, static_cast<int>(IDC_TRANSFORM_NAME), "Points", 7, 7, 150, 8, kLabel},
              {ControlKind::LText, -1, "Move by X, Y, Z:", 7, 24, 62, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_DX), "", 72, 22, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_DY), "", 116, 22, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_DZ), "", 160, 22, 40, 13, kField},
              {ControlKind::LText, -1, "Scale by X, Y, Z:", 7, 42, 62, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_SX), "", 72, 40, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_SY), "", 116, 40, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_SZ), "", 160, 40, 40, 13, kField},
              {ControlKind::RadioButton, static_cast<int>(IDC_TRANSFORM_CENTROID), "About the &centroid", 72, 57,
               90, 10, kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_TRANSFORM_TYPED), "About the &point:", 72, 71, 90, 10,
               kRadio},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_PX), "", 72, 85, 40, 13, kField | WS_GROUP},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_PY), "", 116, 85, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_PZ), "", 160, 85, 40, 13, kField},
              {ControlKind::LText, -1, "Rotate by (degrees):", 7, 107, 62, 16, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_TRANSFORM_ANGLE), "", 72, 105, 40, 13, kField},
              {ControlKind::RadioButton, static_cast<int>(IDC_TRANSFORM_AXIS_X), "&X", 72, 125, 24, 10, kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_TRANSFORM_AXIS_Y), "&Y", 100, 125, 24, 10, kRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_TRANSFORM_AXIS_Z), "&Z", 128, 125, 24, 10, kRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_TRANSFORM_AXIS_N), "the &normal", 156, 125, 50, 10,
               kRadio},
              {ControlKind::DefPushButton, IDOK, "OK", 205, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 205, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

// The two counts of evaluated points. The second field is labelled Z and has the id IDC_EDIT_Z, so
// the code that reads this dialog must ask for X and Z, not X and Y.
DialogTemplate ChangePoints() {
  // ES_NUMBER limits typing to digits, which suits a count. It does not stop a zero, a blank field
  // or a number too large, so those remain for the code that reads the fields.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
  // OK and Cancel stand before the fields in this list, unlike in the other dialogs, so by the
  // Win32 tab order they come before X and Z.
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

// The limits 2 and 64 are only words in the label here. The field itself would accept 1 or 100, so
// a change of the limits must be made both in this text and where the value is checked.
DialogTemplate ZebraStripes() {
  // Digits only, as a number of stripes is whole and not negative.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // Horizontal begins the radio group and Vertical joins it; WS_GROUP on OK, the next control in
  // the list, ends it. The buttons stand 14 units apart, at 28 and 42, in the same column as the
  // field at 72.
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

// Edit > Patch Properties: the numbers in a read-only text.
DialogTemplate PatchProperties() {
  // The same style as the text in Keys: read-only but selectable, scrolled when it is longer than
  // the box, and reached with Tab.
  constexpr UINT kText = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY;
  // The text is addressed by IDC_PROPERTIES_TEXT and is filled by the dialog's code, not here. The
  // layout leaves margins of 7: 7 + 286 + 7 = 300 across and 7 + 95 + 7 + 14 + 7 = 130 down.
  return {"Patch Properties",
          "MS Sans Serif",
          8,
          300,
          130,
          kDialogStyle,
          {
              {ControlKind::Edit, static_cast<int>(IDC_PROPERTIES_TEXT), "", 7, 7, 286, 95, kText},
              {ControlKind::DefPushButton, IDOK, "OK", 243, 109, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

// View > Isocurve Count...: the isocurves' spans each way.
DialogTemplate IsocurveCount() {
  // Digits only, so a sign or a fraction cannot be typed, but 0 and 33 can: the range in the label
  // is not enforced by the style.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
  // One field, so the height is set by the buttons: Cancel starts at 24 and is 14 high, and 7
  // below it makes 45.
  return {"Isocurve Count",
          "MS Sans Serif",
          8,
          186,
          45,
          kDialogStyle,
          {
              {ControlKind::LText, -1, "Spans (1 to 32):", 7, 9, 62, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
              {ControlKind::Edit, static_cast<int>(IDC_ISOCURVE_COUNT), "", 72, 7, 40, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 129, 7, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 129, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

// View > Light and Bands...: the light's direction, the isophotes' bands (by
// count or by angle step) and the highlight tubes.
DialogTemplate LightAndBands() {
  // Shared by direction, step and counts alike. A direction may be negative and an angle step may
  // have a fraction, so ES_NUMBER is left out; as a result the fields for bands and tubes are not
  // held to digits either.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // Begins each of the three separate choices in this dialog: where the light is, how the bands
  // are set, and whether bands or lines are drawn. Without a new group for each, one choice would
  // clear another.
  constexpr UINT kFirstRadio = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  // The second button of each pair. It has no WS_GROUP and must come straight after the first, so
  // that choosing one clears the other.
  constexpr UINT kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  // The list order differs from the order on the screen for the isophotes: both radio buttons come
  // first and then both fields, although each field stands beside its own button, at 58 and 74
  // against 60 and 76. This keeps the pair together in one group, which WS_GROUP on the bands
  // field then closes. The X field of the light closes the first pair in the same way, and the
  // highlight label the third.
  return {"Light and Bands",
          "MS Sans Serif",
          8,
          250,
          170,
          kDialogStyle,
          {
              {ControlKind::LText, -1, "Light:", 7, 9, 60, 8, kLabel},
              {ControlKind::RadioButton, static_cast<int>(IDC_LIGHT_AT_CAMERA), "At the &camera", 72, 8, 80, 10,
               kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_LIGHT_GIVEN), "&Toward X, Y, Z:", 72, 22, 80, 10, kRadio},
              {ControlKind::Edit, static_cast<int>(IDC_LIGHT_X), "", 72, 36, 40, 13, kField | WS_GROUP},
              {ControlKind::Edit, static_cast<int>(IDC_LIGHT_Y), "", 116, 36, 40, 13, kField},
              {ControlKind::Edit, static_cast<int>(IDC_LIGHT_Z), "", 160, 36, 40, 13, kField},
              {ControlKind::LText, -1, "Isophotes:", 7, 60, 62, 8, kLabel},
              {ControlKind::RadioButton, static_cast<int>(IDC_ISOPHOTE_BY_COUNT), "Ba&nds (2 to 64):", 72, 60, 80, 10,
               kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_ISOPHOTE_BY_STEP), "&Angle step (degrees):", 72, 76, 80,
               10, kRadio},
              {ControlKind::Edit, static_cast<int>(IDC_ISOPHOTE_BANDS), "", 156, 58, 40, 13, kField | WS_GROUP},
              {ControlKind::Edit, static_cast<int>(IDC_ISOPHOTE_STEP), "", 156, 74, 40, 13, kField},
              {ControlKind::LText, -1, "Drawn as:", 7, 93, 62, 8, kLabel},
              {ControlKind::RadioButton, static_cast<int>(IDC_ISOPHOTE_AS_BANDS), "&Bands", 72, 92, 40, 10,
               kFirstRadio},
              {ControlKind::RadioButton, static_cast<int>(IDC_ISOPHOTE_AS_LINES), "&Lines", 116, 92, 40, 10, kRadio},
              {ControlKind::LText, -1, "Highlight tubes (2 to 64):", 7, 112, 62, 16, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_HIGHLIGHT_TUBES), "", 72, 110, 40, 13, kField | WS_GROUP},
              {ControlKind::LText, -1, "Spacing:", 7, 132, 62, 8, kLabel},
              {ControlKind::Edit, static_cast<int>(IDC_HIGHLIGHT_SPACING), "", 72, 130, 40, 13, kField},
              {ControlKind::DefPushButton, IDOK, "OK", 193, 130, 50, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP},
              {ControlKind::PushButton, IDCANCEL, "Cancel", 193, 148, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
          }};
}

// The pull direction is typed or taken from the view, and the minimum draft is an angle in
// degrees. The 0 to 45 in the label is not enforced by the template.
DialogTemplate Draft() {
  // Takes a sign and a decimal point, both needed for a direction such as 0, -0.5, 1; the minimum
  // draft uses the same style.
  constexpr UINT kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr UINT kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
  // The two pull buttons form one group, which WS_GROUP on the X field ends. That field row stands
  // below both buttons, though it belongs to the first, Along X, Y, Z. The label of the minimum
  // draft is 16 high because its text needs more than the 62 units of one line.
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

// Makes a view and copies nothing. The icons' arrays last as long as the program, so the spans
// kept in the table stay valid; a pointer to a shorter-lived buffer would not do here.
std::span<const unsigned char> Bytes(const unsigned char* data, std::size_t size) {
  return {data, size};
}

}  // namespace

// The table is a local static: it is built on the first call, once even if threads race to it, and
// the reference stays valid until the program ends. Because it is built on demand, a caller does
// not depend on the order in which the files' global objects are made.
const ResourceTable& VeskelResources() {
  // The main menu, accelerators, document string and icon share the id IDR_MAINFRAME, as is usual
  // for a frame window in MFC. A new dialog needs its IDD id paired with its template here, or it
  // cannot be found by that id. The designated members must keep the order in which ResourceTable
  // declares them. In each icon row the number, the array and the byte count must belong to the
  // same image, as nothing here checks that they do.
  static const ResourceTable table{
      .menus = {{IDR_MAINFRAME, MainMenu()}},
      .accelerators = {{IDR_MAINFRAME, MainAccelerators()}},
      .strings = Strings(),
      .dialogs = {{IDD_ABOUTBOX, AboutBox()},
                  {IDD_KEYS, Keys()},
                  {IDD_CHANGE_POINTS, ChangePoints()},
                  {IDD_POINT_COORDINATES, PointCoordinates()},
                  {IDD_ZEBRA_STRIPES, ZebraStripes()},
                  {IDD_PATCH_PROPERTIES, PatchProperties()},
                  {IDD_ISOCURVE_COUNT, IsocurveCount()},
                  {IDD_CURVATURE_RANGE, CurvatureRangeDialog()},
                  {IDD_STEPS, Steps()},
                  {IDD_TRANSFORM, Transform()},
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
