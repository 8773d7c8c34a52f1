#pragma once

// Gives the heap's free memory back to the system. Each thread that allocates would otherwise
// get an arena of its own from the C library, and a thousand download workers leave a thousand
// arenas of freed but kept pages behind them.
class MemoryReturn {
public:
    // At most two arenas for the whole process; before any thread starts.
    static void limitArenas();
    // Returns the free pages of every arena (after the last download window has gone).
    static void trim();
};
