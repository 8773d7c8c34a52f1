#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "queue/DownloadLedger.h"

class CQueueView;
class QWidget;

// Makes the download windows of a start. Every start opens its windows through the installed
// factory, so a test can count the windows and the addresses each got without running a download.
class DownloadWindowFactory {
public:
    // Whether a new window takes the keyboard focus when it shows. The windows of a start all
    // leave it but the last, so the focus moves once per start rather than once per window.
    enum class Focus { Take, Leave };

    virtual ~DownloadWindowFactory() = default;
    // Creates a window for `view` holding the addresses with their comments (same index), shows
    // it and starts its run. Returns the top-level window, or nullptr when it could not be
    // created, with the reason in `failure` where one is known; the window lives on its own
    // from then on.
    virtual QWidget* open(CQueueView* view, const QStringList& urls, const QStringList& comments,
                          Focus focus, QString& failure) = 0;
    // The same for items that may carry the record of their own file; by default the addresses
    // and comments alone.
    virtual QWidget* openItems(CQueueView* view, const std::vector<DownloadItem>& items,
                               Focus focus, QString& failure);
    // Whether the windows report their URLs' states and ends to the view's ledger (the real
    // windows do); those of others leave the ledger when their window opens.
    virtual bool reportsToLedger() const { return false; }
};

namespace DownloadWindows {

// Installs the factory (not owned); nullptr restores the real download windows.
void setFactory(DownloadWindowFactory* factory);
DownloadWindowFactory& factory();

}  // namespace DownloadWindows
