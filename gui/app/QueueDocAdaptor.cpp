#include "gui/app/QueueDocAdaptor.h"

#include <QDBusConnection>

#include "app/AutomationNames.h"
#include "gui/app/CDownloadApp.h"
#include "gui/app/CQueueDoc.h"
#include "gui/app/QueueFileHandOver.h"
#include "gui/app/UrlHandOver.h"
#include "gui/queue/CQueueView.h"
#include "queue/IntakeCheck.h"

namespace {

CQueueView* currentView() {
    CDownloadApp* app = CDownloadApp::instance();
    return app ? app->queueView() : nullptr;
}

void replyError(const QDBusMessage& message, const QString& name, const QString& text) {
    message.setDelayedReply(true);
    QDBusConnection::sessionBus().send(message.createErrorReply(name, text));
}

void replyNoDocument(const QDBusMessage& message) {
    replyError(message, AutomationNames::kNoDocumentError,
               QStringLiteral("Ferry has no queue open."));
}

}  // namespace

QueueDocAdaptor::QueueDocAdaptor(CQueueDoc* document) : QDBusAbstractAdaptor(document) {}

void QueueDocAdaptor::AddUrl(const QString& url, const QString& comment,
                             const QDBusMessage& message) {
    AddUrls({url}, comment, message);
}

void QueueDocAdaptor::AddUrls(const QStringList& urls, const QString& comment,
                              const QDBusMessage& message) {
    CQueueView* view = currentView();
    if (!view) {
        replyNoDocument(message);
        return;
    }
    QStringList refused = UrlHandOver::addAll(*view, urls, comment);
    if (refused.isEmpty()) return;
    // One line per refused address, so a client can tell them apart.
    for (QString& reason : refused) reason = IntakeCheck::singleLine(reason);
    replyError(message, AutomationNames::kInvalidUrlError, refused.join(QLatin1Char('\n')));
}

int QueueDocAdaptor::RowCount() {
    CQueueView* view = currentView();
    return view ? view->rowCount() : 0;
}

void QueueDocAdaptor::DownloadUrls(const QStringList& urls, const QString& comment,
                                   const QDBusMessage& message) {
    CQueueView* view = currentView();
    QString refused;
    if (!view) {
        replyNoDocument(message);
    } else if (!UrlHandOver::download(*view, urls, comment, refused)) {
        replyError(message, AutomationNames::kInvalidUrlError, refused);
    }
}

void QueueDocAdaptor::OpenQueueFile(const QString& path, const QDBusMessage& message) {
    CQueueView* view = currentView();
    QString error;
    if (!view) {
        replyNoDocument(message);
    } else if (!QueueFileHandOver::receive(*view, path, error)) {
        replyError(message, AutomationNames::kCannotOpenError, error);
    }
}
