#pragma once

#include <QString>

// The info text of a scheduled row, and the test for it.
class ScheduleText {
public:
    // The moment (seconds since 1970) in local time, always containing the schedule marker.
    static QString format(qint64 seconds);
    // True when a row with this info text counts as scheduled.
    static bool isScheduled(const QString& info);
};
