#pragma once

#include <cstddef>
#include <functional>

// Work over many independent items split into contiguous shares, one per thread.
namespace ParallelShares {

// Calls `work(begin, end)` once per share of the items 0..count-1, each share on a thread of
// its own, when there are at least `perThread` items per thread (at most one thread per core);
// fewer items are worked on the calling thread in one share. A share whose thread cannot be
// started is worked on the calling thread. Returns when every share is done.
void run(size_t count, size_t perThread, const std::function<void(size_t, size_t)>& work);

}  // namespace ParallelShares
