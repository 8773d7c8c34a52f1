#pragma once

#include <QString>

// Texts of the internet layer that the user may see as the reason of a failed open or read.
namespace Strings {

inline const QString szNetCannotResolve = QStringLiteral("The server name could not be found");
inline const QString szNetCannotConnect = QStringLiteral("The server could not be reached");
inline const QString szNetTimedOut = QStringLiteral("The server did not answer in time");
inline const QString szNetLoginDenied = QStringLiteral("The server refused the login");
inline const QString szNetAccessDenied = QStringLiteral("The server refused access to the file");
inline const QString szNetBadAddress = QStringLiteral("The address is not valid");
inline const QString szNetFileNotFound = QStringLiteral("The file was not found on the server");
inline const QString szNetCertificate =
    QStringLiteral("The server's certificate could not be verified");
inline const QString szNetTooManyRedirects = QStringLiteral("The server redirected too many times");
inline const QString szNetUnsupportedScheme =
    QStringLiteral("The address (or a redirect) uses a scheme other than http, https or ftp");
inline const QString szNetConnectionLost = QStringLiteral("The connection was lost");
inline const QString szNetTransferCut = QStringLiteral("The server sent less data than it announced");
inline const QString szNetBadReply = QStringLiteral("The server sent an invalid reply");
// Replies that are not the file, refused before anything is saved.
inline const QString szNetBadLength =
    QStringLiteral("The server sent an invalid reply (a length that is too large or conflicts)");
inline const QString szNetInterimReply =
    QStringLiteral("The server sent an interim reply (1xx) instead of the file");
inline const QString szNetNoContent = QStringLiteral("The server sent no file (204 No Content)");
inline const QString szNetRedirectWithoutAddress =
    QStringLiteral("The server redirected without naming a new address");
inline const QString szNetUnaskedRange =
    QStringLiteral("The server sent only part of the file although the whole was asked for");
inline const QString szNetRangeMismatch =
    QStringLiteral("The server sent more or less than the part it announced");
inline const QString szNetProxy = QStringLiteral("The proxy could not be used");
inline const QString szNetAborted = QStringLiteral("The transfer was cancelled");
inline const QString szNetSessionClosed = QStringLiteral("The internet session was closed");
inline const QString szNetClosed = QStringLiteral("The transfer was closed");
inline const QString szNetOther = QStringLiteral("The transfer failed");
// A reason followed by the network library's own detail.
inline const QString szNetReasonFormat = QStringLiteral("%1 (%2)");

}  // namespace Strings
