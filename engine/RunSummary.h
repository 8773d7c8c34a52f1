#pragma once

#include <QString>

#include "engine/ItemReport.h"

// What a download window tells the desktop when its run ends: gathered from the ends of its
// URLs, so one window gives one notification however many URLs it held.
class RunSummary {
public:
    // Takes the ends (done, failed, cancelled); other states change nothing.
    void add(const ItemReport& report);

    // Something arrived or failed for good; a run only cancelled tells nothing.
    bool worthTelling() const { return m_done + m_failed > 0; }
    int doneCount() const { return m_done; }
    int failedCount() const { return m_failed; }
    QString title() const;
    QString body() const;
    // The file to open: the only one that arrived; empty otherwise.
    QString openPath() const { return m_done == 1 ? m_firstDonePath : QString(); }
    // A file to show in its folder: the first that arrived.
    QString shownPath() const { return m_firstDonePath; }

private:
    int m_done = 0;
    int m_failed = 0;
    QString m_firstDoneName;
    QString m_firstDonePath;
    QString m_firstFailedName;
    QString m_firstReason;
};
