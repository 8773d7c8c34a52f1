/*
 * Scheduling is read back from the info text alone: a case-sensitive search for the marker decides
 * it.
 */
#include "queue/ScheduleText.h"

#include <QDateTime>

#include "res/QueueStrings.h"

QString ScheduleText::format(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(Strings::szScheduleFormat);
}

bool ScheduleText::isScheduled(const QString& info) {
    return info.contains(Strings::szScheduleMarker, Qt::CaseSensitive);
}
