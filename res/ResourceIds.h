#pragma once

// Numbers that name a timer of the program or its period, kept in one place so that the code
// that starts a timer and the code that tells timers apart agree.
namespace Res {

// The queue view's check of the scheduled rows, armed while a row is scheduled.
inline constexpr int ID_TIMER_SCHEDULE = 1;

// The download window's elapsed-time timer.
inline constexpr int ID_TIMER_ELAPSED = 1;

}  // namespace Res
