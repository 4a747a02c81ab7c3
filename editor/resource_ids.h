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
// Edit > Patch Properties and its dialog.
inline constexpr unsigned ID_EDIT_PATCH_PROPERTIES = 32870;
inline constexpr unsigned IDD_PATCH_PROPERTIES = 170;
inline constexpr unsigned IDC_PROPERTIES_TEXT = 1040;
// View > Control Net on Surface and View > Isocurves (check items), and the
// isocurves' count dialog.
inline constexpr unsigned ID_VIEW_NET_ON_SURFACE = 32820;
inline constexpr unsigned ID_VIEW_ISOCURVES = 32821;
inline constexpr unsigned ID_VIEW_ISOCURVE_COUNT = 32822;
inline constexpr unsigned IDD_ISOCURVE_COUNT = 145;
inline constexpr unsigned IDC_ISOCURVE_COUNT = 1030;
// The curvature maps: View > Maximum Curvature, Minimum Curvature and
// Smallest Radius (in the order of SurfaceView after the zebra), Curvature
// Range, and the two colour maps of View > Colour Map; the range's dialog.
inline constexpr unsigned ID_VIEW_KMAX = 32840;
inline constexpr unsigned ID_VIEW_KMIN = 32841;
inline constexpr unsigned ID_VIEW_RADIUS = 32842;
inline constexpr unsigned ID_VIEW_CURVATURE_RANGE = 32843;
inline constexpr unsigned ID_VIEW_COLOURS_DEFAULT = 32844;
inline constexpr unsigned ID_VIEW_COLOURS_ACCESSIBLE = 32845;
inline constexpr unsigned IDD_CURVATURE_RANGE = 150;
inline constexpr unsigned IDC_RANGE_AUTO = 1020;
inline constexpr unsigned IDC_RANGE_TYPED = 1021;
inline constexpr unsigned IDC_RANGE_HOLD = 1022;
inline constexpr unsigned IDC_RANGE_A = 1023;
inline constexpr unsigned IDC_RANGE_B = 1024;
inline constexpr unsigned IDC_RANGE_BELOW = 1025;
// Edit > Select, Edit > Move Along and Edit > Symmetry, each a range in the
// order of its submenu; Edit > Transform Points and Edit > Steps, with
// their dialogs' controls.
inline constexpr unsigned ID_EDIT_SELECT_ALL = 32850;
inline constexpr unsigned ID_EDIT_SELECT_ROW = 32851;
inline constexpr unsigned ID_EDIT_SELECT_COLUMN = 32852;
inline constexpr unsigned ID_EDIT_SELECT_INVERT = 32853;
inline constexpr unsigned ID_EDIT_SELECT_NONE = 32854;
inline constexpr unsigned ID_EDIT_SELECT_NEXT = 32855;
inline constexpr unsigned ID_EDIT_SELECT_PREVIOUS = 32856;
inline constexpr unsigned ID_EDIT_MOVE_WORLD = 32857;
inline constexpr unsigned ID_EDIT_MOVE_VIEW = 32858;
inline constexpr unsigned ID_EDIT_MOVE_SURFACE = 32859;
inline constexpr unsigned ID_EDIT_SYMMETRY_NONE = 32860;
inline constexpr unsigned ID_EDIT_SYMMETRY_U = 32861;
inline constexpr unsigned ID_EDIT_SYMMETRY_V = 32862;
inline constexpr unsigned ID_EDIT_SYMMETRY_BOTH = 32863;
inline constexpr unsigned ID_EDIT_TRANSFORM = 32864;
inline constexpr unsigned ID_EDIT_STEPS = 32865;
inline constexpr unsigned IDD_STEPS = 160;
inline constexpr unsigned IDC_STEPS_KEY = 1050;
inline constexpr unsigned IDC_STEPS_FINE = 1051;
inline constexpr unsigned IDD_TRANSFORM = 161;
inline constexpr unsigned IDC_TRANSFORM_DX = 1060;
inline constexpr unsigned IDC_TRANSFORM_DY = 1061;
inline constexpr unsigned IDC_TRANSFORM_DZ = 1062;
inline constexpr unsigned IDC_TRANSFORM_SX = 1063;
inline constexpr unsigned IDC_TRANSFORM_SY = 1064;
inline constexpr unsigned IDC_TRANSFORM_SZ = 1065;
inline constexpr unsigned IDC_TRANSFORM_CENTROID = 1066;  // radio: about the centroid, or
inline constexpr unsigned IDC_TRANSFORM_TYPED = 1067;     // about the point typed
inline constexpr unsigned IDC_TRANSFORM_PX = 1068;
inline constexpr unsigned IDC_TRANSFORM_PY = 1069;
inline constexpr unsigned IDC_TRANSFORM_PZ = 1070;
inline constexpr unsigned IDC_TRANSFORM_ANGLE = 1071;
inline constexpr unsigned IDC_TRANSFORM_AXIS_X = 1072;  // radios: X, Y, Z, the normal
inline constexpr unsigned IDC_TRANSFORM_AXIS_Y = 1073;
inline constexpr unsigned IDC_TRANSFORM_AXIS_Z = 1074;
inline constexpr unsigned IDC_TRANSFORM_AXIS_N = 1075;
inline constexpr unsigned IDC_TRANSFORM_NAME = 1076;  // how many points the dialog transforms
// View > Isophotes, Highlight Lines and Draft Angle (more of the surface's
// view modes, in the order of SurfaceView), View > Light and Bands and
// View > Draft, with their dialogs.
inline constexpr unsigned ID_VIEW_ISOPHOTE = 32880;
inline constexpr unsigned ID_VIEW_HIGHLIGHT = 32881;
inline constexpr unsigned ID_VIEW_DRAFT_ANGLE = 32882;
inline constexpr unsigned ID_VIEW_LIGHT = 32883;
inline constexpr unsigned ID_VIEW_DRAFT = 32884;
inline constexpr unsigned IDD_LIGHT = 180;
inline constexpr unsigned IDD_DRAFT = 181;
inline constexpr unsigned IDC_LIGHT_AT_CAMERA = 1080;
inline constexpr unsigned IDC_LIGHT_GIVEN = 1081;
inline constexpr unsigned IDC_LIGHT_X = 1082;
inline constexpr unsigned IDC_LIGHT_Y = 1083;
inline constexpr unsigned IDC_LIGHT_Z = 1084;
inline constexpr unsigned IDC_ISOPHOTE_BANDS = 1085;
inline constexpr unsigned IDC_ISOPHOTE_AS_BANDS = 1086;
inline constexpr unsigned IDC_ISOPHOTE_AS_LINES = 1087;
inline constexpr unsigned IDC_HIGHLIGHT_TUBES = 1088;
inline constexpr unsigned IDC_HIGHLIGHT_SPACING = 1089;
inline constexpr unsigned IDC_PULL_GIVEN = 1090;
inline constexpr unsigned IDC_PULL_FROM_VIEW = 1091;
inline constexpr unsigned IDC_PULL_X = 1092;
inline constexpr unsigned IDC_PULL_Y = 1093;
inline constexpr unsigned IDC_PULL_Z = 1094;
inline constexpr unsigned IDC_DRAFT_MINIMUM = 1095;
inline constexpr unsigned IDC_ISOPHOTE_BY_COUNT = 1096;  // radios: the isophotes by their count, or
inline constexpr unsigned IDC_ISOPHOTE_BY_STEP = 1097;   // by their angle step
inline constexpr unsigned IDC_ISOPHOTE_STEP = 1098;
