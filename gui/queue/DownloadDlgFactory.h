#pragma once

#include "gui/queue/DownloadWindowFactory.h"

// Opens real download windows: one CDownloadDlg per group of addresses, shown and running.
class DownloadDlgFactory : public DownloadWindowFactory {
public:
    QWidget* open(CQueueView* view, const QStringList& urls, const QStringList& comments,
                  Focus focus, QString& failure) override;
};
