/*
 * Writes lines through the queue view's WriteLogLine and reads the log file back, to check that
 * each download yields one whole line or a message, never a fragment. Settings, view and a
 * scripted message box live in one fixture, and logTo picks the file before a line is written.
 * Some tests write from worker threads while the main thread keeps handling events, because the
 * message boxes have to open on the view's thread. Others make the file unusable or limit its size
 * to see what a failure leaves behind.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "res/IntakeStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

// Records on which thread each message box was asked for, and can act while it is open.
class ThreadAwareAnswerer : public ScriptedAnswerer {
public:
    std::vector<QThread*> threads;
    std::function<void()> whileOpen;

    int messageBox(QWidget* owner, const QString& text, const QString& caption,
                   int style) override {
        threads.push_back(QThread::currentThread());
        // The callback runs before the scripted answer is returned, which is the time when a real
        // box would be open and its caller waiting.
        if (whileOpen) whileOpen();
        return ScriptedAnswerer::messageBox(owner, text, caption, style);
    }
};

// Runs `work` on a worker thread while this thread carries out what the worker asks of it.
void runOnWorker(const std::function<void()>& work) {
    // The flag is atomic because the worker sets it while this thread polls it. Simply joining
    // could hang: a worker that waits for its message box needs this thread to process events
    // first.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}

// Builds the expected line from the same separator and line break that the program uses.
QString line(const char* first, const char* second) {
    return QString::fromUtf8(first) + Strings::szLogSeparator + QString::fromUtf8(second) +
           Strings::szLineBreak;
}

}  // namespace

class DownloadLogTest : public ::testing::Test {
protected:
    DownloadLogTest() : view(settings) {}

    void logTo(const QString& path, bool on = true) {
        settings.update([&](AppSettings& s) {
            s.m_bLogToFile = on ? 1 : 0;
            s.m_strLogFile = path;
        });
    }
    // An unreadable file gives an empty string, just as an empty one does, so tests that care
    // about existence ask QFile::exists.
    QString contents(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The view is built from settings, so settings must stay declared before it.
    QTemporaryDir dir;
    AppSettingsStore settings;
    CQueueView view;
    ThreadAwareAnswerer answerer;
};

TEST_F(DownloadLogTest, CreatesTheFileAndAppendsWholeLinesAtItsEnd) {
    const QString path = dir.filePath(QStringLiteral("done.log"));
    logTo(path);
    view.WriteLogLine(QStringLiteral("http://h/a"), QStringLiteral("first"));
    EXPECT_EQ(contents(path), line("http://h/a", "first"));

    view.WriteLogLine(QStringLiteral("http://h/caf\u00e9"), QString());
    EXPECT_EQ(contents(path), line("http://h/a", "first") + line("http://h/caf\u00e9", ""));
    EXPECT_TRUE(answerer.messages.empty());
}

// An address or comment from outside could otherwise forge a line of its own.
TEST_F(DownloadLogTest, LineBreaksAndControlCharactersNeverMakeALineOfTheirOwn) {
    const QString path = dir.filePath(QStringLiteral("one.log"));
    logTo(path);
    // Each unwanted character becomes one space. "\r" and U+2028 stand side by side and give two,
    // and the null character before the x gives one, so the whole comment stays on its line.
    view.WriteLogLine(QStringLiteral("http://h/a"),
                      QStringLiteral("note\nhttp://forged/\tdone\r\u2028end") + QChar(0) + u'x');
    EXPECT_EQ(contents(path), line("http://h/a", "note http://forged/ done  end x"));
}

TEST_F(DownloadLogTest, WritesNothingWhileLoggingIsOff) {
    const QString path = dir.filePath(QStringLiteral("off.log"));
    logTo(path, false);
    view.WriteLogLine(QStringLiteral("http://h/a"), QString());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(DownloadLogTest, LinesFromManyThreadsStayWhole) {
    const QString path = dir.filePath(QStringLiteral("busy.log"));
    logTo(path);
    // Eight threads with 50 lines each make 400 lines. Each thread fills its comments with its own
    // letter, so a line pieced together from two threads can be recognised.
    constexpr int kThreads = 8;
    constexpr int kLines = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i)
                view.WriteLogLine(QStringLiteral("http://h/%1/%2").arg(t).arg(i),
                                  QString(200, QChar(u'a' + t)));
        });
    for (auto& worker : workers) worker.join();

    // The file ends in a line break, which would otherwise add an empty last part to the list.
    const QStringList lines = contents(path).split(Strings::szLineBreak, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kThreads * kLines);
    QSet<QString> seen;
    for (const QString& l : lines) {
        const QStringList parts = l.split(Strings::szLogSeparator);
        ASSERT_EQ(parts.size(), 2) << qPrintable(l);
        const int t = parts[0].section(u'/', 3, 3).toInt();
        EXPECT_EQ(parts[1], QString(200, QChar(u'a' + t))) << qPrintable(l);
        seen.insert(parts[0]);
    }
    // The addresses are all different, so a set of 400 means that no line was lost or written
    // twice.
    EXPECT_EQ(seen.size(), kThreads * kLines);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(DownloadLogTest, AnUnusablePathShowsTheMessageOncePerLineOnTheUiThread) {
    // Three ways a path can be unusable: it is empty, its folder does not exist, or it names a
    // folder.
    for (const QString& path :
         {QString(), dir.filePath(QStringLiteral("missing/dir.log")), dir.path()}) {
        answerer.messages.clear();
        answerer.threads.clear();
        logTo(path);
        runOnWorker([&] {
            view.WriteLogLine(QStringLiteral("http://h/a"), QString());
            view.WriteLogLine(QStringLiteral("http://h/b"), QString());
        });
        ASSERT_EQ(answerer.messages.size(), 2u) << qPrintable(path);
        EXPECT_EQ(answerer.messages[0].text, Strings::szCannotOpenPrefix + path);
        // Both boxes must have been requested on the view's thread, although the lines were
        // written by a worker.
        EXPECT_EQ(answerer.threads, (std::vector<QThread*>(2, view.thread())));
    }
}

TEST_F(DownloadLogTest, OtherRunsLogWhileAFailureMessageIsOpen) {
    const QString good = dir.filePath(QStringLiteral("good.log"));
    logTo(dir.filePath(QStringLiteral("missing/x.log")));
    // While the worker waits for the message, the lock must be free for the next line.
    answerer.whileOpen = [&] {
        answerer.whileOpen = nullptr;
        logTo(good);
        // This call runs on the main thread while the worker still waits for its message. Were the
        // log's lock held during that wait, neither thread could go on.
        view.WriteLogLine(QStringLiteral("http://h/next"), QString());
    };
    runOnWorker([&] { view.WriteLogLine(QStringLiteral("http://h/lost"), QString()); });
    EXPECT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(contents(good), line("http://h/next", ""));
}

TEST_F(DownloadLogTest, ALineThatDoesNotFitIsReportedAndLeavesNoPiece) {
    const QString path = dir.filePath(QStringLiteral("full.log"));
    logTo(path);
    view.WriteLogLine(QStringLiteral("http://h/a"), QString());
    const QString before = contents(path);
    {
        // The limit leaves room for 20 more bytes, while the address alone has 109 characters, so
        // the write breaks off partway. The block ends the limit before the later line is written.
        FileSizeLimit limit(before.size() + 20);
        view.WriteLogLine(QStringLiteral("http://h/") + QString(100, u'x'), QString());
    }
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_TRUE(
        answerer.messages[0].text.startsWith(Strings::szLogWriteError.arg(path, QString())));
    // The piece that did fit has to be removed again, or the next line would be appended to a
    // fragment.
    EXPECT_EQ(contents(path), before);
    view.WriteLogLine(QStringLiteral("http://h/b"), QString());
    EXPECT_EQ(contents(path), before + line("http://h/b", ""));
}
