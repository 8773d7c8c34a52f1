#pragma once

#include <QString>

// Texts of the internet layer that the user may see as the reason of a failed open or read.
namespace Strings {

inline const QString szNetCannotResolve = QStringLiteral("The server name could not be found");
inline const QString szNetCannotConnect = QStringLiteral("The server could not be reached");
inline const QString szNetTimedOut = QStringLiteral("The server did not answer in time");
inline const QString szNetLoginDenied = QStringLiteral("The server refused the user name or password");
inline const QString szNetFileNotFound = QStringLiteral("The file was not found on the server");
inline const QString szNetCertificate =
    QStringLiteral("The server's certificate could not be verified");
inline const QString szNetTooManyRedirects = QStringLiteral("The server redirected too many times");
inline const QString szNetUnsupportedScheme =
    QStringLiteral("The address (or a redirect) uses a scheme other than http, https or ftp");
inline const QString szNetConnectionLost = QStringLiteral("The connection was lost");
inline const QString szNetTransferCut = QStringLiteral("The server sent less data than it announced");
inline const QString szNetBadReply = QStringLiteral("The server sent an invalid reply");
inline const QString szNetProxy = QStringLiteral("The proxy could not be used");
inline const QString szNetAborted = QStringLiteral("The transfer was cancelled");
inline const QString szNetSessionClosed = QStringLiteral("The internet session was closed");
inline const QString szNetClosed = QStringLiteral("The transfer was closed");
inline const QString szNetOther = QStringLiteral("The transfer failed");
// A reason followed by the network library's own detail.
inline const QString szNetReasonFormat = QStringLiteral("%1 (%2)");

}  // namespace Strings
