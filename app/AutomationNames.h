#pragma once

#include <QString>

// Where Ferry's automation service lives on the session bus.
namespace AutomationNames {

inline const QString kService = QStringLiteral("org.ferry.Ferry");
inline const QString kApplicationPath = QStringLiteral("/org/ferry/Ferry");
inline const QString kApplicationInterface = QStringLiteral("org.ferry.Ferry.Application");
inline const QString kDocumentPath = QStringLiteral("/org/ferry/Ferry/Document");
inline const QString kQueueInterface = QStringLiteral("org.ferry.Ferry.Queue");
inline const QString kInvalidUrlError = QStringLiteral("org.ferry.Ferry.Error.InvalidUrl");
inline const QString kCannotOpenError = QStringLiteral("org.ferry.Ferry.Error.CannotOpen");
inline const QString kNoDocumentError = QStringLiteral("org.ferry.Ferry.Error.NoDocument");

// Each instance also owns a name of its own, so that several can run side by side.
QString instanceService(qint64 pid);

}  // namespace AutomationNames
