#include "gui/app/QueueFileHandOver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QTimer>

#include "app/AutomationNames.h"
#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"

namespace {

constexpr int kCallTimeoutMs = 30000;

// Only a file that can be read at all is handed on, so that both sides name the same cause.
bool readableFile(const QFileInfo& file) { return file.isFile() && file.isReadable(); }

void askToDownload(CQueueView& view, int first, int last, const QString& path) {
    // The user opened the file elsewhere: the window that asks comes to the front.
    if (QWidget* window = view.window(); window->isVisible()) {
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
    }
    const QString question =
        Strings::szDownloadHandedFile.arg(last - first + 1).arg(QFileInfo(path).fileName());
    if (Modal::messageBox(question, Modal::MbYesNo | Modal::MbIconQuestion, &view) == Modal::IdYes)
        view.DownloadRows(first, last);
}

}  // namespace

QueueFileHandOver::Result QueueFileHandOver::forward(const QString& path, QString& message) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() ||
        !bus.interface()->isServiceRegistered(AutomationNames::kService).value())
        return Result::NotRunning;
    const QFileInfo file(path);
    if (!readableFile(file)) {
        message = Strings::szCannotOpenPrefix + path;
        return Result::Refused;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        AutomationNames::kService, AutomationNames::kDocumentPath, AutomationNames::kQueueInterface,
        QStringLiteral("OpenQueueFile"));
    call << file.absoluteFilePath();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage) return Result::HandedOver;
    // A Ferry without a queue (an automation service) or one that left in between: start anew.
    if (reply.errorName() == AutomationNames::kNoDocumentError ||
        reply.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.UnknownObject") ||
        reply.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown"))
        return Result::NotRunning;
    message = reply.errorMessage();
    return Result::Refused;
}

bool QueueFileHandOver::receive(CQueueView& view, const QString& path, QString& error, bool ask) {
    const QFileInfo file(path);
    if (!file.isAbsolute() || !readableFile(file)) {
        error = Strings::szCannotOpenPrefix + path;
        return false;
    }
    const int first = view.rowCount();
    QString reason;
    if (!QueueFile(view).restore(file.filePath(), &reason)) {
        error = Strings::szCannotOpenBecause.arg(path, reason);
        return false;
    }
    const int last = view.rowCount() - 1;
    if (last < first || !ask) return true;
    // The caller gets its answer first; the question waits for the user.
    QTimer::singleShot(0, &view,
                       [&view, first, last, path] { askToDownload(view, first, last, path); });
    return true;
}
