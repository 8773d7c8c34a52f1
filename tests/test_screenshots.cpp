// Saves pictures of the main window, the About box and a download window, drawn offscreen,
// under the test's working folder (screenshots/), for a person to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "app/AppSettingsStore.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/StatusPanes.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "queue/TransferModel.h"
#include "tests/support/AnimationPacers.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace {

// Under screenshots/ of the working folder, or in the folder FERRY_SCREENSHOTS names (the
// README's pictures are refreshed with FERRY_SCREENSHOTS=docs/screenshots of the source tree).
QString shotPath(const QString& name) {
    QDir dir = QDir::current();
    const QString chosen = qEnvironmentVariable("FERRY_SCREENSHOTS");
    // A relative folder in the variable is taken from the working folder, like the default one.
    if (!chosen.isEmpty())
        dir.setPath(chosen);
    else
        dir.setPath(dir.filePath(QStringLiteral("screenshots")));
    // Makes the folder itself with any missing parents, since saving a picture does not create
    // folders.
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QStringLiteral("%1.png").arg(name));
}

// The transfers list as it looks with a window at work: one file arriving, one waiting, and
// finished entries from before.
void fillTransfers(TransferModel& transfers) {
    TransferEntry done;
    done.url = QStringLiteral("http://127.0.0.1/pub/firmware-2.1.bin");
    done.fileName = QStringLiteral("firmware-2.1.bin");
    done.state = TransferEntry::State::Done;
    // Received equals the length and the position is 100, as for a file that arrived whole.
    done.received = done.contentLength = 48 * 1024 * 1024;
    done.position = 100;
    TransferEntry failed;
    failed.url = QStringLiteral("http://127.0.0.1/old/notes.txt");
    failed.fileName = QStringLiteral("notes.txt");
    failed.state = TransferEntry::State::Failed;
    failed.reason = QStringLiteral("The server sent an error page");
    transfers.restore({done, failed});

    const auto iso =
        transfers.add(QStringLiteral("http://127.0.0.1/pub/debian-12.4.0-amd64-netinst.iso"),
                      QStringLiteral("debian-12.4.0-amd64-netinst.iso"), [] {});
    const auto waiting = transfers.add(QStringLiteral("http://127.0.0.1/pub/SHA256SUMS"),
                                       QStringLiteral("SHA256SUMS"), [] {});
    // Only the first of the two new transfers gets a report and progress. The other is left as add
    // made it and is the waiting one in the picture.
    ItemReport report;
    report.state = ItemReport::State::Downloading;
    report.fileName = QStringLiteral("debian-12.4.0-amd64-netinst.iso");
    transfers.report(iso, report, 0);
    ProgressSample sample;
    // The figures agree with one another: 658 MiB is 689,963,008 bytes, the 63 percent still to
    // come are about 434.7 million, and at 11.8 million bytes a second they take 36 full seconds.
    // The rate is in bits, hence the factor of 8.
    sample.contentLength = 658 * 1024 * 1024;
    sample.received = sample.contentLength * 37 / 100;
    sample.rate = 8 * 11'800'000;
    sample.position = 37;
    sample.secondsLeft = 36;
    transfers.progress(iso, sample);
    Q_UNUSED(waiting);
}

void save(QWidget& widget, const QString& name) {
    // Pending layout and paint events run first, or the picture could show the widget as it was
    // before the last change.
    QCoreApplication::processEvents();
    const QPixmap picture = widget.grab();
    // A failure here leaves this helper only, so the test goes on to its next picture.
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(shotPath(name))) << name.toStdString();
}

}  // namespace

TEST(Screenshots, MainWindowAndAboutBox) {
    AppSettingsStore settings;
    CMainFrame frame(settings, nullptr);
    // A fixed clock keeps the time in the picture the same from one run to the next.
    frame.statusPanes()->setClock([] { return QDateTime(QDate(2026, 12, 20), QTime(15, 42)); });
    CQueueView* view = frame.queueView();
    // The rows carry one of the two optional texts or neither, so filled and empty cells both
    // appear.
    view->AddRow(QStringLiteral("http://127.0.0.1/pub/debian-12.iso"), {},
                 QStringLiteral("installer"));
    view->AddRow(QStringLiteral("ftp://127.0.0.1/music/song.mp3"),
                 QStringLiteral("Server refused the login"), {});
    view->AddRow(QStringLiteral("http://127.0.0.1/docs/manual.pdf"), {}, {});
    view->AddRow(QStringLiteral("http://127.0.0.1/photos/holiday.jpg"), {},
                 QStringLiteral("for Anna"));
    fillTransfers(*frame.transfers());
    frame.resize(900, 560);
    frame.show();
    view->LayoutColumns();
    view->selectRows(1, 1);
    save(frame, QStringLiteral("main-window"));

    // The status bar while a menu is open and a command is highlighted.
    QAction* editTitle = frame.menuBar()->actions().at(1);
    QMenu* edit = editTitle->menu();
    // The menu has to be open before one of its commands can be highlighted, so the title is made
    // active first and the events are processed.
    frame.menuBar()->setActiveAction(editTitle);
    QCoreApplication::processEvents();
    QAction* copy = view->actions()->action(QueueActions::Copy);
    edit->setActiveAction(copy);
    save(*frame.statusBar(), QStringLiteral("status-bar-menu-open"));
    save(*edit, QStringLiteral("edit-menu"));
    // An open popup takes mouse and keyboard input for itself, so it is closed before the next
    // window appears.
    edit->hide();

    GatedPacer pacer;
    CAboutDlg about(view, &frame);
    about.show();
    // Waiting for frame 0 starts the picture from a known point of the animation.
    ASSERT_TRUE(waitUntil([&] { return about.shownFrame() == 0; }));
    // Opens a nested branch by position. An index out of range gives a null item, so these numbers
    // must follow the contents of the tree.
    about.tree()->topLevelItem(0)->child(2)->child(1)->setExpanded(true);
    save(about, QStringLiteral("about-box"));
    about.reject();
    // The gate opens before the wait, because an animation still held there could not finish.
    pacer.open();
    CAboutDlg::waitForLastAnimation();
}

TEST(Screenshots, DownloadWindowWhileDataFlows) {
    QTemporaryDir downloads;
    AppSettingsStore settings;
    // The settings are filled in before the view is built on them, and point downloads at the
    // temporary folder.
    settings.update([&](AppSettings& s) { useEngineTestSettings(s, downloads.path()); });
    CQueueView view(settings);
    RecordingSoundPlayer sounds;
    TestHttpServer server;
    // A known length arriving steadily, so the bar, rate and time left show.
    server.set("/debian-12.4.0-amd64-netinst.iso",
               reply(QByteArray(16 * 1024 * 1024, 'x'), [](HttpBehaviour& b) {
                   // 8192 bytes every 10 ms are about 800 KB a second, so 16 MiB last some 20
                   // seconds and data still flows when the picture is taken.
                   b.trickleBytes = 8192;
                   b.trickleMs = 10;
               }));

    // The window goes away by itself after closing. QPointer then turns null, which is how the
    // last line can tell.
    QPointer<CDownloadDlg> dlg = new CDownloadDlg(&view);
    dlg->AddItem(server.url("/debian-12.4.0-amd64-netinst.iso"), QString());
    ASSERT_TRUE(dlg->CreateModeless());
    // Once the file exists the transfer is under way, so the pause below is spent on arriving data
    // and not on connecting.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo(downloads.filePath("debian-12.4.0-amd64-netinst.iso")).exists(); },
        20000));
    QTest::qWait(2500);  // elapsed-time ticks and a rate over more than a second
    save(*dlg, QStringLiteral("download-window"));
    dlg->reject();
    // The window must be gone before the server, the view and the settings, which leave scope
    // right after this.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, 20000));
}
