// Built into the test binaries of ThreadSanitizer builds only.
//
// QProcess starts its children through clone() with CLONE_VM | CLONE_VFORK: until it calls exec,
// the child runs in the parent's memory, on a copy of the calling thread's registers, and so on
// that thread's ThreadSanitizer state, without ThreadSanitizer knowing that a process was made.
// What the child does there spoils the parent's record of its own locks: afterwards a value
// that the user-interface thread and a worker only touch under one std::mutex is reported as a
// data race. Every test that starts a server would then report the download window's display
// hand-off. This clone() turns such a start into a fork() that ThreadSanitizer sees (its child
// stops checking until exec), and passes every other clone() through unchanged.
#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>

extern "C" int clone(int (*child)(void*), void* stack, int flags, void* argument, ...) {
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);

    constexpr int kProcessSpawn = CLONE_VM | CLONE_VFORK;
    if ((flags & kProcessSpawn) == kProcessSpawn && !(flags & CLONE_THREAD)) {
        const pid_t pid = fork();
        if (pid == 0) _exit(child(argument));
        // The caller asked for a pidfd in the parent's tid slot.
        if (pid > 0 && (flags & CLONE_PIDFD) && parentTid)
            *reinterpret_cast<int*>(parentTid) = int(syscall(SYS_pidfd_open, pid, 0));
        return pid;
    }
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const Clone next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    return next(child, stack, flags, argument, parentTid, tls, childTid);
}
