#pragma once
// Resource ids that the editor's view and dialog refer to. The application's
// resource table supplies the resources themselves.

inline constexpr unsigned IDD_CHANGE_POINTS = 130;
inline constexpr unsigned IDC_EDIT_X = 1000;
inline constexpr unsigned IDC_EDIT_Z = 1001;
inline constexpr unsigned ID_VIEW_CHANGEPOINTS = 32771;
inline constexpr unsigned ID_FILE_EXPORT = 32772;
