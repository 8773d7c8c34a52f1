/*
 * Serves bus calls in two stages: addresses are checked at once on the bus thread, while changes
 * to the queue travel as a closure through the call line to the user-interface thread. The closure
 * carries its own copy of the message, so it can answer after the slot has returned. It looks up
 * the view only when it runs, and its Moment decides whether sound, downloads or questions follow
 * or the rows are merely kept.
 */
#include "gui/app/QueueDocAdaptor.h"

#include <QDBusConnection>
#include <utility>

#include "app/AutomationNames.h"
#include "gui/app/CDownloadApp.h"
#include "gui/app/QueueFileHandOver.h"
#include "gui/app/UrlHandOver.h"
#include "gui/queue/CQueueView.h"
#include "queue/IntakeCheck.h"

namespace {

using Moment = QueueCallLine::Moment;

// On the user-interface thread only.
CQueueView* currentView() {
    CDownloadApp* app = CDownloadApp::instance();
    return app ? app->queueView() : nullptr;
}

void send(const QDBusMessage& reply) { QDBusConnection::sessionBus().send(reply); }

QDBusMessage errorReply(const QDBusMessage& message, const QString& name, const QString& text) {
    return message.createErrorReply(name, text);
}

QDBusMessage noDocumentReply(const QDBusMessage& message) {
    return errorReply(message, AutomationNames::kNoDocumentError,
                      QStringLiteral("Ferry has no queue open."));
}

// One line per refused address, so a client can tell them apart; empty when none was refused.
QString refusedLines(QStringList refused) {
    // A line break inside a reason would look like another refused address to a client that splits
    // on it, so each reason is flattened before joining.
    for (QString& reason : refused) reason = IntakeCheck::singleLine(reason);
    return refused.join(QLatin1Char('\n'));
}

}  // namespace

QueueDocAdaptor::QueueDocAdaptor(QObject* anchor, QueueCallLine& line)
    : QDBusAbstractAdaptor(anchor), m_line(line) {}

void QueueDocAdaptor::handOn(const QDBusMessage& message, std::function<void(Moment)> apply) {
    // Set before submitting: without it Qt would send an empty reply when the slot returns, ahead
    // of the closure's own answer.
    message.setDelayedReply(true);
    m_line.submit(std::move(apply));
}

void QueueDocAdaptor::AddUrl(const QString& url, const QString& comment,
                             const QDBusMessage& message) {
    AddUrls({url}, comment, message);
}

void QueueDocAdaptor::AddUrls(const QStringList& urls, const QString& comment,
                              const QDBusMessage& message) {
    QStringList refused;
    std::vector<QueueRow> rows = UrlHandOver::take(urls, comment, refused);
    const QString refusal = refusedLines(refused);
    if (rows.empty()) {
        if (!refusal.isEmpty()) {
            message.setDelayedReply(true);
            send(errorReply(message, AutomationNames::kInvalidUrlError, refusal));
        }
        // An empty list succeeds with nothing to do: no delayed reply was set, so Qt sends the
        // plain reply itself.
        return;
    }
    // Mutable so that the rows can be moved out, which makes the closure good for one run. With
    // three addresses and one refused, two rows go in first, then the error reply names the
    // refused one.
    handOn(message, [message, rows = std::move(rows), refusal](Moment moment) mutable {
        CQueueView* view = currentView();
        if (!view) return send(noDocumentReply(message));
        UrlHandOver::addTaken(*view, std::move(rows), moment == Moment::Running);
        send(refusal.isEmpty() ? message.createReply()
                               : errorReply(message, AutomationNames::kInvalidUrlError, refusal));
    });
}

int QueueDocAdaptor::RowCount(const QDBusMessage& message) {
    message.setDelayedReply(true);
    m_line.count([message](int rows) { send(message.createReply(rows)); });
    // Ignored by the bus, since the delayed reply carries the count.
    return 0;
}

void QueueDocAdaptor::DownloadUrls(const QStringList& urls, const QString& comment,
                                   const QDBusMessage& message) {
    std::vector<QueueRow> rows;
    QString refused;
    if (!UrlHandOver::takeEvery(urls, comment, rows, refused)) {
        message.setDelayedReply(true);
        send(errorReply(message, AutomationNames::kInvalidUrlError, refused));
        return;
    }
    if (rows.empty()) return;
    handOn(message, [message, rows = std::move(rows)](Moment moment) mutable {
        CQueueView* view = currentView();
        if (!view) return send(noDocumentReply(message));
        // A quitting program keeps the rows for the next start instead of starting them.
        if (moment == Moment::Running)
            UrlHandOver::downloadTaken(*view, std::move(rows));
        else
            UrlHandOver::addTaken(*view, std::move(rows), false);
        send(message.createReply());
    });
}

void QueueDocAdaptor::OpenQueueFile(const QString& path, const QDBusMessage& message) {
    // The path is checked on the user-interface thread, not here. The reply leaves before the user
    // is asked, as receive only schedules the question.
    handOn(message, [message, path](Moment moment) {
        CQueueView* view = currentView();
        if (!view) return send(noDocumentReply(message));
        QString error;
        if (!QueueFileHandOver::receive(*view, path, error, moment == Moment::Running))
            return send(errorReply(message, AutomationNames::kCannotOpenError, error));
        send(message.createReply());
    });
}
