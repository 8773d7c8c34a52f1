/*
 * Checks the interface conventions that hold across Ferry's windows: names for screen readers, a
 * keyboard shortcut, field sizes, tool bar pictures on dark palettes and the detection of cut-off
 * cells. The tests build the real widgets and measure them directly. Where layout matters, they
 * show the widget and let pending events run before reading its size. The options sheet is modal,
 * so its checks run inside a handler given to the scripted answerer beforehand, which then answers
 * with Cancel.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include "app/AppSettingsStore.h"
#include "gui/engine/CCommentDlg.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/ToolPictures.h"
#include "gui/frame/TransfersView.h"
#include "gui/options/CAddUrlDlg.h"
#include "gui/options/CScheduleDlg.h"
#include "gui/options/OptionsSheet.h"
#include "gui/options/SpinArrows.h"
#include "gui/platform/CPropertyPage.h"
#include "gui/platform/CPropertySheet.h"
#include "gui/platform/TruncatedCellTips.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "res/OptionsStrings.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

// Asks the accessibility interface and not the widget's property, so a name that Qt derives by
// itself, such as from a window title, counts too. A widget without an interface, or a null one,
// gives an empty string and fails the callers' checks.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every label's buddy under `root` has a name a screen reader can say.
void expectNamedBuddies(QWidget* root, const char* where) {
    int buddies = 0;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->buddy()) continue;
        ++buddies;
        // Reads the property itself, so here the name has to be set on the buddy explicitly; the
        // label's text alone is not enough.
        EXPECT_FALSE(label->buddy()->accessibleName().isEmpty())
            << where << ": " << label->text().toStdString();
    }
    // Without this, a window whose labels had lost their buddies would pass with nothing checked.
    EXPECT_GT(buddies, 0) << where;
}

// Light pixels of the icon's 24-pixel picture.
int lightPixels(const QIcon& icon) {
    // The loops use the image's real size, since an icon may return a pixmap smaller or larger
    // than the one asked for.
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Mostly transparent pixels are left out whatever their colour. Of the rest, a grey of
            // 0xee has lightness 238 and counts, while black has 0 and does not.
            if (c.alpha() > 100 && c.lightness() > 200) ++count;
        }
    return count;
}

}  // namespace

TEST(Conventions, ListedWidgetsHaveAccessibleNames) {
    AppSettingsStore settings;
    CMainFrame frame(settings, nullptr);
    frame.show();
    EXPECT_FALSE(accessibleName(frame.queueView()->list()).isEmpty());
    EXPECT_FALSE(accessibleName(frame.transfersView()).isEmpty());

    CDownloadDlg window(frame.queueView());
    // The window is never started here; its progress bar exists once the constructor is done.
    EXPECT_FALSE(accessibleName(window.findChild<QProgressBar*>("progress")).isEmpty());

    CScheduleDlg schedule(&frame);
    EXPECT_FALSE(accessibleName(schedule.timeEdit()).isEmpty());
    EXPECT_FALSE(accessibleName(schedule.spin()->upButton()).isEmpty());
    EXPECT_FALSE(accessibleName(schedule.spin()->downButton()).isEmpty());
    expectNamedBuddies(&schedule, "schedule");
    CAddUrlDlg addUrl;
    expectNamedBuddies(&addUrl, "add address");
    CCommentDlg comment;
    expectNamedBuddies(&comment, "comment");

    ScriptedAnswerer answerer;
    MemoryProfile profile;
    // The handler has to be registered before OptionsSheet::run, which opens the sheet that it
    // inspects.
    answerer.answerDialog([](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        expectNamedBuddies(sheet.page(0), "downloads page");
        sheet.tabs()->setCurrentIndex(1);
        expectNamedBuddies(sheet.page(1), "connection page");
        return int(Modal::IdCancel);
    });
    OptionsSheet::run(profile, settings, nullptr, &frame);
}

TEST(Conventions, QuitHasCtrlQ) {
    AppSettingsStore settings;
    CQueueView view(settings);
    // Looks through the whole list of shortcuts, so the action may have others beside Ctrl+Q.
    EXPECT_TRUE(view.actions()
                    ->action(QueueActions::Close)
                    ->shortcuts()
                    .contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
}

TEST(Conventions, TheScheduleArrowsStandAsTallAsTheirField) {
    CScheduleDlg schedule;
    schedule.show();
    // Lets the layout settle, since the heights are compared right after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(schedule.spin()->height(), schedule.timeEdit()->height());
    // One pixel of slack for an odd height: a field of 25 pixels may be split into two arrows of
    // 12, which add up to 24.
    EXPECT_GE(schedule.spin()->upButton()->height() + schedule.spin()->downButton()->height(),
              schedule.timeEdit()->height() - 1);
}

TEST(Conventions, TheDownloadsPageShowsAPathWhole) {
    AppSettingsStore settings;
    ScriptedAnswerer answerer;
    MemoryProfile profile;
    answerer.answerDialog([](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        auto* folder = sheet.page(0)->findChild<QLineEdit*>("downloadDir");
        // The sample is measured in the field's own font, so the demand grows with the font and is
        // not tied to a fixed pixel width.
        EXPECT_GE(folder->width(),
                  folder->fontMetrics().horizontalAdvance(Strings::szPathWidthSample));
        return int(Modal::IdCancel);
    });
    OptionsSheet::run(profile, settings, nullptr, nullptr);
}

TEST(Conventions, ToolBarPicturesStayVisibleOnADarkPalette) {
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2a, 0x2e));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    EXPECT_FALSE(ToolPictures::isDark(light));
    EXPECT_TRUE(ToolPictures::isDark(dark));
    for (const char* name : {"download", "about", "quit"}) {
        SCOPED_TRACE(name);
        // The margin asks for clearly more light pixels, so a few that differ at the edges of a
        // shape are not enough.
        EXPECT_GT(lightPixels(ToolPictures::picture(name, dark)),
                  lightPixels(ToolPictures::picture(name, light)) + 20);
    }
    // The main window follows a change of palette.
    AppSettingsStore settings;
    // Built under the application's palette, which has to be a light one for the count to rise
    // later.
    CMainFrame frame(settings, nullptr);
    QAction* download = frame.queueView()->actions()->action(QueueActions::Download);
    const int before = lightPixels(download->icon());
    frame.setPalette(dark);
    // No events are processed in between: the icon has to be replaced by the time setPalette
    // returns.
    EXPECT_GT(lightPixels(download->icon()), before);
}

TEST(Conventions, ACellTooNarrowForItsTextIsTruncated) {
    QStandardItemModel model(1, 2);
    model.setItem(
        0, 0,
        new QStandardItem(QStringLiteral("http://example.invalid/a/rather/long/address.iso")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("ok")));
    QTreeView view;
    view.setModel(&model);
    // The widths come after setModel, because the header has no columns to resize until a model is
    // set.
    view.setColumnWidth(0, 60);
    view.setColumnWidth(1, 120);
    view.show();
    QCoreApplication::processEvents();
    // The address needs far more than 60 pixels, while "ok" fits its column with room to spare.
    EXPECT_TRUE(TruncatedCellTips::isTruncated(&view, model.index(0, 0)));
    EXPECT_FALSE(TruncatedCellTips::isTruncated(&view, model.index(0, 1)));
}
