// Runs on a real X server with a window manager (tests/x11/with_x_server.sh): a download window
// that nobody can see, minimised or covered by another window, paints nothing while its figures
// change, and shows the current figures once it can be seen again.
#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/AppSettingsStore.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/engine/DownloadClock.h"
#include "gui/platform/X11Visibility.h"
#include "gui/queue/CQueueView.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/TestHttpServer.h"

namespace {

constexpr int kWaitMs = 20000;
// Long enough for a dozen beats of the windows' clock and several reports of the worker.
constexpr int kUnseenMs = 1500;

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class WindowVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
            GTEST_SKIP() << "needs an X server";
        store.update([this](AppSettings& s) { useEngineTestSettings(s, downloads.path()); });
        // A slow file: its received count changes all the time the test looks.
        server.set("/slow.bin", reply(QByteArray(4000000, 's'), [](HttpBehaviour& b) {
                       b.trickleBytes = 400;
                       b.trickleMs = 20;
                   }));
        dlg = new CDownloadDlg(&view);
        dlg->AddItem(server.url("/slow.bin"), QString());
        status = dlg->findChild<QLabel*>(QStringLiteral("status"));
        ASSERT_TRUE(status);
        counter = std::make_unique<PaintCounter>(status);
        ASSERT_TRUE(dlg->CreateModeless());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->run().currentReceived() > 0; }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter->paints > 0; }, kWaitMs));
    }

    void TearDown() override {
        if (dlg) dlg->reject();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
    }

    // While nobody can see the window its label neither changes nor paints, though the worker
    // receives; once it can be seen, the label shows the newer figures.
    void expectQuietUntilShown(const std::function<void()>& showAgain) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !DownloadClock::canBeSeen(dlg); }, kWaitMs));
        QTest::qWait(300);  // what was under way before settles
        const int paints = counter->paints;
        const QString text = status->text();
        const qint64 received = dlg->run().currentReceived();
        QTest::qWait(kUnseenMs);
        EXPECT_GT(dlg->run().currentReceived(), received);
        EXPECT_EQ(counter->paints, paints);
        EXPECT_EQ(status->text(), text);

        showAgain();
        ASSERT_TRUE(QTest::qWaitFor([&] { return DownloadClock::canBeSeen(dlg); }, kWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() != text; }, kWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter->paints > paints; }, kWaitMs));
    }

    QTemporaryDir downloads;
    AppSettingsStore store;
    CQueueView view{store};
    ScriptedAnswerer answerer;
    RecordingSoundPlayer sounds;
    TestHttpServer server;
    QPointer<CDownloadDlg> dlg;
    QLabel* status = nullptr;
    std::unique_ptr<PaintCounter> counter;
};

TEST_F(WindowVisibilityTest, AMinimisedWindowPaintsNothingAndItsCurrentFiguresWhenRestored) {
    dlg->showMinimized();
    expectQuietUntilShown([&] { dlg->showNormal(); });
}

TEST_F(WindowVisibilityTest, ACoveredWindowPaintsNothingAndItsCurrentFiguresWhenUncovered) {
    QWidget cover;
    cover.setWindowFlag(Qt::WindowStaysOnTopHint);
    cover.setGeometry(dlg->frameGeometry().adjusted(-60, -60, 60, 60));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    ASSERT_TRUE(QTest::qWaitFor([&] { return X11Visibility::isCovered(dlg); }, kWaitMs));
    expectQuietUntilShown([&] { cover.hide(); });
}
