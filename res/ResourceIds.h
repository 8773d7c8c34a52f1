#pragma once

// Resource numbers of the program, kept under their historical values so that every part
// names the same picture, sound or template.
namespace Res {

inline constexpr int IDR_MAINFRAME = 1;
inline constexpr int IDD_QUEUE_FORM = 101;
inline constexpr int IDC_QUEUE_LIST = 1000;

// The eight type images of the queue, in the order of their image index.
inline constexpr int kTypeIconIds[8] = {32529, 135, 32540, 128, 13, 801, 12, 32547};
inline constexpr int IDI_COMMENT = 32547;

inline constexpr int ID_TIMER_SCHEDULE = 1;

// The download window and its elapsed-time timer.
inline constexpr int IDD_DOWNLOAD = 131;
inline constexpr int IDI_DOWNLOAD = 101;
inline constexpr int ID_TIMER_ELAPSED = 1;

// Status-bar panes of the main window and the timer that refreshes them.
inline constexpr int ID_INDICATOR_DATE = 106;
inline constexpr int ID_INDICATOR_TIME = 107;
inline constexpr int ID_INDICATOR_COUNT = 108;
inline constexpr int ID_INDICATOR_SELECTED = 109;
inline constexpr int ID_TIMER_STATUS = 4096;
inline constexpr int kStatusRefreshMs = 10000;

// Templates of the options sheet's pages.
inline constexpr int IDD_DOWNLOADS_PAGE = 102;
inline constexpr int IDD_CONNECTION_PAGE = 196;
inline constexpr int IDD_PREFERENCES_PAGE = 197;

}  // namespace Res
