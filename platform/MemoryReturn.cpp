/*
 * Limits glibc's malloc arenas and releases their free pages; without glibc, does nothing.
 */
#include "platform/MemoryReturn.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void MemoryReturn::limitArenas() {
#ifdef __GLIBC__
    constexpr int kArenas = 2;
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

void MemoryReturn::trim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
