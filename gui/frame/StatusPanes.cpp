/*
 * Fills four labels at the right of a status bar from a list's model, its selection and a clock.
 * The text helpers only format; refresh gathers the values, hands them to setPaneText and arms a
 * one-shot timer for the next minute. Changes in the list reach refresh through scheduleRefresh,
 * which queues it, while the timer and setClock call it directly.
 */
#include "gui/frame/StatusPanes.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include "gui/queue/RowSelection.h"
#include "res/FrameStrings.h"

namespace {

// Room around a pane's text inside its frame.
constexpr int kPanePadding = 10;

}  // namespace

// The list must already have its model: the connections go to the model and selection model it has
// now, and one set later is not followed.
StatusPanes::StatusPanes(QStatusBar* bar, QAbstractItemView* list, QObject* parent)
    : QObject(parent), m_list(list), m_clock([] { return QDateTime::currentDateTime(); }) {
    static const char* const names[PaneCount] = {"paneCount", "paneSelected", "paneDate",
                                                 "paneTime"};
    for (int p = 0; p < PaneCount; ++p) {
        m_panes[p] = new QLabel(bar);
        m_panes[p]->setObjectName(QLatin1StringView(names[p]));
        m_panes[p]->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(m_panes[p]);
    }

    QAbstractItemModel* model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &StatusPanes::scheduleRefresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &StatusPanes::scheduleRefresh);
    connect(model, &QAbstractItemModel::modelReset, this, &StatusPanes::scheduleRefresh);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StatusPanes::scheduleRefresh);

    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StatusPanes::refresh);
    refresh();
}

void StatusPanes::setClock(Clock clock) {
    m_clock = std::move(clock);
    refresh();
}

// Many rows arriving at once (a queue file, a long paste) cost one refresh, not one per row.
void StatusPanes::scheduleRefresh() {
    if (m_refreshPending) return;
    m_refreshPending = true;
    // Queued, so it runs from the event loop once the code now changing the rows has returned.
    QMetaObject::invokeMethod(this, &StatusPanes::refresh, Qt::QueuedConnection);
}

void StatusPanes::refresh() {
    m_refreshPending = false;
    const QDateTime now = m_clock();
    setPaneText(Count, rowCountText(m_list->model()->rowCount()));
    setPaneText(Selected, selectedCountText(RowSelection::rows(*m_list->selectionModel())));
    setPaneText(Date, dateText(now));
    setPaneText(Time, timeText(now));
    // Restarts the timer from the moment just shown, so one late wake does not carry into the
    // next.
    armForNextMinute(now);
}

// A little past the turn, so a coarse timer never wakes just before it.
void StatusPanes::armForNextMinute(const QDateTime& now) {
    constexpr int kMinuteMs = 60 * 1000;
    constexpr int kPastTurnMs = 200;
    const QTime time = now.time();
    // At 12:34:45.250 this is 45250, so the timer runs 60000 - 45250 + 200 = 14950 ms and is due
    // at 12:35:00.200.
    const int intoMinute = time.second() * 1000 + time.msec();
    m_timer.start(kMinuteMs - intoMinute + kPastTurnMs);
}

void StatusPanes::setPaneText(Pane which, const QString& text) {
    QLabel* label = m_panes[which];
    if (label->text() == text) return;
    label->setText(text);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + kPanePadding);
}

void StatusPanes::setMenuOpen(bool open) {
    for (QLabel* label : m_panes) label->setVisible(!open);
}

QString StatusPanes::rowCountText(int rows) { return Strings::szRowCountFormat.arg(rows); }

QString StatusPanes::selectedCountText(int selected) {
    return Strings::szSelectedCountFormat.arg(selected);
}

QString StatusPanes::dateText(const QDateTime& moment) {
    return QLocale().toString(moment, Strings::szDatePaneFormat);
}

QString StatusPanes::timeText(const QDateTime& moment) {
    const QTime time = moment.time();
    // Hours 0 and 12 both give 12, and 13 gives 1. The suffix comes from the original hour, since
    // hour12 no longer tells the halves of the day apart: 00:05 becomes 12:05 with szAmSuffix,
    // 13:05 becomes 1:05 with szPmSuffix.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString clock =
        QTime(hour12, time.minute(), time.second()).toString(Strings::szTimePaneFormat);
    return clock + (time.hour() >= 12 ? Strings::szPmSuffix : Strings::szAmSuffix);
}
