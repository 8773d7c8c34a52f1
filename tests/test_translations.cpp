// Runs with LANGUAGE=de (see tests/CMakeLists.txt): the program's German catalogue is found and
// the main window speaks German.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>

#include "app/AppSettingsStore.h"
#include "engine/ProgressFigures.h"
#include "gui/app/Translations.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/TransfersView.h"
#include "gui/platform/CPropertySheet.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "queue/TransferModel.h"
#include "res/FrameStrings.h"

TEST(Translations, TheMainWindowSpeaksTheUsersLanguage) {
    // Checked first and fatally: under another language every text below would differ, and the
    // failures would hide the real cause.
    ASSERT_EQ(qEnvironmentVariable("LANGUAGE"), "de");
    // The catalogue goes in before the frame is built, so texts looked up during construction
    // already find it.
    ASSERT_TRUE(Translations::install(*qApp));
    AppSettingsStore settings;
    CMainFrame frame(settings, nullptr);
    QStringList menus;
    // Comparing the whole list checks the number and order of the menus too, and the ampersands
    // keep the keyboard mnemonics under test.
    for (QAction* menu : frame.menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "&Warteschlange", "&Hilfe"}));
    EXPECT_EQ(frame.queueView()->actions()->action(QueueActions::Close)->text(), "&Beenden");
    EXPECT_EQ(frame.queueView()->actions()->action(QueueActions::Download)->text(),
              "&Herunterladen");
    EXPECT_EQ(
        frame.transfers()->headerData(TransferModel::ColumnState, Qt::Horizontal, Qt::DisplayRole),
        "Zustand");
    EXPECT_EQ(Strings::szReady, QStringLiteral("Bereit"));
}

// The real program's help and its answer to a wrong option, Qt's part of that answer included.
TEST(Translations, TheCommandLineSpeaksTheUsersLanguage) {
    const struct {
        QStringList arguments;
        int exitCode;
        QByteArray output;
        QByteArray errors;
    } cases[] = {
        {{"--help"}, 0, "Aufruf: ferry [OPTION]... [WARTESCHLANGENDATEI]\n", ""},
        {{"--bogus"},
         2,
         "",
         "ferry: Unbekannte Option 'bogus'.\n„ferry --help“ gibt weitere Auskunft.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess ferry;
        // The child process inherits this test's environment, so LANGUAGE=de reaches it without
        // being passed on.
        ferry.start(QStringLiteral(FERRY_BINARY), c.arguments);
        // False means a failed start or 30 seconds without an exit; the test stops there, since
        // the exit code and output would mean nothing.
        ASSERT_TRUE(ferry.waitForFinished(30000));
        EXPECT_EQ(ferry.exitCode(), c.exitCode);
        const QByteArray output = ferry.readAllStandardOutput();
        // Only the beginning is compared, because the help goes on after its usage line.
        EXPECT_TRUE(output.startsWith(c.output)) << output.toStdString();
        EXPECT_TRUE(ferry.readAllStandardError().endsWith(c.errors));
    }
}

// Sizes, rates and their units: German words, and numbers in the notation of the locale.
TEST(Translations, UnitsSpeakTheUsersLanguage) {
    ASSERT_TRUE(Translations::install(*qApp));
    // A default-constructed QLocale copies the current default, which is put back after the loop
    // so that later checks and tests don't inherit a changed one.
    const QLocale before;
    const struct {
        QLocale locale;
        const char* received;
        const char* smallCount;
        const char* rate;
    } cases[] = {
        {QLocale::c(), "1.5 KiB von 1.95 MiB", "1000 Byte", "8000.00 Mibit/s"},
        {QLocale(QLocale::German, QLocale::Germany), "1,5 KiB von 1,95 MiB", "1000 Byte",
         "8000,00 Mibit/s"},
    };
    // Only the number notation changes between the rows. The words come from the installed
    // catalogue, so even the C locale gives "von".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        // 1536 / 1024 is 1.5 KiB and 2048000 / 1048576 is about 1.953, shown as 1.95 MiB.
        EXPECT_EQ(ProgressFigures::receivedText(1536, 2048000), QString::fromUtf8(c.received));
        // 1000 is below 1024, so it stays in bytes, without decimals or a group separator.
        EXPECT_EQ(ProgressFigures::byteCountText(1000), QString::fromUtf8(c.smallCount));
        // The rate is in bits per second. The product, 8388608000, exceeds a 32-bit int, hence the
        // qint64 on the first factor.
        EXPECT_EQ(ProgressFigures::rateText(qint64(8000) * 1024 * 1024), QString::fromUtf8(c.rate));
    }
    QLocale::setDefault(before);
    TransferEntry e;
    e.state = TransferEntry::State::Downloading;
    e.received = 10;
    e.contentLength = 20;
    EXPECT_TRUE(TransferModel::sizeText(e).contains(QStringLiteral(" von ")))
        << TransferModel::sizeText(e).toStdString();
    // Qt's own texts in the same language: the standard buttons of a sheet.
    CPropertySheet sheet(QStringLiteral("Sheet"));
    EXPECT_EQ(sheet.cancelButton()->text(), QStringLiteral("Abbrechen"));
}
