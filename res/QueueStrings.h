#pragma once

#include <QString>

// Texts of the queue view.
namespace Strings {

inline const QString szColumnUrl = QStringLiteral("Address");
inline const QString szColumnInfo = QStringLiteral("Information");
inline const QString szColumnComment = QStringLiteral("Comment");
inline const QString szPendingInfo = QStringLiteral("Waiting");
inline const QString szStartedInfo = QStringLiteral("Started");

}  // namespace Strings
