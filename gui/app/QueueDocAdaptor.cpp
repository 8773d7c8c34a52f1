#include "gui/app/QueueDocAdaptor.h"

#include <QDBusConnection>

#include "app/AutomationNames.h"
#include "gui/app/CDownloadApp.h"
#include "gui/app/CQueueDoc.h"
#include "gui/app/UrlHandOver.h"
#include "gui/queue/CQueueView.h"
#include "res/AppStrings.h"

namespace {

CQueueView* currentView() {
    CDownloadApp* app = CDownloadApp::instance();
    return app ? app->queueView() : nullptr;
}

void replyError(const QDBusMessage& message, const QString& name, const QString& text) {
    message.setDelayedReply(true);
    QDBusConnection::sessionBus().send(message.createErrorReply(name, text));
}

}  // namespace

QueueDocAdaptor::QueueDocAdaptor(CQueueDoc* document) : QDBusAbstractAdaptor(document) {}

void QueueDocAdaptor::AddUrl(const QString& url, const QString& comment,
                             const QDBusMessage& message) {
    CQueueView* view = currentView();
    if (!view) {
        replyError(message, AutomationNames::kNoDocumentError,
                   QStringLiteral("Ferry has no queue open."));
    } else if (QString reason; !UrlHandOver::add(*view, url, comment, &reason)) {
        replyError(message, AutomationNames::kInvalidUrlError, reason);
    }
}

int QueueDocAdaptor::RowCount() {
    CQueueView* view = currentView();
    return view ? view->rowCount() : 0;
}
