#pragma once
// Resource ids that the editor's view and dialog refer to. The application's
// resource table supplies the resources themselves.

inline constexpr unsigned IDD_CHANGE_POINTS = 130;
inline constexpr unsigned IDD_POINT_COORDINATES = 131;
inline constexpr unsigned IDC_EDIT_X = 1000;
inline constexpr unsigned IDC_EDIT_Z = 1001;
inline constexpr unsigned IDC_POINT_X = 1002;
inline constexpr unsigned IDC_POINT_Y = 1003;
inline constexpr unsigned IDC_POINT_Z = 1004;
inline constexpr unsigned IDC_POINT_NAME = 1005;
inline constexpr unsigned ID_VIEW_CHANGEPOINTS = 32771;
inline constexpr unsigned ID_FILE_EXPORT = 32772;
inline constexpr unsigned ID_EDIT_POINT_COORDINATES = 32773;
// The status-bar pane with the selected point's index and coordinates.
inline constexpr unsigned ID_INDICATOR_POINT = 32774;
inline constexpr unsigned ID_VIEW_RESET = 32775;
// View > Frame the Patch, and View > Point Handles (a check item).
inline constexpr unsigned ID_VIEW_FRAME = 32776;
inline constexpr unsigned ID_VIEW_HANDLES = 32777;
// View > the surface's view modes, in the order of SurfaceView, and the
// zebra stripes' dialog.
inline constexpr unsigned ID_VIEW_WIREFRAME = 32800;
inline constexpr unsigned ID_VIEW_SHADED = 32801;
inline constexpr unsigned ID_VIEW_GAUSSIAN = 32802;
inline constexpr unsigned ID_VIEW_MEAN = 32803;
inline constexpr unsigned ID_VIEW_ZEBRA = 32804;
inline constexpr unsigned ID_VIEW_ZEBRA_STRIPES = 32805;
inline constexpr unsigned IDD_ZEBRA_STRIPES = 140;
inline constexpr unsigned IDC_ZEBRA_STRIPES = 1010;
inline constexpr unsigned IDC_ZEBRA_HORIZONTAL = 1011;
inline constexpr unsigned IDC_ZEBRA_VERTICAL = 1012;
// View > Isophotes, Highlight Lines and Draft Angle (more of the surface's
// view modes, in the order of SurfaceView), View > Light and Bands and
// View > Draft, with their dialogs.
inline constexpr unsigned ID_VIEW_ISOPHOTE = 32820;
inline constexpr unsigned ID_VIEW_HIGHLIGHT = 32821;
inline constexpr unsigned ID_VIEW_DRAFT_ANGLE = 32822;
inline constexpr unsigned ID_VIEW_LIGHT = 32823;
inline constexpr unsigned ID_VIEW_DRAFT = 32824;
inline constexpr unsigned IDD_LIGHT = 145;
inline constexpr unsigned IDD_DRAFT = 146;
inline constexpr unsigned IDC_LIGHT_AT_CAMERA = 1040;
inline constexpr unsigned IDC_LIGHT_GIVEN = 1041;
inline constexpr unsigned IDC_LIGHT_X = 1042;
inline constexpr unsigned IDC_LIGHT_Y = 1043;
inline constexpr unsigned IDC_LIGHT_Z = 1044;
inline constexpr unsigned IDC_ISOPHOTE_BANDS = 1045;
inline constexpr unsigned IDC_ISOPHOTE_AS_BANDS = 1046;
inline constexpr unsigned IDC_ISOPHOTE_AS_LINES = 1047;
inline constexpr unsigned IDC_HIGHLIGHT_TUBES = 1048;
inline constexpr unsigned IDC_HIGHLIGHT_SPACING = 1049;
inline constexpr unsigned IDC_PULL_GIVEN = 1050;
inline constexpr unsigned IDC_PULL_FROM_VIEW = 1051;
inline constexpr unsigned IDC_PULL_X = 1052;
inline constexpr unsigned IDC_PULL_Y = 1053;
inline constexpr unsigned IDC_PULL_Z = 1054;
inline constexpr unsigned IDC_DRAFT_MINIMUM = 1055;
