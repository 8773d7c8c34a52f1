/*
 * Counts the finished and failed items of a run and words one notification from the two counts,
 * keeping the name, path or reason of only the first of each kind.
 */
#include "engine/RunSummary.h"

#include "res/NotifyStrings.h"

void RunSummary::add(const ItemReport& report) {
    using State = ItemReport::State;
    if (report.state == State::Done) {
        if (m_done++ == 0) {
            m_firstDoneName = report.fileName;
            m_firstDonePath = report.path;
        }
    } else if (report.state == State::Failed) {
        if (m_failed++ == 0) {
            m_firstFailedName = report.fileName;
            m_firstReason = report.reason;
        }
    }
}

QString RunSummary::title() const {
    if (m_failed == 0) return m_done == 1 ? Strings::szNotifyDoneOne : Strings::szNotifyDoneMany;
    return m_failed == 1 ? Strings::szNotifyFailedOne : Strings::szNotifyFailedMany;
}

QString RunSummary::body() const {
    QString failure = Strings::szNotifyFailure.arg(m_firstFailedName, m_firstReason);
    if (m_failed == 0)
        return m_done == 1 ? m_firstDoneName : Strings::szNotifyDoneCount.arg(m_done);
    if (m_done == 0 && m_failed == 1) return failure;
    // With 2 done and 1 failed both counts come before the first failure, whose text goes in last
    // so that a "%1" in a file name is not filled by a later arg.
    return Strings::szNotifyMixed.arg(m_done).arg(m_failed).arg(failure);
}
