/*
 * Cuts the items into equal contiguous shares, gives each share after the first a thread, works
 * the first one on the calling thread and joins the threads before returning.
 */
#include "queue/ParallelShares.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace ParallelShares {

void run(size_t count, size_t perThread, const std::function<void(size_t, size_t)>& work) {
    if (count == 0) return;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t shares = std::clamp<size_t>(count / std::max<size_t>(1, perThread), 1, cores);
    // Rounded up so that no item is left over: 10 items, 3 per thread and 4 cores give 3 shares of
    // 4, 4 and 2.
    const size_t share = (count + shares - 1) / shares;
    std::vector<std::thread> workers;
    workers.reserve(shares);
    std::vector<size_t> here = {0};
    for (size_t part = 1; part < shares; ++part) {
        const size_t begin = part * share;
        const size_t end = std::min(count, begin + share);
        // Rounding up can use up the items early: 5 items in 4 shares of 2 end with the third, and
        // the fourth would begin at 6.
        if (begin >= end) break;
        try {
            workers.emplace_back(work, begin, end);
        } catch (const std::system_error&) {
            here.push_back(part);
        }
    }
    for (size_t part : here) work(part * share, std::min(count, (part + 1) * share));
    for (std::thread& worker : workers) worker.join();
}

}  // namespace ParallelShares
