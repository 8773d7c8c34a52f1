#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/CDownloadApp.h"
#include "app/CommandLine.h"
#include "frame/CMainFrame.h"
#include "platform/IniProfile.h"
#include "queue/CQueueView.h"

using namespace SettingsKeys;

TEST(CommandLine, ParsesOptionsAndOneQueueFile) {
    const auto parse = [](QStringList args) { return CommandLine::parse(QStringList{"ferry"} + args); };
    EXPECT_TRUE(parse({}).queueFile.isEmpty());
    EXPECT_EQ(parse({"saved.fq"}).queueFile, QStringLiteral("saved.fq"));
    EXPECT_TRUE(parse({"--help"}).showHelp);
    EXPECT_TRUE(parse({"-h"}).showHelp);
    EXPECT_TRUE(parse({"--version"}).showVersion);
    EXPECT_FALSE(parse({"--frobnicate"}).error.isEmpty());
    EXPECT_FALSE(parse({"a.fq", "b.fq"}).error.isEmpty());
    EXPECT_EQ(parse({"--", "-odd name.fq"}).queueFile, QStringLiteral("-odd name.fq"));
}

class StartupTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    IniProfile profile{dir.filePath(QStringLiteral("ferry.conf"))};
};

TEST_F(StartupTest, ShowsTheEmptyQueueWithDefaultsLoaded) {
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_FALSE(app.mainFrame()->isMinimized());
    EXPECT_EQ(app.mainFrame()->windowTitle(), QStringLiteral("Ferry"));
    EXPECT_EQ(app.queueView()->list()->columnCount(), 3);
    EXPECT_EQ(app.queueView()->rowCount(), 0);
    EXPECT_EQ(app.settings().snapshot().m_nMaxWindows, 999);
    EXPECT_EQ(CDownloadApp::instance(), &app);
}

TEST_F(StartupTest, StartMinimizedSwitchMinimizesTheWindow) {
    profile.WriteProfileInt(kPreferences, kStartMinimized, 1);
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.mainFrame()->isMinimized());
}
