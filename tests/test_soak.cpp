#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <numeric>
#include <random>

#include "gui/app/CDownloadApp.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/DownloadDlgFactory.h"
#include "res/QueueStrings.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ScriptedAnswerer.h"

using namespace SettingsKeys;

namespace {

constexpr int kUrls = 100;
constexpr int kCancelled = kUrls / 10;
// nginx sends a second's worth at once and then keeps to the rate, so the smaller files arrive at
// once and the larger ones take up to a second.
constexpr int kBytesPerSecond = 32 * 1024;

// Opens the real download windows and remembers which addresses each got.
class TrackingFactory : public DownloadWindowFactory {
public:
    struct Window {
        QPointer<CDownloadDlg> window;
        QStringList urls;
    };
    TrackingFactory() { DownloadWindows::setFactory(this); }
    ~TrackingFactory() override { DownloadWindows::setFactory(nullptr); }

    QWidget* open(CQueueView* view, const QStringList& urls, const QStringList& comments,
                  Focus focus, QString& failure) override {
        QWidget* window = m_real.open(view, urls, comments, focus, failure);
        windows.push_back({qobject_cast<CDownloadDlg*>(window), urls});
        return window;
    }

    std::vector<Window> windows;

private:
    DownloadDlgFactory m_real;
};

MemoryProfile soakProfile(const QString& downloads, const QString& logFile) {
    MemoryProfile profile;
    profile.set(kDownloads, kDownloadDir, downloads);
    profile.set(kDownloads, kLogToFile, QStringLiteral("1"));
    profile.set(kDownloads, kLogFile, logFile);
    profile.set(kDownloads, kPlaySound, QStringLiteral("0"));
    profile.set(kDownloads, kWindowLayout, QStringLiteral("1"));
    profile.set(kConnection, kUseProxy, QStringLiteral("0"));
    profile.set(kConnection, kMaxWindows, QStringLiteral("999"));
    profile.set(kConnection, kRetries, QStringLiteral("0"));
    profile.set(kPreferences, kConfirmDownloadAll, QStringLiteral("0"));
    return profile;
}

// Every line of the log, which must end in a line break.
QStringList logLines(const QString& path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "the log ends in the middle of a line";
    return lines;
}

}  // namespace

// A hundred windows at once, a tenth of them cancelled at random moments, then the main window
// closed while others still run: nothing crashes or hangs, every log line is whole, and every
// address whose run ended before the close is either logged once or back in the queue. Runs
// that the close ends may log their address (at most once) but never also give it back.
TEST(Soak, HundredWindowsCancelledAtRandomThenTheMainWindowClosed) {
    NginxServer nginx(NginxServer::Tls::Off, kBytesPerSecond);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    QStringList urls;
    for (int i = 0; i < kUrls; ++i) {
        const QString name = QStringLiteral("f%1.bin").arg(i, 3, 10, QLatin1Char('0'));
        nginx.addFile(name, QByteArray(int(4 * 1024 + random() % (60 * 1024)), char('a' + i % 26)));
        urls << nginx.url(u'/' + name);
    }
    QTemporaryDir dir;
    const QString downloads = dir.filePath(QStringLiteral("downloads")) + u'/';
    QDir().mkpath(downloads);
    const QString logFile = dir.filePath(QStringLiteral("done.log"));
    MemoryProfile profile = soakProfile(downloads, logFile);
    ScriptedAnswerer answerer;
    TrackingFactory factory;

    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    // The quit question, if windows still run at the close: stop them.
    answerer.answerDialog([](QDialog& dialog) {
        dialog.accept();
        return int(Modal::IdOk);
    });
    CQueueView* view = app.queueView();
    for (int i = 0; i < kUrls; ++i) view->AddRow(urls[i], {}, QStringLiteral("c%1").arg(i));
    view->OnDownload();
    ASSERT_EQ(view->rowCount(), 0);
    // The windows open in slices over the next turns of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return factory.windows.size() == size_t(kUrls); }, 60000));

    QObject scope;  // the timers below end with the test
    std::vector<size_t> order(kUrls);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    int lastCancel = 0;
    for (int k = 0; k < kCancelled; ++k) {
        const int moment = int(random() % 800);
        lastCancel = std::max(lastCancel, moment);
        QTimer::singleShot(moment, &scope, [window = factory.windows[order[k]].window] {
            if (window) window->reject();
        });
    }
    QSet<QString> endedByTheClose;
    QTimer::singleShot(lastCancel + int(random() % 300), &scope, [&] {
        for (const auto& record : factory.windows)
            if (record.window && !record.window->workerEnded())
                for (const QString& url : record.urls) endedByTheClose.insert(url);
        app.mainFrame()->close();
    });
    // A hang ends the loop with a failure instead of stalling the suite; the limit leaves room
    // for the sanitizer builds, which run the hundred windows many times slower.
    bool hung = false;
    QTimer::singleShot(120000, &scope, [&] {
        hung = true;
        QCoreApplication::quit();
    });
    QApplication::exec();  // the closed main window ends the loop, as in the program
    ASSERT_FALSE(hung);
    EXPECT_EQ(CDownloadDlg::liveCount(), 0);

    QMap<QString, int> logged;
    for (const QString& line : logLines(logFile)) {
        const QStringList parts = line.split(Strings::szLogSeparator);
        ASSERT_EQ(parts.size(), 2) << qPrintable(line);
        const int index = int(urls.indexOf(parts[0]));
        ASSERT_GE(index, 0) << qPrintable(line);
        EXPECT_EQ(parts[1], QStringLiteral("c%1").arg(index)) << qPrintable(line);
        ++logged[parts[0]];
        const QString name = parts[0].section(u'/', -1);
        EXPECT_EQ(QFileInfo(downloads + name).size(), QFileInfo(nginx.root() + u'/' + name).size())
            << "logged but not whole: " << qPrintable(name);
    }
    QMap<QString, int> queued;
    for (int r = 0; r < view->rowCount(); ++r) ++queued[view->model()->text(r, 0)];
    for (const QString& url : urls) {
        const int outcomes = logged.value(url) + queued.value(url);
        // The close puts back what it stopped, so no URL is lost.
        EXPECT_EQ(outcomes, 1) << qPrintable(url)
                               << (endedByTheClose.contains(url) ? " (ended by the close)" : "");
    }
    std::printf("logged %d, back in the queue %d, ended by the close %d\n", int(logged.size()),
                int(queued.size()), int(endedByTheClose.size()));
}
