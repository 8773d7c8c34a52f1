#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// While it lives, the calling thread's file accesses are checked as those of an unprivileged
// user, so permission tests mean the same when the suite runs as root (changing the file
// system user away from 0 drops the capabilities that override file rights). Without root it
// changes nothing: the tests' own user is unprivileged already.
class FileAccessAsOtherUser {
public:
    static constexpr uid_t kNobody = 65534;

    FileAccessAsOtherUser() : m_wasRoot(::geteuid() == 0) {
        if (m_wasRoot) ::setfsuid(kNobody);
    }
    ~FileAccessAsOtherUser() {
        if (m_wasRoot) ::setfsuid(0);
    }
    FileAccessAsOtherUser(const FileAccessAsOtherUser&) = delete;
    FileAccessAsOtherUser& operator=(const FileAccessAsOtherUser&) = delete;

private:
    bool m_wasRoot;
};
