// The command ids of the menus and accelerators. The numbers are those of the classic
// single-document framework this viewer's menus follow, so that documentation and logs that name a
// command by its number still match.
#pragma once

// The take commands of the File menu are the document's (its take catalogue).
#include "document/take_catalog.h"

namespace kinovo {

inline constexpr int ID_VIEW_PLAYERBAR = 32779;
inline constexpr int ID_VIEW_MARKER = 32789;
inline constexpr int ID_VIEW_SKELETON = 32790;
inline constexpr int ID_VIEW_SKIN = 32791;
// Our own commands, numbered after the classic ones.
inline constexpr int ID_VIEW_ALL_MARKERS = 33000;
inline constexpr int ID_VIEW_MARKER_LABELS = 33001;
inline constexpr int ID_VIEW_FRAME_RATE = 33002;
inline constexpr int ID_VIEW_FRAME_SUBJECT = 33003;
inline constexpr int ID_VIEW_FRAME_ON_LOAD = 33004;
inline constexpr int ID_VIEW_FOLLOW = 33005;
inline constexpr int ID_VIEW_FLOOR = 33006;
inline constexpr int ID_VIEW_SHARP = 33007;
inline constexpr int ID_VIEW_TAKE_NUMBERS = 33008;
inline constexpr int ID_VIEW_FORCE_PLATES = 33030;
inline constexpr int ID_VIEW_FORCE_SCALE = 33031;
inline constexpr int ID_VIEW_LANGUAGE_SYSTEM = 33010;
inline constexpr int ID_VIEW_LANGUAGE_ENGLISH = 33011;
inline constexpr int ID_VIEW_LANGUAGE_JAPANESE = 33012;
inline constexpr int ID_HELP_KEYS = 33020;
inline constexpr int ID_VIEW_MODEL_POINTS = 33040;
inline constexpr int ID_VIEW_PRESETS_AROUND_SUBJECT = 33041;
inline constexpr int ID_VIEW_FLOOR_AT_FEET = 33042;
inline constexpr int ID_VIEW_DRAG_WITHOUT_SHIFT = 33043;
inline constexpr int ID_FILE_EXPORT_GLTF = 33044;

inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Window ids of the bars.
inline constexpr int AFX_IDW_STATUS_BAR = 59393;
inline constexpr int AFX_IDW_TOOLBAR = 59392;

// Resource and dialog ids.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_PLAYERBAR = 103;

// Controls of the player bar.
inline constexpr int IDC_PLAY = 1000;
inline constexpr int IDC_STOP = 1001;
inline constexpr int IDC_FRAME_SLIDER = 1002;
inline constexpr int IDC_FRAME_EDIT = 1003;
inline constexpr int IDC_STEP_EDIT = 1004;
inline constexpr int IDC_FRAME_SPIN = 1005;
inline constexpr int IDC_STEP_SPIN = 1006;

}  // namespace kinovo
