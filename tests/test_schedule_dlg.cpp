/*
 * Drives the schedule dialog through its widgets: a calendar gives the day, a masked text field
 * the 12-hour time, and arrow buttons or keys step the part of the time under the caret. The tests
 * set the field or the calendar, act, and read back the shown text, the caret, the count of beeps
 * or the seconds left in m_time after accepting. Table cases build a dialog of their own, so none
 * starts from another's leftovers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "gui/options/CScheduleDlg.h"
#include "gui/options/SpinArrows.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

const QDateTime kAfternoon(QDate(2026, 5, 4), QTime(15, 7, 42));

}  // namespace

TEST(ScheduleDialog, OpensOnTheGivenMomentRoundedDownToTheMinute) {
    const struct {
        QTime time;
        const char* shown;
    } cases[] = {
        {QTime(15, 7, 42), "03:07 PM"},
        {QTime(0, 5, 59), "12:05 AM"},
        {QTime(12, 0), "12:00 PM"},
        {QTime(11, 59), "11:59 AM"},
    };
    // Hour 0 shows as 12 AM and hour 12 as 12 PM. Seconds are dropped, so 00:05:59 is 12:05 AM and
    // not 12:06.
    for (const auto& c : cases) {
        CScheduleDlg dialog(nullptr, QDateTime(QDate(2026, 5, 4), c.time));
        EXPECT_EQ(dialog.timeEdit()->displayText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.calendar()->selectedDate(), QDate(2026, 5, 4));
    }
    // Read before the dialog opens, so the check holds even if midnight passes in between.
    const QDate before = QDate::currentDate();
    CScheduleDlg today;
    const QDate shown = today.calendar()->selectedDate();
    EXPECT_TRUE(shown == before || shown == QDate::currentDate());
}

// A step changes one field alone; at a limit the text stays and a beep sounds. The marker has just
// two states, so either arrow flips it.
TEST(ScheduleDialog, ArrowsStepTheFieldUnderTheCaret) {
    enum Arrow { Up, Down, KeyUp };
    const struct {
        const char* before;
        int caret;
        Arrow arrow;
        const char* after;
        int beeps;
    } cases[] = {
        {"05:30 PM", 2, Up, "05:30 PM", 1},    // on the separator
        {"05:30 PM", 5, Down, "05:30 PM", 1},  // on the space
        {"12:30 PM", 0, Up, "12:30 PM", 1},    // no wrap past 12
        {"12:30 PM", 1, Down, "11:30 PM", 0},
        {"01:30 PM", 1, Down, "01:30 PM", 1},  // no wrap below 01
        {"01:30 PM", 0, Up, "02:30 PM", 0},
        {"10:59 AM", 3, Up, "10:59 AM", 1},  // no carry into the hour
        {"10:00 AM", 4, Down, "10:00 AM", 1},
        {"10:09 AM", 4, Up, "10:10 AM", 0},
        {"10:09 AM", 6, Up, "10:09 PM", 0},
        {"10:09 am", 7, Down, "10:09 PM", 0},  // AM in any case becomes PM
        {"10:09 PM", 6, Down, "10:09 AM", 0},
        {"10:09 pm", 8, Up, "10:09 AM", 0},  // anything but AM becomes AM
        {"04:20 PM", 3, KeyUp, "04:21 PM", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.before << " caret " << c.caret << " arrow " << c.arrow);
        ScriptedAnswerer answerer;
        CScheduleDlg dialog(nullptr, kAfternoon);
        dialog.show();
        QLineEdit* field = dialog.timeEdit();
        field->setText(QString::fromLatin1(c.before));
        // The mask moves a bare caret onto a field; a selection can still end on the separator.
        if (c.caret == 2 || c.caret == 5)
            field->setSelection(c.caret - 2, 2);
        else
            field->setCursorPosition(c.caret);
        // The mask can move the caret, so the start is confirmed first; otherwise a case could
        // pass on the wrong field.
        ASSERT_EQ(field->cursorPosition(), c.caret);
        if (c.arrow == KeyUp)
            QTest::keyClick(field, Qt::Key_Up);
        else
            QTest::mouseClick(
                c.arrow == Up ? dialog.spin()->upButton() : dialog.spin()->downButton(),
                Qt::LeftButton);
        EXPECT_EQ(field->displayText(), QString::fromLatin1(c.after));
        // The caret has to survive the new text, or a second click would step another field.
        EXPECT_EQ(field->cursorPosition(), c.caret);
        EXPECT_EQ(answerer.beeps, c.beeps);
    }
}

// Twelve counts as hour 0 of its half-day, so 12:30 AM is 00:30 and 12:30 PM stays 12:30. Minutes
// are added on top of the hour: 11:90 PM is 23:00 plus 90 minutes, 00:30 on the next day.
TEST(ScheduleDialog, OkBuildsTheLocalMomentOfTheChosenDay) {
    const QDate day(2026, 3, 14);
    const struct {
        const char* typed;
        QDateTime expected;
    } cases[] = {
        {"12:30 AM", QDateTime(day, QTime(0, 30))},
        {"12:30 PM", QDateTime(day, QTime(12, 30))},
        {"01:05 PM", QDateTime(day, QTime(13, 5))},
        {"11:05 AM", QDateTime(day, QTime(11, 5))},
        {"01:05 pm", QDateTime(day, QTime(13, 5))},  // the marker in either case
        {"07:30 pM", QDateTime(day, QTime(19, 30))},
        {"07:30 am", QDateTime(day, QTime(7, 30))},
        {"10:75 AM", QDateTime(day, QTime(11, 15))},            // minutes past 59 carry over
        {"11:90 PM", QDateTime(day.addDays(1), QTime(0, 30))},  // into the next day
    };
    for (const auto& c : cases) {
        CScheduleDlg dialog(nullptr, kAfternoon);
        dialog.calendar()->setSelectedDate(day);
        dialog.timeEdit()->setText(QString::fromLatin1(c.typed));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_time, c.expected.toSecsSinceEpoch()) << c.typed;
    }
}

TEST(ScheduleDialog, TypedLowerCaseMarkersShowInUpperCase) {
    CScheduleDlg dialog(nullptr, kAfternoon);
    dialog.show();
    QLineEdit* field = dialog.timeEdit();
    // Position 6 is the first letter of the marker. Under a mask typing overwrites, so the two
    // keys replace PM.
    field->setCursorPosition(6);
    QTest::keyClicks(field, QStringLiteral("am"));
    EXPECT_EQ(field->displayText(), QStringLiteral("03:07 AM"));
}

TEST(ScheduleDialog, AltTMovesTheFocusToTheTimeField) {
    CScheduleDlg dialog(nullptr, kAfternoon);
    dialog.show();
    // Qt gives keyboard focus and runs shortcuts only in the active window.
    QApplication::setActiveWindow(&dialog);
    dialog.calendar()->setFocus();
    ASSERT_FALSE(dialog.timeEdit()->hasFocus());
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // The label is found by its buddy, the widget its mnemonic focuses, so the link is checked as
    // well as the letter.
    const auto time = std::find_if(labels.begin(), labels.end(), [&](QLabel* label) {
        return label->buddy() == dialog.timeEdit();
    });
    ASSERT_NE(time, labels.end());
    EXPECT_EQ((*time)->text(), QStringLiteral("&Time:"));
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(dialog.timeEdit()->hasFocus());
}
