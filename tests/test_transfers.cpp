/*
 * Exercises the list of transfers from the bottom up: the model alone, the saved history, the
 * store that writes that history on another thread, and finally a real main frame downloading from
 * a local nginx. Reports and progress samples go into the model by id, and the tests read the
 * result back as cell texts, entries or the JSON file. Where a test follows a live row it holds a
 * reference to its entry and turns the event loop until the state it wants appears. A restart is
 * played by destroying the frame and making another on the same settings store, once the download
 * windows are gone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <thread>

#include "app/AppSettingsStore.h"
#include "engine/ProgressFigures.h"
#include "engine/RateLimiter.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/TransfersView.h"
#include "gui/queue/CQueueView.h"
#include "queue/TransferHistory.h"
#include "queue/TransferHistoryStore.h"
#include "queue/TransferModel.h"
#include "res/TransferStrings.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/GatedFiles.h"
#include "tests/support/NginxServer.h"
#include "tests/support/RecordingFileManager.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

// An upper bound, not a delay: the waits end as soon as their condition holds, so the full 30
// seconds pass only when something fails.
constexpr int kWaitMs = 30000;
using State = TransferEntry::State;

// Built with the default locale, so the expected texts follow the machine's decimal sign. Units
// step by 1024 with one decimal: 700 * 1024 gives "700.0 KiB" in an English locale.
QString size(qint64 bytes) { return QLocale().formattedDataSize(bytes, 1); }

// An entry as a past session would leave it. The position stays unset on purpose of the load test,
// which expects 50 to be worked out from 10 of 20 bytes.
TransferEntry finished(const QString& url, State state) {
    TransferEntry e;
    e.url = url;
    e.fileName = url.section(u'/', -1);
    e.state = state;
    e.received = 10;
    e.contentLength = 20;
    e.finishedAt = 1'700'000'000;
    return e;
}

// The name and path are the same whatever URL the row has, so tests that tell rows apart must do
// it by URL or id.
ItemReport reportOf(ItemReport::State state, qint64 received = 0, qint64 length = -1) {
    ItemReport r;
    r.state = state;
    r.fileName = QStringLiteral("a.iso");
    r.path = QStringLiteral("/downloads/a.iso");
    r.received = received;
    r.contentLength = length;
    return r;
}

// Being fatal, the ASSERT ends only this helper at the first folder that cannot be read; the
// calling test goes on.
void expectOwnerOnly(const QStringList& folders) {
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // The mask drops the file type bits that st_mode also carries. The comparison is exact, so
        // a folder that is too strict fails as well as one that is too open.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

// A history file as its write starts: its name and how many entries it holds.
QString nameAndEntries(const QString& path, const QByteArray& bytes) {
    // Gives for example "transfers.json 3". Bytes that do not parse as a JSON array count as 0
    // entries, so a half-made document would show up in the expected text.
    return path.section(u'/', -1) + u' ' +
           QString::number(QJsonDocument::fromJson(bytes).array().size());
}

// Holds the history's writes while shut.
struct GatedHistoryFiles : GatedFiles {
    // The first argument describes each write for started(), the second does the writing, so once
    // the gate opens the file really is on disk and can be loaded again.
    GatedHistoryFiles() : GatedFiles(&nameAndEntries, &SerialWriter::putInPlace) {}
};

// Ends one more URL of the list, which changes its history.
void finishOne(TransferModel& model, int n) {
    // The report is already final, so the row goes straight from waiting to done, with 9 as its
    // finishing time.
    const auto id = model.add(QStringLiteral("http://h/%1").arg(n), QString(), [] {});
    model.report(id, reportOf(ItemReport::State::Done, 5, 5), 9);
}

}  // namespace

TEST(TransferModel, CellsFollowTheReportsAndFigures) {
    TransferModel model;
    bool cancelled = false;
    const auto id = model.add(QStringLiteral("http://h/a.iso"), QStringLiteral("a.iso"),
                              [&] { cancelled = true; });
    // The reference points into the model, so every later check sees the newest report without
    // fetching the entry again. It relies on this one row staying where it is.
    const TransferEntry& e = model.entry(model.rowOf(id));
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateWaiting);
    EXPECT_EQ(TransferModel::sizeText(e), QString());

    model.report(id, reportOf(ItemReport::State::WaitingForSlot), 0);
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateWaitingForSlot);
    model.report(id, reportOf(ItemReport::State::WaitingForUser), 0);
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateWaitingForUser);
    model.report(id, reportOf(ItemReport::State::Connecting), 0);
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateConnecting);
    model.report(id, reportOf(ItemReport::State::Downloading, 0, 300 * 1024 * 1024), 0);
    // The figures agree with each other: 13002342 of 314572800 bytes is 4.1%, hence position 4,
    // and the remaining 301570458 bytes at 1000000 bytes a second take 301 seconds, shown below as
    // 0d 00:05:01.
    ProgressSample sample;
    sample.received = 13002342;
    sample.contentLength = 300 * 1024 * 1024;
    sample.rate = 8 * 1000 * 1000;
    sample.position = 4;
    sample.secondsLeft = 301;
    model.progress(id, sample);
    EXPECT_EQ(TransferModel::sizeText(e), size(13002342) + " of " + size(300 * 1024 * 1024));
    // One unit throughout: bits per second as in the download windows, or bytes.
    EXPECT_EQ(model.data(model.index(0, TransferModel::ColumnRate), Qt::DisplayRole),
              ProgressFigures::rateText(8 * 1000 * 1000));
    // The sample's rate is in bits, so the byte display divides by eight: 8000000 bits become
    // 1000000 bytes a second, about 976.6 KiB/s.
    model.setRateInBits(false);
    EXPECT_EQ(model.data(model.index(0, TransferModel::ColumnRate), Qt::DisplayRole),
              size(1000 * 1000) + "/s");
    EXPECT_EQ(TransferModel::timeLeftText(e), QStringLiteral("0d 00:05:01"));
    EXPECT_EQ(model.data(model.index(0, TransferModel::ColumnProgress), Qt::DisplayRole), "4%");
    // The same cell answers with text for display and with the bare number under its own role.
    EXPECT_EQ(
        model.data(model.index(0, TransferModel::ColumnProgress), TransferModel::PositionRole), 4);

    ItemReport retry = reportOf(ItemReport::State::Retrying);
    retry.retryInSeconds = 5;
    model.report(id, retry, 0);
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateRetryingIn.arg(5));
    // Takes a row number, not an id. It calls the function given to add(), and the row still
    // accepts the report that follows.
    EXPECT_TRUE(model.cancel(0));
    EXPECT_TRUE(cancelled);

    // With a final state the last argument of report() becomes the entry's finishing time, 1234
    // here.
    ItemReport failed = reportOf(ItemReport::State::Failed, 100, 200);
    failed.reason = QStringLiteral("Broke off");
    failed.details = QStringLiteral("The server said: gone for good");
    model.report(id, failed, 1234);
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateFailedWith.arg("Broke off"));
    // The whole reason and the server's words are the state's tip.
    EXPECT_EQ(model.data(model.index(0, TransferModel::ColumnState), Qt::ToolTipRole),
              Strings::szStateFailedWith.arg("Broke off") + "\n\n" + failed.details);
    EXPECT_EQ(TransferModel::timeLeftText(e), QString());
    EXPECT_EQ(e.finishedAt, 1234);
    // A finished row has no window left to cancel.
    EXPECT_FALSE(model.cancel(0));
    // Figures arriving late do not change a finished row.
    model.progress(id, sample);
    // Still the 100 of the failed report, not the sample's 13002342.
    EXPECT_EQ(e.received, 100);
}

// Rows move up when others go, so the lookup from id to row has to be kept right. Of 2001 rows,
// the restored one, the 1000 even ones and ids[1] go, leaving the odd ones from 3 to 1999: 999
// rows, with 3 at row 0 and 1999 at row 998.
TEST(TransferModel, RemoveAndClearKeepTheRowsOfTheOthersFindable) {
    TransferModel model;
    int changes = 0;
    // Connected before restore() and the 2000 adds, so the count of 1000 below also shows that
    // neither of them signals a change: just the reports that finish a row do.
    QObject::connect(&model, &TransferModel::historyChanged, [&] { ++changes; });
    model.restore({finished("http://h/old", State::Done)});
    std::vector<TransferModel::Id> ids;
    for (int i = 0; i < 2000; ++i)
        ids.push_back(model.add(QStringLiteral("http://h/%1").arg(i), QString(), [] {}));
    for (int i = 0; i < 2000; i += 2)
        model.report(ids[i], reportOf(ItemReport::State::Done, 5, 5), 9);
    EXPECT_EQ(changes, 1000);
    model.remove(model.rowOf(ids[1]));
    model.clearFinished();
    EXPECT_EQ(model.rowCount(), 999);
    EXPECT_EQ(model.rowOf(ids[0]), -1);
    EXPECT_EQ(model.rowOf(ids[3]), 0);
    EXPECT_EQ(model.rowOf(ids[1999]), 998);
    // A report sent by id after the rows have moved must land on the right entry, which the URL
    // check confirms.
    model.report(ids[1999], reportOf(ItemReport::State::Connecting), 0);
    EXPECT_EQ(model.entry(998).state, State::Connecting);
    EXPECT_EQ(model.entry(998).url, "http://h/1999");
}

TEST(TransferHistory, KeepsTheNewestFinishedEntriesInAnOwnerOnlyFolderAndRefusesDamage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state/ferry/transfers.json");
    QList<TransferEntry> entries;
    for (int i = 0; i < 1200; ++i)
        entries.append(
            finished(QStringLiteral("http://h/%1").arg(i), i % 2 ? State::Done : State::Failed));
    // Appended last, where it would be the newest entry. Unfinished entries are left out before
    // the limit is applied: had this one used a place, the oldest entry kept would be 201 instead
    // of 200.
    TransferEntry running = finished("http://h/running", State::Downloading);
    entries.append(running);
    QString error;
    // Under this mask a folder made with default permissions would come out as 0755, so 0700 shows
    // that the mode is set explicitly. The mask belongs to the whole process and is put back right
    // after the save.
    const mode_t previousMask = ::umask(022);
    ASSERT_TRUE(TransferHistory::save(path, entries, &error)) << error.toStdString();
    ::umask(previousMask);
    expectOwnerOnly({dir.filePath("state"), dir.filePath("state/ferry")});
    const QList<TransferEntry> back = TransferHistory::load(path, &error);
    ASSERT_EQ(back.size(), TransferHistory::kMaxEntries);
    EXPECT_EQ(back.first().url, "http://h/200");
    EXPECT_EQ(back.last().url, "http://h/1199");
    EXPECT_EQ(back.last().state, State::Done);
    EXPECT_EQ(back.last().received, 10);
    EXPECT_EQ(back.last().position, 50);
    EXPECT_EQ(back.last().finishedAt, 1'700'000'000);

    // Damage to the document as a whole is an error, damage to one record is not. Of the five
    // elements in the last case two come back: an empty URL, the state "running" and a bare number
    // cost the record, while a negative count or a length given as text does not.
    const struct {
        const char* name;
        QByteArray content;
        int entries;
        bool error;
    } cases[] = {
        {"not json", "[{\"url\":", 0, true},
        {"not a list", "{\"url\":\"x\"}", 0, true},
        {"bad records skipped", R"([{"url":"http://a","state":"done","received":-5},
            {"url":"","state":"done"}, {"url":"http://b","state":"running"}, 7,
            {"url":"http://c","state":"cancelled","length":"huge"}])",
         2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error.clear();
        const QList<TransferEntry> read = TransferHistory::load(path, &error);
        EXPECT_EQ(read.size(), c.entries);
        EXPECT_EQ(!error.isEmpty(), c.error);
        // The record with -5 received bytes is kept, but its count must not come back negative.
        for (const TransferEntry& e : read) EXPECT_GE(e.received, 0);
    }
    EXPECT_TRUE(TransferHistory::load(dir.filePath("missing.json"), &error).isEmpty());
}

// The history is written on a thread of its own while the list goes on changing: changes made
// during a held write are saved after it, newest last, and the end of the store writes what the
// last change left, so the file never goes back to an older list.
TEST(TransferHistoryStore, QuittingDuringAHeldWriteWritesTheLatestEntriesInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state/ferry/transfers.json");
    TransferModel model;
    GatedHistoryFiles files;
    {
        // The inner block ends the store while the model and the gated files live on, since its
        // destructor still has to write through both.
        TransferHistoryStore store(model, path, {});
        store.setFileWriter(files.writer());
        // Shut before the first change, so that the very first write is the one held.
        files.shut();
        finishOne(model, 1);
        // Waiting here turns the event loop, which the delayed save needs in order to start;
        // waitForEntered() then makes sure that the writing has reached the gate.
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.saving(); }, kWaitMs));
        const bool entered = files.waitForEntered(1);
        if (!entered) files.open();  // so that the store can end
        ASSERT_TRUE(entered);
        finishOne(model, 2);
        finishOne(model, 3);
        // saveNow() does not return until the held write and the one after it are done, so the
        // gate has to be opened from another thread. The pause lets saveNow() begin its wait while
        // the gate is still shut.
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            files.open();
        });
        EXPECT_TRUE(store.saveNow());
        opener.join();
        // The second and third changes share one write, which is why no "transfers.json 2" appears
        // between the two.
        EXPECT_EQ(files.started(), "transfers.json 1, transfers.json 3");
        EXPECT_FALSE(store.saving());
        // The event loop does not turn again before the block ends, so no delayed save can run and
        // the store's end has to write this entry.
        finishOne(model, 4);
    }
    EXPECT_EQ(files.started(), "transfers.json 1, transfers.json 3, transfers.json 4");
    const QList<TransferEntry> back = TransferHistory::load(path);
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back.last().url, "http://h/4");
    // Hidden files are listed too, as a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("transfers.json")}))
        << "a temporary file was left behind";
    expectOwnerOnly({dir.filePath("state/ferry")});
}

// A history that cannot be written is reported once, on the store's thread, however often the
// list changes; once the folder can be made again the saves go on.
TEST(TransferHistoryStore, AFailureIsReportedOnceOnTheOwnersThread) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("state"));
    // A plain file in the way makes creating the folder fail even for root, whom mere permissions
    // would not stop.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    const QString path = dir.filePath("state/ferry/transfers.json");
    TransferModel model;
    QStringList reports;
    const std::thread::id owner = std::this_thread::get_id();
    bool onOwnersThread = true;
    TransferHistoryStore store(model, path, [&](const QString& failure) {
        // Once false it stays false, so a single call on a wrong thread is remembered.
        onOwnersThread = onOwnersThread && std::this_thread::get_id() == owner;
        reports << failure;
    });
    finishOne(model, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, kWaitMs));
    finishOne(model, 2);
    // Twice the save delay gives the second change's save time to run and fail, so a repeated
    // report would have arrived by now.
    QTest::qWait(2 * TransferHistoryStore::kSaveDelayMs);
    // The failure still shows in the return value even though it is no longer reported.
    EXPECT_FALSE(store.saveNow());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(path));
    EXPECT_TRUE(onOwnersThread);
    ASSERT_TRUE(blocker.remove());
    // Nothing has changed in the list since the failed attempts, yet both entries are written: a
    // failed save leaves its changes due.
    EXPECT_TRUE(store.saveNow());
    EXPECT_EQ(TransferHistory::load(path).size(), 2);
}

// The window's layout goes to the state folder, which is made owner-only however open the
// process's umask is, and comes back.
TEST(StateFiles, TheLayoutMakesAnOwnerOnlyStateFolder) {
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("state"));
    const QByteArray previousHome = qgetenv("XDG_STATE_HOME");
    // Set before the frame is made, so that the layout is written and read below the temporary
    // folder and not in the user's own state folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(home));
    const mode_t previousMask = ::umask(022);
    AppSettingsStore store;
    auto frame = std::make_unique<CMainFrame>(store, nullptr);
    frame->resize(760, 560);
    frame->splitter()->setSizes({100, 300});
    // The splitter fits the requested 100 and 300 to the width it really has, so the sizes to
    // compare with are read back.
    const QList<int> sizes = frame->splitter()->sizes();
    // The frame has to end while the mask is still 022, as the folder may be made as late as this.
    frame.reset();
    ::umask(previousMask);

    expectOwnerOnly({home, home + QStringLiteral("/ferry")});
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/ferry/layout.ini")));
    frame = std::make_unique<CMainFrame>(store, nullptr);
    // The same window size as before, since splitter sizes can be compared only at equal width.
    frame->resize(760, 560);
    EXPECT_EQ(frame->splitter()->sizes(), sizes);
    frame.reset();
    qputenv("XDG_STATE_HOME", previousHome);
}

// Gives each test a shown main frame whose downloads go to a temporary folder. The frame is
// declared last and so destroyed first, while the settings store it was made with still exists.
class TransfersListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(downloads.isValid());
        store.update([this](AppSettings& s) {
            useEngineTestSettings(s, downloads.path());
            s.m_bPlaySound = 0;
            s.m_nMaxWindows = 999;
        });
        frame = std::make_unique<CMainFrame>(store, nullptr);
        frame->show();
    }
    // Download windows close through the event loop, so it is turned here until none is left; only
    // then are the frame and the other members destroyed.
    void TearDown() override {
        ASSERT_TRUE(QTest::qWaitFor([] { return CDownloadDlg::liveCount() == 0; }, kWaitMs));
    }

    int rowOf(const QString& url) const {
        TransferModel* model = frame->transfers();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->entry(r).url == url) return r;
        return -1;
    }

    QTemporaryDir downloads;
    AppSettingsStore store;
    ScriptedAnswerer answerer;
    RecordingSoundPlayer sounds;
    RecordingFileManager desktop;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(TransfersListTest, ShowsARealDownloadThenKeepsItAcrossARestart) {
    NginxServer nginx(NginxServer::Tls::Off, 200 * 1024);
    const qint64 length = 700 * 1024;
    nginx.addFile("slow.bin", QByteArray(length, 's'));
    const QString url = nginx.url("/slow.bin");
    frame->queueView()->StartDownloads({url}, {QString()});
    ASSERT_EQ(rowOf(url), 0);
    TransferModel* model = frame->transfers();
    const TransferEntry& e = model->entry(0);

    // Both ends are excluded, so the checks that follow see a download that is really under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.position > 0 && e.position < 100; }, kWaitMs));
    EXPECT_EQ(e.state, State::Downloading);
    EXPECT_EQ(TransferModel::stateText(e), Strings::szStateDownloading);
    EXPECT_TRUE(TransferModel::sizeText(e).endsWith(" of " + size(length)))
        << TransferModel::sizeText(e).toStdString();
    EXPECT_EQ(
        model->data(model->index(0, TransferModel::ColumnProgress), Qt::DisplayRole).toString(),
        Strings::szPercentFormat.arg(e.position));
    EXPECT_TRUE(frame->transfersView()->isVisible());
    // The window's title leads with the percentage, its status line gives the total.
    CDownloadDlg* window = nullptr;
    // The window is not handed out by the frame, so it is looked for among the top-level widgets.
    // One URL was started, so there is a single one to find.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CDownloadDlg*>(w)) window = dlg;
    ASSERT_NE(window, nullptr);
    const QRegularExpression percentTitle(QStringLiteral("^\\d{1,3}% - slow\\.bin$"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return percentTitle.match(window->windowTitle()).hasMatch(); }, kWaitMs))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(window->findChild<QLabel*>("status")->text().endsWith(" of 700.0 KiB"))
        << window->findChild<QLabel*>("status")->text().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return e.state == State::Done; }, kWaitMs));
    EXPECT_EQ(e.position, 100);
    EXPECT_EQ(TransferModel::sizeText(e), size(length) + " of " + size(length));
    const QString path = downloads.filePath("slow.bin");
    EXPECT_EQ(e.path, path);

    TransfersView* view = frame->transfersView();
    // The actions work on the current row, so it is chosen first; updateEnabled() then brings
    // their enabled state in line with it.
    view->setCurrentIndex(model->index(0, 0));
    view->updateEnabled();
    EXPECT_FALSE(view->action(TransfersView::Cancel)->isEnabled());
    view->run(TransfersView::OpenFile);
    view->run(TransfersView::ShowInFolder);
    // The recording file manager notes the calls in order, so the test can check the path each
    // action passes on.
    EXPECT_EQ(desktop.calls, (QStringList{"open:" + path, "show:" + path}));

    ASSERT_TRUE(QTest::qWaitFor([] { return CDownloadDlg::liveCount() == 0; }, kWaitMs));
    // The model and entry references taken above belong to this frame and end with it; what
    // follows fetches them anew from the next frame.
    frame.reset();
    frame = std::make_unique<CMainFrame>(store, nullptr);
    ASSERT_EQ(frame->transfers()->rowCount(), 1);
    const TransferEntry& back = frame->transfers()->entry(0);
    EXPECT_EQ(back.url, url);
    EXPECT_EQ(back.state, State::Done);
    EXPECT_EQ(back.path, path);
    EXPECT_EQ(back.received, length);

    frame->transfersView()->run(TransfersView::ClearFinished);
    EXPECT_EQ(frame->transfers()->rowCount(), 0);
    // A second restart shows that clearing reached the saved history too, not just the rows on
    // screen.
    frame.reset();
    frame = std::make_unique<CMainFrame>(store, nullptr);
    EXPECT_EQ(frame->transfers()->rowCount(), 0);
}

TEST_F(TransfersListTest, CancelStopsThatUrlsWindowAndItsUrlsGoBack) {
    NginxServer nginx(NginxServer::Tls::Off, 50 * 1024);
    nginx.addFile("a.bin", QByteArray(2 * 1024 * 1024, 'a'));
    nginx.addFile("b.bin", QByteArray(2 * 1024 * 1024, 'b'));
    // With one window allowed both URLs share it and run one after the other, so the second is
    // still waiting while the first downloads.
    store.update([](AppSettings& s) { s.m_nMaxWindows = 1; });
    frame->queueView()->StartDownloads({nginx.url("/a.bin"), nginx.url("/b.bin")}, {"", ""});
    TransferModel* model = frame->transfers();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->entry(1).state, State::Waiting);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->entry(0).state == State::Downloading; }, kWaitMs));
    // Cancels the waiting row, not the running one. Its window serves both, so row 0 ends as
    // cancelled as well and both URLs return to the queue.
    frame->transfersView()->setCurrentIndex(model->index(1, 0));
    frame->transfersView()->run(TransfersView::Cancel);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->entry(1).state == State::Cancelled; }, kWaitMs));
    EXPECT_EQ(model->entry(0).state, State::Cancelled);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->queueView()->rowCount() == 2; }, kWaitMs));
}

// "Limit Speed…" asks for the running window's own limit, shows the one in force, and hands
// the answer to the limiter; a finished row offers it no more.
TEST_F(TransfersListTest, LimitSpeedSetsTheWindowsOwnLimit) {
    NginxServer nginx(NginxServer::Tls::Off, 100 * 1024);
    nginx.addFile("held.bin", QByteArray(4 * 1024 * 1024, 'h'));
    frame->queueView()->StartDownloads({nginx.url("/held.bin")}, {QString()});
    TransferModel* model = frame->transfers();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->entry(0).state == State::Downloading; }, kWaitMs));
    TransfersView* view = frame->transfersView();
    view->setCurrentIndex(model->index(0, 0));
    view->updateEnabled();
    ASSERT_TRUE(view->action(TransfersView::LimitSpeed)->isEnabled());
    const int group = model->entry(0).limitGroup;
    // Set straight in the limiter, in bytes, to show that the dialog reads the limit in force. The
    // dialog counts in KiB: 32768 is shown as 32, and the answer 64 is stored as 65536.
    RateLimiter::shared().setGroupLimit(group, 32 * 1024);
    // A value the dialog cannot be expected to show, so the check below fails if the answer
    // function never runs.
    int shown = -1;
    // Has to be in place before the action runs, because run() returns only after the dialog has
    // been answered.
    answerer.answerDialog([&](QDialog& dialog) {
        auto& input = static_cast<QInputDialog&>(dialog);
        shown = input.intValue();
        input.setIntValue(64);
        input.accept();
        return int(QDialog::Accepted);
    });
    view->run(TransfersView::LimitSpeed);
    EXPECT_EQ(shown, 32);
    EXPECT_EQ(RateLimiter::shared().groupLimit(group), 64 * 1024);

    view->run(TransfersView::Cancel);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->entry(0).state == State::Cancelled; }, kWaitMs));
    view->updateEnabled();
    EXPECT_FALSE(view->action(TransfersView::LimitSpeed)->isEnabled());
    // Called directly, past the disabled action, the view itself must also refuse a row that has
    // finished.
    EXPECT_FALSE(view->limitSpeed(0, 10));
}
