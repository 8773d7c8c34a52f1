/*
 * Lets the user pick a date and a 12-hour time and turns the two into seconds since 1970. The time
 * has two forms: the field shows "09:05 PM" while m_strTime holds "0905PM", and UpdateData
 * converts between them. Clicks on the arrows and the Up and Down keys both end in OnDeltaPos,
 * which reads the field, steps the part under the caret and writes the result back. Accepting
 * reads the field once more and leaves the moment in m_time.
 */
#include "gui/options/CScheduleDlg.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/LeadingNumber.h"
#include "gui/options/SpinArrows.h"
#include "gui/platform/AccessibleNames.h"
#include "gui/platform/Modal.h"
#include "res/StartStrings.h"

namespace {

// Caret positions of the displayed form "hh:mm AM".
constexpr int kSeparator = 2;
constexpr int kSpace = 5;
constexpr int kMinutesStart = 3;
constexpr int kMarkerStart = 6;

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString displayForm(const QString& value) {
    return value.mid(0, 2) + u':' + value.mid(2, 2) + u' ' + value.mid(4, 2);
}

}  // namespace

CScheduleDlg::CScheduleDlg(QWidget* parent, const QDateTime& now)
    : QDialog(parent),
      m_spin(new SpinArrows(this)),
      m_timeEdit(new QLineEdit(this)),
      m_calendar(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("scheduleDialog"));
    setWindowTitle(Strings::szScheduleTitle);
    m_calendar->setObjectName(QStringLiteral("scheduleCalendar"));
    m_calendar->setGridVisible(true);
    m_timeEdit->setObjectName(QStringLiteral("scheduleTime"));
    m_timeEdit->setAccessibleDescription(Strings::szScheduleHint);
    // The marker's letters are taken in either case and shown in upper case.
    m_timeEdit->setInputMask(QStringLiteral("99:99 >AA;_"));
    m_timeEdit->installEventFilter(this);

    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(0);
    timeRow->addWidget(m_timeEdit);
    timeRow->addWidget(m_spin);
    timeRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(Strings::szScheduleDateLabel, m_calendar);
    auto* timeLabel = new QLabel(Strings::szScheduleTimeLabel, this);
    timeLabel->setBuddy(m_timeEdit);
    form->addRow(timeLabel, timeRow);
    // The arrows stand as tall as the field they step.
    m_spin->setFixedHeight(m_timeEdit->sizeHint().height());
    auto* hint = new QLabel(Strings::szScheduleHint, this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CScheduleDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CScheduleDlg::reject);
    connect(m_spin, &SpinArrows::deltaPos, this, &CScheduleDlg::OnDeltaPos);
    // Has to come after the layouts are installed: the label that addRow makes for the calendar
    // becomes a child of the dialog only then, and nameBuddies searches the children.
    AccessibleNames::nameBuddies(this);
    OnInitDialog(now);
}

void CScheduleDlg::OnInitDialog(const QDateTime& now) {
    const QTime time = now.time();
    // Hours 0 and 12 both leave the remainder 0 and are shown as 12: 00:05 becomes "1205AM", 13:05
    // becomes "0105PM".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    m_strTime = twoDigits(hour12) + twoDigits(time.minute()) +
                (time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    m_calendar->setSelectedDate(now.date());
    UpdateData(false);
    m_timeEdit->setFocus();
    m_timeEdit->setCursorPosition(0);
}

QString CScheduleDlg::valueForm(const QString& displayed) {
    return displayed.mid(0, 2) + displayed.mid(kMinutesStart, 2) + displayed.mid(kMarkerStart, 2);
}

void CScheduleDlg::UpdateData(bool saveAndValidate) {
    // displayText, unlike text, keeps an unfilled place as an underscore, so the fixed positions
    // used by valueForm hold even when a digit is missing.
    if (saveAndValidate)
        m_strTime = valueForm(m_timeEdit->displayText());
    else
        m_timeEdit->setText(displayForm(m_strTime));
}

// The value form after one step on the field under the caret, or an empty text when the step
// is refused (the caret on the separator or the space, or the value would leave its range).
QString CScheduleDlg::steppedText(int caret, int delta) const {
    const QString hour = m_strTime.mid(0, 2);
    const QString minutes = m_strTime.mid(2, 2);
    const QString marker = m_strTime.mid(4, 2);
    if (caret < kSeparator) {
        // The step is subtracted, so -1 from the up arrow turns 09 into 10. Past 12 or below 1 it
        // is refused, not wrapped, and the marker is left alone.
        const int next = leadingNumber(QStringView(hour)) - delta;
        if (next > 12 || next < 1) return {};
        return twoDigits(next) + minutes + marker;
    }
    // OnDeltaPos turns away caret 2 before calling, which leaves 3 and 4 for the minutes. They do
    // not carry into the hour: a step up from 59 is refused.
    if (caret < kSpace) {
        const int next = leadingNumber(QStringView(minutes)) - delta;
        if (next > 59 || next < 0) return {};
        return hour + twoDigits(next) + marker;
    }
    const QString last = m_strTime.right(2);
    // Both directions flip the marker, and whatever is not AM, a half-filled marker included,
    // becomes AM.
    const bool morning = last.compare(QStringLiteral("AM"), Qt::CaseInsensitive) == 0;
    return hour + minutes + (morning ? QStringLiteral("PM") : QStringLiteral("AM"));
}

void CScheduleDlg::OnDeltaPos(int delta) {
    const int caret = m_timeEdit->cursorPosition();
    if (caret == kSeparator || caret == kSpace) {
        Modal::beep();
        return;
    }
    // Takes in what was typed since the last step, so the step starts from the time on show.
    UpdateData(true);
    const QString next = steppedText(caret, delta);
    if (next.isEmpty()) {
        Modal::beep();
        return;
    }
    m_strTime = next;
    UpdateData(false);
    // Setting the text moves the caret; putting it back lets repeated steps act on the same part.
    m_timeEdit->setCursorPosition(caret);
}

qint64 CScheduleDlg::localMoment(const QDate& date, int hour, int minute) {
    constexpr qint64 kMinutesPerDay = 24 * 60;
    // The input mask asks for digits but does not check their range, so the excess is carried into
    // the date. "13:75 PM" arrives as hour 25 and minute 75, in all 1575 minutes: one day and 135
    // minutes, or 02:15 on the next day.
    const qint64 total = qint64(hour) * 60 + minute;
    const QDate day = date.addDays(total / kMinutesPerDay);
    const int inDay = int(total % kMinutesPerDay);
    return QDateTime(day, QTime(inDay / 60, inDay % 60), Qt::LocalTime).toSecsSinceEpoch();
}

void CScheduleDlg::accept() {
    UpdateData(true);
    int hour = leadingNumber(QStringView(m_strTime).mid(0, 2));
    const int minute = leadingNumber(QStringView(m_strTime).mid(2, 2));
    const bool afternoon =
        m_strTime.right(2).compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0;
    // 12 counts as 0 before the afternoon's 12 hours are added, so 12:30 AM gives 00:30 and 12:30
    // PM gives 12:30.
    if (hour == 12) hour = 0;
    if (afternoon) hour += 12;
    m_time = localMoment(m_calendar->selectedDate(), hour, minute);
    QDialog::accept();
}

// The arrow keys in the time field step it like the arrows beside it.
bool CScheduleDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_timeEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            OnDeltaPos(key == Qt::Key_Up ? -1 : +1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
