/*
 * Checks that one process at a time keeps the state folder, and how that folder is found and made.
 * The lock tests take the lock in this process, look at it from inside, then let a child process
 * compete for it or inspect what it inherited. The folder tests race threads to create a nested
 * path and work out the home folder with the environment variables removed. Lock and environment
 * belong to the whole process, so each change has to be undone before the next test.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "app/StateFolder.h"
#include "app/StateLock.h"
#include "platform/HomeFolder.h"
#include "platform/OwnerOnlyFolder.h"

namespace {

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    // An empty value and an unset variable both read back as an empty array, so the separate flag
    // decides between setting and unsetting.
    ~SavedVariable() {
        if (m_had)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_value;
};

// Another process holding the lock file, as a second Ferry would, until it is stopped.
class OtherHolder {
public:
    explicit OtherHolder(const QString& lockFile) {
        m_process.start(QStringLiteral("flock"),
                        {QStringLiteral("-n"), lockFile, QStringLiteral("-c"),
                         QStringLiteral("echo held; exec sleep 60")});
        // The shell echoes the word only once flock has the lock. With -n a busy lock ends flock
        // without that output, and a missing flock program never starts, so either case leaves
        // this false.
        m_started = m_process.waitForReadyRead(10000) && m_process.readLine() == "held\n";
    }
    ~OtherHolder() {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool started() const { return m_started; }

private:
    QProcess m_process;
    bool m_started = false;
};

}  // namespace

TEST(StateLock, OneProcessKeepsTheStateAndAnotherWritesNothingThere) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("state/ferry"));
    QString reason;
    ASSERT_EQ(StateLock::take(folder, &reason), StateLock::Result::Held) << qPrintable(reason);
    EXPECT_EQ(StateLock::take(folder), StateLock::Result::Held) << "taken again by its holder";
    EXPECT_EQ(StateLock::holder(folder).pid, qint64(::getpid()));
    EXPECT_TRUE(StateFolder::ensure(folder, &reason));
    // The lock has to be free here, or the non-blocking flock below would give up at once and the
    // test would be skipped.
    StateLock::release();

    OtherHolder other(StateLock::lockFile(folder));
    if (!other.started()) GTEST_SKIP() << "flock(1) is not available";
    EXPECT_EQ(StateLock::take(folder), StateLock::Result::HeldElsewhere);
    EXPECT_TRUE(StateLock::refusesWrites(folder));
    EXPECT_FALSE(StateFolder::ensure(folder, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(StateLock::refusesWrites(dir.filePath(QStringLiteral("elsewhere"))));
}

TEST(StateLock, TheLockFileIsNotHandedToProgramsFerryStarts) {
    QTemporaryDir dir;
    ASSERT_EQ(StateLock::take(dir.path()), StateLock::Result::Held);
    // A program started by Ferry (a file manager, say) must not keep the lock after Ferry ends.
    QProcess child;
    // The shell's own descriptors are listed with their link targets, so an inherited lock
    // descriptor would show up as the lock file's path.
    child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ls -l /proc/$$/fd")});
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_FALSE(
        child.readAllStandardOutput().contains(QFile::encodeName(StateLock::lockFile(dir.path()))));
    StateLock::release();
}

TEST(StateFolder, ManyStartsMakingTheFolderAtOnceAllSucceed) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b/c/ferry"));
    std::atomic<int> failed{0};
    std::vector<std::thread> starts;
    for (int i = 0; i < 16; ++i)
        starts.emplace_back([&] {
            int error = 0;
            // Threads only count failures; the total is checked after all have been joined.
            if (!OwnerOnlyFolder::make(folder, &error)) ++failed;
        });
    for (std::thread& start : starts) start.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(StateFolder, WithoutHomeTheHomeComesFromThePasswordDatabaseNeverTheRoot) {
    const SavedVariable home("HOME");
    const SavedVariable state("XDG_STATE_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_STATE_HOME");
    const struct passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    const QString listed = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    // For an account listed with the root as its home, the paths must be empty and making the
    // folder must fail.
    if (listed == QStringLiteral("/")) {
        EXPECT_TRUE(HomeFolder::path().isEmpty());
        EXPECT_TRUE(StateFolder::path().isEmpty());
        QString reason;
        EXPECT_FALSE(StateFolder::ensure(StateFolder::path(), &reason));
        return;
    }
    EXPECT_EQ(HomeFolder::path(), listed);
    EXPECT_EQ(StateFolder::path(), listed + QStringLiteral("/.local/state/ferry"));
    qputenv("HOME", "");
    EXPECT_EQ(HomeFolder::path(), listed) << "an empty HOME counts as none";
    // HOME is still empty here, so the next check passes only if this call writes the listed home
    // into the environment.
    HomeFolder::settle();
    EXPECT_EQ(qEnvironmentVariable("HOME"), listed);
}
