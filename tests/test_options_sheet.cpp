/*
 * Drives the options sheet through its widgets the way a user would and then checks what reached
 * the INI file and the settings store. The usual path is: write entries to the file, restart() to
 * load them into the store, runSheet() with a script that clicks and types, then compare the file
 * and the store with what is expected. The script runs inside the modal call, because the scripted
 * answerer stands in for the user when a dialog or file picker opens. The store and the file are
 * checked separately, since a failed save must leave the settings in use as they were. Controls
 * are found by object name, so renaming a widget in a page breaks these tests at run time, not at
 * compile time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "app/AppSettingsStore.h"
#include "app/PasswordScrambler.h"
#include "app/SettingsLoader.h"
#include "gui/app/CDownloadApp.h"
#include "gui/frame/CMainFrame.h"
#include "gui/options/OptionsSheet.h"
#include "gui/platform/CPropertyPage.h"
#include "gui/platform/CPropertySheet.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "platform/IniProfile.h"
#include "res/AppStrings.h"
#include "res/OptionsStrings.h"
#include "tests/support/FileAccessAsOtherUser.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedAnswerer.h"

using namespace SettingsKeys;

namespace {

template <typename T>
T* control(QWidget* page, const char* name) {
    // The search is recursive, so controls nested in group boxes are found too. A wrong name or
    // type gives null and a non-fatal failure that prints the name; a caller that uses the pointer
    // straight away then crashes just after that message.
    T* found = page->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types into a field as the user would, so its edit notifications fire.
void retype(QLineEdit* edit, const QString& text) {
    // Selecting everything first makes one Delete empty the field. With an empty text the loop
    // below does nothing, so retype(edit, QString()) is how a test clears a field.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // The event carries key code 0 and the character as its text, which is what a line edit
        // inserts. That way characters without a simple key code, such as ü or the euro sign, can
        // be typed as well. It is sent straight to the widget, so the field needs no focus.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// The mnemonic letters (after a single &) of the page's labels and buttons and the sheet's buttons.
QStringList mnemonics(CPropertySheet& sheet, QWidget* page) {
    QStringList texts;
    for (auto* label : page->findChildren<QLabel*>()) texts << label->text();
    for (auto* button : page->findChildren<QAbstractButton*>()) texts << button->text();
    // The sheet's buttons stay reachable from whichever page is showing, so their letters compete
    // with the page's own.
    for (auto* button : {sheet.okButton(), sheet.cancelButton(), sheet.applyButton()})
        texts << button->text();
    QStringList letters;
    // A doubled && is a literal ampersand and must not count. In "Cut && &Paste" the first & is
    // followed by another &, the second is preceded by one, and just the P is captured.
    static const QRegularExpression mark(QStringLiteral("(?<!&)&([^&])"));
    // Letters are lowered because Alt keys ignore case: &Apply and c&ancel would clash on "a".
    for (const QString& text : texts)
        for (const auto& match : mark.globalMatch(text)) letters << match.captured(1).toLower();
    return letters;
}

// The page's controls that Tab visits, in the order it visits them.
QList<QWidget*> tabChain(QWidget* page) {
    // Filters on the TabFocus bit, so labels, containers and click-only widgets are left out even
    // though they may sit in the focus chain.
    QList<QWidget*> controls;
    for (auto* w : page->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) controls << w;
    QList<QWidget*> chain;
    if (controls.isEmpty()) return chain;
    // The chain is a ring through the whole window: start where it enters the page.
    QWidget* w = controls.front();
    // Walks backwards while the previous widget is still one of the page's Tab controls. The
    // second condition stops the walk when the ring consists of nothing but those controls, where
    // it would otherwise go round forever.
    while (controls.contains(w->previousInFocusChain()) &&
           w->previousInFocusChain() != controls.front())
        w = w->previousInFocusChain();
    const QWidget* start = w;
    // Goes once round the ring and keeps the page's own controls, skipping tabs, sheet buttons and
    // labels on the way. The cap of 1000 ends a walk that keeps collecting controls without coming
    // back to its start.
    do {
        if (controls.contains(w)) chain << w;
        w = w->nextInFocusChain();
    } while (w != start && chain.size() < 1000);
    return chain;
}

}  // namespace

// The sheet runs against an INI profile in a temporary folder; what it saved is read back from
// the file with a fresh profile.
class OptionsSheetTest : public ::testing::Test {
protected:
    using Script = std::function<void(CPropertySheet&)>;

    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with an unusable folder.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("ferry.conf"));
        profile = std::make_unique<IniProfile>(path);
    }

    // A start of the program: the settings as start-up loads them from the file.
    void restart() {
        // A new profile object is built from the current value of path, so a test may redirect
        // path first and then call restart(). Entries added with writeEntry() reach the store
        // through this load, so they have to be written before it.
        profile = std::make_unique<IniProfile>(path);
        store.replace(SettingsLoader::load(*profile));
    }

    void writeEntry(const QString& section, const QString& entry, const QString& value) {
        IniProfile(path).WriteProfileString(section, entry, value);
    }

    // Runs the sheet; the script gets it shown on its first page.
    void runSheet(const Script& script, QWidget* mainWindow = nullptr) {
        // The answer has to be registered before run() is called, because run() does not return
        // until the dialog has been answered. The cast relies on the sheet being the dialog that
        // opens. The script may leave the sheet accepted or rejected, and the returned code
        // follows that result.
        answerer.answerDialog([script](QDialog& dialog) {
            script(static_cast<CPropertySheet&>(dialog));
            return dialog.result() == QDialog::Accepted ? Modal::IdOk : Modal::IdCancel;
        });
        OptionsSheet::run(*profile, store, nullptr, mainWindow);
    }

    // Builds a new profile at each call, so a check sees what is in the file at that moment and
    // not what the sheet's own profile object holds.
    IniProfile onDisk() const { return IniProfile(path); }
    bool stored(const QString& section, const QString& entry) const {
        return onDisk().HasEntry(section, entry);
    }
    QString storedText(const QString& section, const QString& entry) const {
        // The marker text tells an entry that is absent from one that is present but empty, a
        // difference that matters for the password.
        return onDisk().GetProfileString(section, entry, QStringLiteral("<missing>"));
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : answerer.messages) texts << m.text;
        return texts;
    }

    // Declared first and therefore destroyed last: the folder is removed after the profile that
    // works inside it is gone.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<IniProfile> profile;
    AppSettingsStore store;
    ScriptedAnswerer answerer;
};

// The first page counts as opened as soon as the sheet is shown, so OK writes its six entries even
// though nothing was changed. The two other pages were not opened and must leave no entries
// behind.
TEST_F(OptionsSheetTest, OkWithoutVisitingSavesOnlyTheFirstPage) {
    restart();
    const AppSettings before = store.snapshot();
    runSheet([](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), Strings::szOptionsCaption);
        ASSERT_EQ(sheet.pageCount(), 3);
        EXPECT_EQ(sheet.tabs()->tabText(0), Strings::szDownloadsPageCaption);
        EXPECT_EQ(sheet.tabs()->tabText(1), Strings::szConnectionPageCaption);
        EXPECT_EQ(sheet.tabs()->tabText(2), Strings::szPreferencesPageCaption);
        EXPECT_EQ(sheet.activePage(), sheet.page(0));
        EXPECT_TRUE(sheet.page(0)->isOpened());
        EXPECT_FALSE(sheet.page(1)->isOpened());
        // Apply starts disabled here because opening the first page with these settings changes
        // nothing.
        EXPECT_FALSE(sheet.applyButton()->isEnabled());
        sheet.okButton()->click();
    });
    for (const QString& entry :
         {kLogToFile, kDownloadDir, kLogFile, kWindowLayout, kPlaySound, kSoundFile})
        EXPECT_TRUE(stored(kDownloads, entry)) << entry.toStdString();
    for (const QString& entry : {kUseProxy, kRetries, kPassword})
        EXPECT_FALSE(stored(kConnection, entry)) << entry.toStdString();
    EXPECT_FALSE(stored(kPreferences, kStayOnTop));
    EXPECT_EQ(store.snapshot(), before);
}

TEST_F(OptionsSheetTest, EveryVisitedPageWritesAllItsEntriesInOrder) {
    MemoryProfile memory;
    store.replace(SettingsLoader::load(memory));
    // Forgets whatever loading may have recorded, so the list holds just the writes made by the
    // sheet.
    memory.writes.clear();
    answerer.answerDialog([](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        // The pages are visited in the order 2, 1, while the expected list below runs Downloads,
        // Connection, Preferences. Saving therefore has to follow the order of the pages, not the
        // order of the visits.
        sheet.tabs()->setCurrentIndex(2);
        sheet.tabs()->setCurrentIndex(1);
        sheet.okButton()->click();
        return Modal::IdOk;
    });
    OptionsSheet::run(memory, store, nullptr, nullptr);
    // Every entry of the table once, the entries every profile has held in their order.
    EXPECT_EQ(memory.writes.size(), SettingsTable::rows().size());
    // removeDuplicates() returns how many strings it removed, so 0 means that no key was written
    // twice. It works on a copy and leaves the recorded list intact for the checks below.
    EXPECT_EQ(QStringList(memory.writes).removeDuplicates(), 0);
    const QStringList expected = {"Downloads/LogToFile",
                                  "Downloads/DownloadDir",
                                  "Downloads/LogFile",
                                  "Downloads/WindowLayout",
                                  "Downloads/PlaySound",
                                  "Downloads/SoundFile",
                                  "Connection/UseProxy",
                                  "Connection/ConnectTimeout",
                                  "Connection/ReceiveTimeout",
                                  "Connection/FtpProxyPort",
                                  "Connection/FtpProxy",
                                  "Connection/HttpProxyPort",
                                  "Connection/HttpProxy",
                                  "Connection/UseLogin",
                                  "Connection/UserName",
                                  "Connection/MaxWindows",
                                  "Connection/Retries",
                                  "Connection/Password",
                                  "Preferences/StayOnTop",
                                  "Preferences/MinimizeToTray",
                                  "Preferences/ExistingFile",
                                  "Preferences/StartMinimized",
                                  "Preferences/IntakeSounds",
                                  "Preferences/SpareOption",
                                  "Preferences/AskCommentOnPaste",
                                  "Preferences/AskCommentOnDrop",
                                  "Preferences/ConfirmClearAll",
                                  "Preferences/ConfirmDownloadAll",
                                  "Preferences/ConfirmScheduleAll",
                                  "Preferences/Notifications"};
    // Keys outside the expected list are dropped before comparing. A new setting may thus be
    // written anywhere in between without touching this list, but the listed ones must keep their
    // relative order.
    QStringList kept = memory.writes;
    kept.removeIf([&](const QString& key) { return !expected.contains(key); });
    EXPECT_EQ(kept, expected);
    // The password has to be the last Connection key written. A new Connection entry therefore
    // belongs before it.
    EXPECT_EQ(memory.writes.indexOf("Connection/Password"),
              memory.writes.lastIndexOf(QRegularExpression("Connection/.*")));
    EXPECT_EQ(memory.entries.value("Connection/Retries"), QStringLiteral("999"));
    EXPECT_EQ(memory.entries.value("Preferences/ConfirmClearAll"), QStringLiteral("1"));
}

TEST_F(OptionsSheetTest, ARefusedWriteKeepsTheSheetOpenAndTheSettingsInUse) {
    MemoryProfile memory;
    store.replace(SettingsLoader::load(memory));
    const AppSettings before = store.snapshot();
    // Nine writes succeed and the tenth is refused, so the failure falls in the middle of the
    // second page, after the first page has been written completely.
    memory.writesBeforeFailure = 6 + 3;  // the Downloads page, then three Connection entries
    answerer.answerDialog([&](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        sheet.tabs()->setCurrentIndex(1);
        retype(control<QLineEdit>(sheet.page(1), "retries"), QStringLiteral("5"));
        sheet.okButton()->click();
        // The refusal has to stop OK: the sheet stays visible on the page that failed, with one
        // message that contains the profile's own error text.
        EXPECT_NE(sheet.result(), QDialog::Accepted);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.activePage(), sheet.page(1));
        EXPECT_EQ(messageTexts(), QStringList{Strings::szProfileNotSaved.arg(memory.writeError())});
        sheet.cancelButton()->click();
        return Modal::IdCancel;
    });
    OptionsSheet::run(memory, store, nullptr, nullptr);
    // The 5 typed above must not be in use, since the page holding it was not saved in full.
    EXPECT_EQ(store.snapshot().m_nRetries, before.m_nRetries);
    EXPECT_EQ(store.snapshot(), before);
}

// A profile under a file cannot be written; the page says where and why and keeps the sheet.
TEST_F(OptionsSheetTest, AnUnwritableProfileKeepsTheSheetOpenWithTheReason) {
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    // Opening for writing creates an empty regular file, and the temporary object closes it again
    // at the end of the statement.
    QFile(blocker).open(QIODevice::WriteOnly);
    // The path treats that regular file as a folder. Creating or opening anything below it fails
    // with ENOTDIR, whichever user runs the test, which is why the message below is built from
    // that error code.
    path = blocker + QStringLiteral("/ferry/ferry.conf");
    restart();
    const AppSettings before = store.snapshot();
    runSheet([&](CPropertySheet& sheet) {
        retype(control<QLineEdit>(sheet.page(0), "downloadDir"), QStringLiteral("/srv/new/"));
        sheet.okButton()->click();
        EXPECT_NE(sheet.result(), QDialog::Accepted);
        EXPECT_TRUE(sheet.isVisible());
        sheet.cancelButton()->click();
    });
    const QString reason =
        Strings::szProfileWriteFailed.arg(path, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    // The reason is nested: the profile's text names the path and the system error, and the page's
    // text wraps it. The list also shows that OK produced one message and that cancelling added
    // none.
    EXPECT_EQ(messageTexts(), QStringList{Strings::szProfileNotSaved.arg(reason)});
    EXPECT_EQ(store.snapshot(), before);
}

// A profile the user cannot read is reported at start and never replaced by the sheet.
TEST_F(OptionsSheetTest, AnUnreadableProfileIsReportedAndNeverOverwritten) {
    // Opens the folder to everyone, so that a different user can get as far as the file and the
    // refusal comes from the file's own permissions, not from the folder's.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    writeEntry(kConnection, kRetries, QStringLiteral("3"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    QFile file(path);
    // Succeeds although the permissions were just cleared, which takes a process that may bypass
    // permission bits, such as one run by root. The bytes are kept for the comparison at the end.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray mine = file.readAll();
    file.close();
    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    {
        // Lives to the end of this block. The profile, the application and the sheet all work
        // while it exists, and the file is reopened after it has gone.
        FileAccessAsOtherUser otherUser;
        profile = std::make_unique<IniProfile>(path);
        CDownloadApp app(*profile);
        app.LoadSettings();
        // LoadSettings() queues the report instead of showing it directly. The list is empty here
        // and holds the message once processEvents() has run.
        EXPECT_EQ(messageTexts(), QStringList());  // after start-up, from the event loop
        QCoreApplication::processEvents();
        EXPECT_EQ(messageTexts(), QStringList{Strings::szProfileUnreadable.arg(path, reason)});
        store.replace(app.settings().snapshot());
        // Drops the start-up message so that the final comparison sees just what the sheet
        // reported.
        answerer.messages.clear();
        runSheet([](CPropertySheet& sheet) {
            sheet.okButton()->click();
            EXPECT_TRUE(sheet.isVisible());
            sheet.cancelButton()->click();
        });
    }
    // The sheet gives a different reason from the failed write tested above: the file is not
    // written because it could not be read. Writing it anyway would replace entries the program
    // has never seen.
    EXPECT_EQ(messageTexts(), QStringList{Strings::szProfileNotSaved.arg(
                                  Strings::szProfileNotReadSoNotWritten.arg(path, reason))});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mine);
}

TEST_F(OptionsSheetTest, ApplyThenCancelKeepsTheAppliedValue) {
    restart();
    runSheet([](CPropertySheet& sheet) {
        sheet.tabs()->setCurrentIndex(1);
        retype(control<QLineEdit>(sheet.page(1), "retries"), QStringLiteral("5"));
        ASSERT_TRUE(sheet.applyButton()->isEnabled());
        // Apply saves the 5 to the file and the store and leaves the sheet open. The button then
        // goes grey until the next edit, and the 6 typed afterwards is discarded by Cancel.
        sheet.applyButton()->click();
        EXPECT_FALSE(sheet.applyButton()->isEnabled());
        EXPECT_TRUE(sheet.isVisible());
        retype(control<QLineEdit>(sheet.page(1), "retries"), QStringLiteral("6"));
        sheet.cancelButton()->click();
    });
    EXPECT_EQ(storedText(kConnection, kRetries), QStringLiteral("5"));
    EXPECT_EQ(store.snapshot().m_nRetries, 5);
}

TEST_F(OptionsSheetTest, LettersInAnIntegerFieldKeepThePage) {
    restart();
    runSheet([this](CPropertySheet& sheet) {
        sheet.tabs()->setCurrentIndex(1);
        // A widget gets keyboard focus only in the active window, and the hasFocus() check below
        // depends on it.
        QApplication::setActiveWindow(&sheet);
        QLineEdit* timeout = control<QLineEdit>(sheet.page(1), "connectTimeout");
        // The second character is the letter o, not a zero, so the text is no integer.
        retype(timeout, QStringLiteral("6o"));
        // The page refuses to be left: the tab bar goes back to index 1, page 2 is not even
        // opened, and the focus returns to the offending field.
        sheet.tabs()->setCurrentIndex(2);
        EXPECT_EQ(sheet.tabs()->currentIndex(), 1);
        EXPECT_EQ(sheet.activePage(), sheet.page(1));
        EXPECT_FALSE(sheet.page(2)->isOpened());
        EXPECT_TRUE(timeout->hasFocus());
        QTest::keyClick(timeout, Qt::Key_Return);      // Enter is OK
        // Rejected is also the result of a dialog that has not finished yet, so the visibility
        // check that follows is needed to tell "still open" from "cancelled".
        EXPECT_EQ(sheet.result(), QDialog::Rejected);  // still open
        EXPECT_TRUE(sheet.isVisible());
        // Two messages: one for the refused tab change and one for Enter.
        EXPECT_EQ(messageTexts(), QStringList(2, Strings::szEnterInteger));
        // The Downloads page was opened and has nothing wrong with it, yet it is not written.
        // Pages are checked before the first write, so one bad field leaves the file untouched.
        EXPECT_FALSE(stored(kDownloads, kLogToFile));  // nothing applied yet
        // Blanks around a number are accepted, and the file receives plain 75.
        retype(timeout, QStringLiteral(" 75 "));
        sheet.okButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    });
    EXPECT_EQ(storedText(kConnection, kConnectTimeout), QStringLiteral("75"));
    EXPECT_EQ(answerer.messages.size(), 2u);
}

TEST_F(OptionsSheetTest, ASecondRunShowsWhatTheFirstSaved) {
    // A value other than 0 or 1 makes it visible if the entry were reduced to a switch or reset on
    // the way.
    writeEntry(kPreferences, kSpareOption, QStringLiteral("7"));
    restart();
    runSheet([](CPropertySheet& sheet) {
        retype(control<QLineEdit>(sheet.page(0), "downloadDir"), QStringLiteral("/srv/incoming/"));
        control<QRadioButton>(sheet.page(0), "layoutMinimized")->click();
        sheet.tabs()->setCurrentIndex(1);
        control<QCheckBox>(sheet.page(1), "useProxy")->click();
        // A scheme before the host names the kind of proxy; an IPv6 host keeps its brackets.
        retype(control<QLineEdit>(sheet.page(1), "httpProxy"), QStringLiteral("socks5h://[::1]"));
        retype(control<QLineEdit>(sheet.page(1), "httpProxyPort"), QStringLiteral("3128"));
        sheet.tabs()->setCurrentIndex(2);
        EXPECT_EQ(sheet.page(2)->findChild<QCheckBox*>("spareOption"), nullptr);
        // The click turns notifications off, since they are on when the file has no entry for
        // them. The server file name switch below starts checked in the same way.
        control<QCheckBox>(sheet.page(2), "notifications")->click();
        EXPECT_TRUE(control<QCheckBox>(sheet.page(2), "useServerFileName")->isChecked());
        control<QCheckBox>(sheet.page(2), "useServerFileName")->click();
        control<QRadioButton>(sheet.page(2), "existingResume")->click();
        sheet.okButton()->click();
    });
    // Loads the settings again from the file, so the second sheet can show just what was really
    // saved and not what the first left in memory.
    restart();
    runSheet([](CPropertySheet& sheet) {
        EXPECT_EQ(control<QLineEdit>(sheet.page(0), "downloadDir")->text(),
                  QStringLiteral("/srv/incoming/"));
        EXPECT_TRUE(control<QRadioButton>(sheet.page(0), "layoutMinimized")->isChecked());
        sheet.tabs()->setCurrentIndex(1);
        EXPECT_TRUE(control<QCheckBox>(sheet.page(1), "useProxy")->isChecked());
        EXPECT_EQ(control<QLineEdit>(sheet.page(1), "httpProxy")->text(),
                  QStringLiteral("socks5h://[::1]"));
        EXPECT_EQ(control<QLineEdit>(sheet.page(1), "httpProxyPort")->text(),
                  QStringLiteral("3128"));
        sheet.tabs()->setCurrentIndex(2);
        EXPECT_FALSE(control<QCheckBox>(sheet.page(2), "notifications")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(sheet.page(2), "useServerFileName")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(sheet.page(2), "existingResume")->isChecked());
        sheet.cancelButton()->click();
    });
    // The second run was cancelled, so these values come from the reload. Resume is stored as
    // policy 2.
    EXPECT_EQ(store.snapshot().m_nExistingFile, 2);
    EXPECT_EQ(store.snapshot().m_strHttpProxy, QStringLiteral("socks5h://[::1]"));
    EXPECT_EQ(store.snapshot().m_bNotifications, 0);
    EXPECT_EQ(store.snapshot().m_bUseServerFileName, 0);
    EXPECT_EQ(storedText(kPreferences, QStringLiteral("UseServerFileName")), QStringLiteral("0"));
    // The spare entry has no control and is written back as it was read.
    EXPECT_EQ(storedText(kPreferences, kSpareOption), QStringLiteral("7"));
    // The number survives as 7 and is not folded to 1, although the field sits among on/off
    // settings.
    EXPECT_EQ(store.snapshot().m_bSpareOption, 7);
}

TEST_F(OptionsSheetTest, DownloadFolderIsSavedWithATrailingSlash) {
    struct Case {
        QString typed;
        QString saved;
    };
    // A slash is added when it is missing and not doubled when it is there: "/data/dl" and
    // "/data/dl/" both save as "/data/dl/". An empty field falls back to the default folder,
    // because adding a slash to nothing would give "/".
    const Case cases[] = {
        {QStringLiteral("/data/dl"), QStringLiteral("/data/dl/")},
        {QStringLiteral("/data/dl/"), QStringLiteral("/data/dl/")},
        {QString(), SettingsLoader::defaultDownloadDir()},  // never the root folder
        // What the INI syntax would cut comes back whole after a restart.
        {QStringLiteral(" /data/a,b;c #d \"e\" \\f ü"),
         QStringLiteral(" /data/a,b;c #d \"e\" \\f ü/")},
    };
    for (const Case& c : cases) {
        restart();
        runSheet([&](CPropertySheet& sheet) {
            retype(control<QLineEdit>(sheet.page(0), "downloadDir"), c.typed);
            sheet.okButton()->click();
        });
        EXPECT_EQ(storedText(kDownloads, kDownloadDir), c.saved) << c.typed.toStdString();
        // The store is checked twice: here for the value OK put into use, and after the second
        // restart for the value read back from the file. An escaping error in the file would show
        // up in the later check.
        EXPECT_EQ(store.snapshot().m_strDownloadDir, c.saved);
        restart();
        EXPECT_EQ(store.snapshot().m_strDownloadDir, c.saved);
    }
}

TEST_F(OptionsSheetTest, DownloadsPageSwitchesAndPickers) {
    QTemporaryDir picked;
    writeEntry(kDownloads, kLogToFile, QStringLiteral("1"));
    writeEntry(kDownloads, kLogFile, QStringLiteral("/var/tmp/ferry.log"));
    writeEntry(kDownloads, kPlaySound, QStringLiteral("0"));
    restart();
    // Two answers for three pickers. The third one, for the sound file, finds none left and counts
    // as cancelled.
    answerer.answerPaths({picked.path(), picked.filePath(QStringLiteral("new.log"))});
    runSheet([&](CPropertySheet& sheet) {
        CPropertyPage* page = sheet.page(0);
        // Logging on at opening: its fields are enabled and Apply already is.
        EXPECT_TRUE(sheet.applyButton()->isEnabled());
        EXPECT_TRUE(control<QLineEdit>(page, "logFile")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(page, "browseLogFile")->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(page, "soundFile")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(page, "browseSoundFile")->isEnabled());
        control<QCheckBox>(page, "playSound")->click();
        EXPECT_TRUE(control<QLineEdit>(page, "soundFile")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(page, "browseSoundFile")->isEnabled());
        // Switched off and on again, so the log file field is seen following the box in both
        // directions while logging still ends up on.
        control<QCheckBox>(page, "logToFile")->click();
        EXPECT_FALSE(control<QLineEdit>(page, "logFile")->isEnabled());
        control<QCheckBox>(page, "logToFile")->click();

        // Text typed elsewhere survives a picker.
        retype(control<QLineEdit>(page, "soundFile"), QStringLiteral("/sounds/bell.wav"));
        control<QPushButton>(page, "browseDownloadDir")->click();
        // The folder picker returns a path without a trailing slash, and the page adds it when
        // filling the field, before anything is saved.
        EXPECT_EQ(control<QLineEdit>(page, "downloadDir")->text(), picked.path() + u'/');
        EXPECT_EQ(control<QLineEdit>(page, "soundFile")->text(),
                  QStringLiteral("/sounds/bell.wav"));
        control<QPushButton>(page, "browseLogFile")->click();
        EXPECT_EQ(control<QLineEdit>(page, "logFile")->text(),
                  picked.filePath(QStringLiteral("new.log")));
        control<QPushButton>(page, "browseSoundFile")->click();  // cancelled: nothing changes
        EXPECT_EQ(control<QLineEdit>(page, "soundFile")->text(),
                  QStringLiteral("/sounds/bell.wav"));
        sheet.okButton()->click();
    });
    // The cancelled picker is counted too. The requests are in click order: folder, log file,
    // sound file.
    ASSERT_EQ(answerer.fileRequests.size(), 3u);
    EXPECT_FALSE(answerer.fileRequests[1].fileMustExist);  // a log file may not exist yet
    EXPECT_TRUE(answerer.fileRequests[2].fileMustExist);
    EXPECT_EQ(answerer.fileRequests[2].defaultSuffix, Strings::szSoundDefExt);
    EXPECT_EQ(storedText(kDownloads, kDownloadDir), picked.path() + u'/');
    EXPECT_EQ(storedText(kDownloads, kLogFile), picked.filePath(QStringLiteral("new.log")));
    EXPECT_EQ(storedText(kDownloads, kSoundFile), QStringLiteral("/sounds/bell.wav"));
    EXPECT_EQ(storedText(kDownloads, kPlaySound), QStringLiteral("1"));
}

TEST_F(OptionsSheetTest, LoggingWithoutALogFileIsSavedOff) {
    writeEntry(kDownloads, kLogToFile, QStringLiteral("1"));
    writeEntry(kDownloads, kLogFile, QStringLiteral("/var/tmp/ferry.log"));
    restart();
    runSheet([](CPropertySheet& sheet) {
        // Logging stays checked while its file name is emptied. OK still succeeds, but it tells
        // the user and saves the switch as 0.
        retype(control<QLineEdit>(sheet.page(0), "logFile"), QString());
        sheet.okButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    });
    EXPECT_EQ(messageTexts(), QStringList{Strings::szLogFileMissing});
    EXPECT_EQ(storedText(kDownloads, kLogToFile), QStringLiteral("0"));
    EXPECT_EQ(store.snapshot().m_bLogToFile, 0);
    restart();
    runSheet([](CPropertySheet& sheet) {
        EXPECT_FALSE(control<QCheckBox>(sheet.page(0), "logToFile")->isChecked());
        EXPECT_FALSE(control<QLineEdit>(sheet.page(0), "logFile")->isEnabled());
        EXPECT_FALSE(sheet.applyButton()->isEnabled());
        sheet.cancelButton()->click();
    });
    // Still the one message from the first run: with logging saved as off, opening the sheet again
    // does not repeat it.
    EXPECT_EQ(answerer.messages.size(), 1u);
}

TEST_F(OptionsSheetTest, ConnectionSwitchesGovernTheirFieldsFromOpening) {
    const char* proxyFields[] = {"httpProxy", "httpProxyPort", "ftpProxy", "ftpProxyPort"};
    for (const bool proxyOn : {false, true}) {
        // The file lives on between the two rounds, so the entries the previous round changed are
        // set again before the restart.
        writeEntry(kConnection, kUseProxy, proxyOn ? QStringLiteral("1") : QStringLiteral("0"));
        writeEntry(kConnection, kUseLogin, QStringLiteral("1"));
        writeEntry(kConnection, kUserName, QStringLiteral("anna"));
        restart();
        // Puts the password directly into the store, so the page has one to show without depending
        // on how a stored entry is decoded.
        store.update([](AppSettings& s) { s.m_strPassword = QStringLiteral("pw!"); });
        runSheet([&](CPropertySheet& sheet) {
            sheet.tabs()->setCurrentIndex(1);
            CPropertyPage* page = sheet.page(1);
            for (const char* name : proxyFields)
                EXPECT_EQ(control<QLineEdit>(page, name)->isEnabled(), proxyOn) << name;
            EXPECT_TRUE(sheet.applyButton()->isEnabled());  // the login switch is on
            EXPECT_TRUE(control<QLineEdit>(page, "password")->isEnabled());
            control<QCheckBox>(page, "useLogin")->click();
            EXPECT_FALSE(control<QLineEdit>(page, "userName")->isEnabled());
            EXPECT_FALSE(control<QLineEdit>(page, "password")->isEnabled());
            // The click reverses the starting state, so both rounds together cover switching the
            // proxy on and switching it off. The four fields must follow at once, before anything
            // is applied.
            control<QCheckBox>(page, "useProxy")->click();
            for (const char* name : proxyFields)
                EXPECT_EQ(control<QLineEdit>(page, name)->isEnabled(), !proxyOn) << name;
            sheet.okButton()->click();
        });
        // Switched off, the login keeps its values.
        EXPECT_EQ(storedText(kConnection, kUseLogin), QStringLiteral("0"));
        EXPECT_EQ(storedText(kConnection, kUserName), QStringLiteral("anna"));
        EXPECT_EQ(storedText(kConnection, kUseProxy),
                  proxyOn ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(store.snapshot().m_strPassword, QStringLiteral("pw!"));
    }
}

TEST_F(OptionsSheetTest, TheTypedPasswordNeverReachesTheProfile) {
    // Covers a new password and a cleared one. In both rounds the store starts with "old", so a
    // field that was ignored would be noticed.
    for (const QString& typed : {QStringLiteral("s3cr3t!"), QString()}) {
        writeEntry(kConnection, kUseLogin, QStringLiteral("1"));
        restart();
        store.update([](AppSettings& s) { s.m_strPassword = QStringLiteral("old"); });
        runSheet([&](CPropertySheet& sheet) {
            sheet.tabs()->setCurrentIndex(1);
            retype(control<QLineEdit>(sheet.page(1), "password"), typed);
            sheet.okButton()->click();
        });
        const QString onFile = storedText(kConnection, kPassword);
        // A cleared password leaves the entry empty, which no start reads as "ask the keyring".
        EXPECT_EQ(onFile, typed.isEmpty() ? QString() : PasswordScrambler::ScramblePassword(typed));
        EXPECT_EQ(store.snapshot().m_strPassword, typed);
        // Searches the raw bytes of the whole file, so the clear text would be found under any
        // entry, not just the password's.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("s3cr3t"));
        // After a restart the password is what was typed, also when it was cleared.
        SettingsLoadHooks hooks;
        // The loader leaves decoding to this hook. With it supplied, the scrambled entry comes
        // back as the text that was typed.
        hooks.unscramblePassword = PasswordScrambler::UnscramblePassword;
        EXPECT_EQ(SettingsLoader::load(*profile, hooks).m_strPassword, typed);
    }
}

TEST_F(OptionsSheetTest, APasswordThatCannotBeStoredKeepsTheSheetOpen) {
    writeEntry(kConnection, kUseLogin, QStringLiteral("1"));
    restart();
    runSheet([this](CPropertySheet& sheet) {
        sheet.tabs()->setCurrentIndex(1);
        QLineEdit* password = control<QLineEdit>(sheet.page(1), "password");
        // One character more than the 99 the two-digit length of the stored form can express.
        retype(password, QString(100, u'p'));
        sheet.okButton()->click();
        // The euro sign follows the four letters of "pass". The message counts from one and says
        // 5, while PasswordScrambler::check() reports index 4 for the same text.
        retype(password, QStringLiteral("pass\u20ACword"));
        sheet.okButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
        EXPECT_EQ(messageTexts(),
                  QStringList({Strings::szPasswordTooLong, Strings::szPasswordCharacter.arg(5)}));
        // Retries comes before the password in the order of writing, so its absence shows that the
        // password is checked before the page writes its first entry.
        EXPECT_FALSE(stored(kConnection, kRetries));  // nothing of the page written
        retype(password, QStringLiteral("ok"));
        sheet.okButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    });
    EXPECT_EQ(storedText(kConnection, kPassword), PasswordScrambler::ScramblePassword("ok"));
}

// Start-up takes the proxy from the environment until the connection page has been applied.
TEST_F(OptionsSheetTest, AppliedConnectionPageEndsDiscovery) {
    // The environment belongs to the whole test process, so the old value is put back at the end.
    // The checks in between are EXPECTs, which do not leave the function; an ASSERT that failed
    // here would skip the restoring and affect later tests.
    const QByteArray saved = qgetenv("http_proxy");
    qputenv("http_proxy", "http://cache.lan:3128/");
    // Each call is a complete start with its own profile and application, so nothing but the file
    // and the environment carries over from one to the next.
    const auto startUp = [this] {
        IniProfile restarted(path);
        CDownloadApp app(restarted);
        app.LoadSettings();
        return app.settings().snapshot();
    };
    const AppSettings first = startUp();
    // The URL is taken apart: the scheme and the final slash are dropped, and "cache.lan" and 3128
    // land in separate settings.
    EXPECT_EQ(first.m_nUseProxy, 1);
    EXPECT_EQ(first.m_strHttpProxy, QStringLiteral("cache.lan"));
    EXPECT_EQ(first.m_nHttpProxyPort, 3128);
    EXPECT_FALSE(stored(kConnection, kUseProxy));  // discovery writes nothing

    store.replace(first);  // the sheet of that run shows the discovered proxy
    runSheet([](CPropertySheet& sheet) {
        sheet.tabs()->setCurrentIndex(1);
        control<QCheckBox>(sheet.page(1), "useProxy")->click();  // off
        sheet.okButton()->click();
    });
    const AppSettings later = startUp();
    EXPECT_EQ(later.m_nUseProxy, 0);  // the stored choice, although the environment names a proxy
    EXPECT_EQ(storedText(kConnection, kUseProxy), QStringLiteral("0"));
    // A null value means that the variable was not set at all, which differs from set but empty,
    // so it is removed instead of being set to nothing.
    if (saved.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", saved);
}

TEST_F(OptionsSheetTest, StayOnTopChangesTheMainWindowAtOnce) {
    QMainWindow mainWindow;
    mainWindow.show();
    writeEntry(kPreferences, kExistingFile, QStringLiteral("7"));  // hand-edited policy
    restart();
    runSheet(
        [&](CPropertySheet& sheet) {
            sheet.tabs()->setCurrentIndex(2);
            CPropertyPage* page = sheet.page(2);
            EXPECT_FALSE(sheet.applyButton()->isEnabled());  // opening alone changes nothing
            // A policy of 7 matches none of the three buttons, so none is checked.
            for (const char* name : {"existingOverwrite", "existingRename", "existingResume"})
                EXPECT_FALSE(control<QRadioButton>(page, name)->isChecked()) << name;
            control<QCheckBox>(page, "stayOnTop")->click();
            sheet.applyButton()->click();
            EXPECT_TRUE(mainWindow.windowFlags() & Qt::WindowStaysOnTopHint);
            // Qt hides a window when its flags change, so it has to be shown again after the hint
            // is set or removed. This check and its twin below would catch a missing show.
            EXPECT_TRUE(mainWindow.isVisible());
            control<QCheckBox>(page, "stayOnTop")->click();
            sheet.applyButton()->click();
            EXPECT_FALSE(mainWindow.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_TRUE(mainWindow.isVisible());
            sheet.cancelButton()->click();
        },
        &mainWindow);
    EXPECT_EQ(storedText(kPreferences, kStayOnTop), QStringLiteral("0"));
    // Applying with no button checked stores -1, so the 7 is not kept.
    EXPECT_EQ(storedText(kPreferences, kExistingFile), QStringLiteral("-1"));
}

TEST_F(OptionsSheetTest, TheOptionsCommandRunsTheSheetOnTheApplication) {
    CDownloadApp app(*profile);
    // Starts the application in full, because the sheet is opened by its menu action here and not
    // by calling OptionsSheet::run() from the test.
    ASSERT_TRUE(app.InitInstance({}));
    answerer.answerDialog([](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        sheet.tabs()->setCurrentIndex(2);
        control<QCheckBox>(sheet.page(2), "stayOnTop")->click();
        sheet.okButton()->click();
        return Modal::IdOk;
    });
    app.queueView()->actions()->action(QueueActions::Options)->trigger();
    // Comparing the whole list shows that exactly one dialog opened and that it was the options
    // sheet.
    EXPECT_EQ(answerer.dialogTitles, std::vector<QString>{Strings::szOptionsCaption});
    EXPECT_EQ(app.settings().snapshot().m_bStayOnTop, 1);
    EXPECT_TRUE(app.mainFrame()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(storedText(kPreferences, kStayOnTop), QStringLiteral("1"));
}

// Tab goes through each page as it reads, top to bottom and left to right, and no two
// controls of a page answer the same Alt key.
TEST_F(OptionsSheetTest, TabFollowsTheLayoutAndEveryMnemonicIsUnique) {
    runSheet([](CPropertySheet& sheet) {
        for (int index = 0; index < sheet.pageCount(); ++index) {
            sheet.tabs()->setCurrentIndex(index);
            QWidget* page = sheet.page(index);
            SCOPED_TRACE(page->objectName().toStdString());
            const QStringList letters = mnemonics(sheet, page);
            // A set drops repeated letters, so equal sizes mean that no letter occurs twice. The
            // letters are printed on failure to show which one clashes.
            EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
                << qPrintable(letters.join(u' '));
            const QList<QWidget*> chain = tabChain(page);
            // Counted independently of the chain. A smaller chain would mean that Tab cannot reach
            // some control, and the order check below would not notice that.
            qsizetype focusable = 0;
            for (QWidget* w : page->findChildren<QWidget*>())
                focusable += (w->focusPolicy() & Qt::TabFocus) ? 1 : 0;
            EXPECT_EQ(chain.size(), focusable);
            for (qsizetype i = 1; i < chain.size(); ++i) {
                // Controls may sit in different group boxes, each with its own coordinates, so
                // positions are mapped to the page before they are compared.
                const QRect before(chain[i - 1]->mapTo(page, QPoint(0, 0)), chain[i - 1]->size());
                const QRect after(chain[i]->mapTo(page, QPoint(0, 0)), chain[i]->size());
                // Two controls share a row when their vertical spans overlap. With heights of 20,
                // tops 10 and 15 span 10 to 29 and 15 to 34: same row, so the left edge must grow.
                // Tops 10 and 40 do not overlap, so the second must be lower.
                const bool sameRow =
                    after.top() <= before.bottom() && before.top() <= after.bottom();
                const bool reads =
                    sameRow ? after.left() > before.left() : after.top() > before.top();
                EXPECT_TRUE(reads) << qPrintable(chain[i - 1]->objectName()) << " then "
                                   << qPrintable(chain[i]->objectName());
            }
        }
        sheet.reject();
    });
}
