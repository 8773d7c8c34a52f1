#pragma once

// Numbers that name a timer of the program or its period, kept in one place so that the code
// that starts a timer and the code that tells timers apart agree.
namespace Res {

// The queue view's once-a-second check of the scheduled rows.
inline constexpr int ID_TIMER_SCHEDULE = 1;

// The download window's elapsed-time timer.
inline constexpr int ID_TIMER_ELAPSED = 1;

// How often the main window's status-bar panes are refreshed without a change.
inline constexpr int kStatusRefreshMs = 10000;

}  // namespace Res
