#pragma once

#include "gui/queue/DownloadWindowFactory.h"

// Opens real download windows: one CDownloadDlg per group of addresses, shown and running.
class DownloadDlgFactory : public DownloadWindowFactory {
public:
    QWidget* open(CQueueView* view, const QStringList& urls, const QStringList& comments,
                  Focus focus, QString& failure) override;
    QWidget* openItems(CQueueView* view, const std::vector<DownloadItem>& items, Focus focus,
                       QString& failure) override;
    bool reportsToLedger() const override { return true; }
};
