// Runs with LANGUAGE=de (see tests/CMakeLists.txt): the program's German catalogue is found and
// the main window speaks German.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "app/AppSettingsStore.h"
#include "gui/app/Translations.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/TransfersView.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "queue/TransferModel.h"
#include "res/FrameStrings.h"

TEST(Translations, TheMainWindowSpeaksTheUsersLanguage) {
    ASSERT_EQ(qEnvironmentVariable("LANGUAGE"), "de");
    ASSERT_TRUE(Translations::install(*qApp));
    AppSettingsStore settings;
    CMainFrame frame(settings, nullptr);
    QStringList menus;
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
