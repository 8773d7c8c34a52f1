#pragma once

#include <QDBusMessage>
#include <QString>
#include <QVariantList>

#include "app/AutomationNames.h"

// A call of the queue's bus interface on the running Ferry's document.
inline QDBusMessage queueCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, method);
    call.setArguments(arguments);
    return call;
}
