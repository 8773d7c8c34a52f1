/*
 * Gives each way a transfer can fail its own short reason, from finding the server to a reply that
 * does not fit the request. The texts are clauses without a full stop because they are built into
 * longer messages, for example before the bracketed detail of szNetReasonFormat. Keep that form
 * when adding one.
 */
#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the internet layer that the user may see as the reason of a failed open or read.
namespace Strings {

inline constexpr TrText szNetCannotResolve{
    QT_TRANSLATE_NOOP("Strings", "The server name could not be found")};
inline constexpr TrText szNetCannotConnect{
    QT_TRANSLATE_NOOP("Strings", "The server could not be reached")};
inline constexpr TrText szNetTimedOut{
    QT_TRANSLATE_NOOP("Strings", "The server did not answer in time")};
// About the name and password; the next text is for a file the server withholds.
inline constexpr TrText szNetLoginDenied{
    QT_TRANSLATE_NOOP("Strings", "The server refused the login")};
inline constexpr TrText szNetAccessDenied{
    QT_TRANSLATE_NOOP("Strings", "The server refused access to the file")};
inline constexpr TrText szNetBadAddress{QT_TRANSLATE_NOOP("Strings", "The address is not valid")};
inline constexpr TrText szNetFileNotFound{
    QT_TRANSLATE_NOOP("Strings", "The file was not found on the server")};
inline constexpr TrText szNetCertificate{
    QT_TRANSLATE_NOOP("Strings", "The server's certificate could not be verified")};
inline constexpr TrText szNetTooManyRedirects{
    QT_TRANSLATE_NOOP("Strings", "The server redirected too many times")};
// Names redirects too, since an http address can lead to another scheme only after the first
// reply.
inline constexpr TrText szNetUnsupportedScheme{QT_TRANSLATE_NOOP(
    "Strings", "The address (or a redirect) uses a scheme other than http, https or ftp")};
inline constexpr TrText szNetConnectionLost{
    QT_TRANSLATE_NOOP("Strings", "The connection was lost")};
// Can be told from a lost connection only when the server gave a length to compare with.
inline constexpr TrText szNetTransferCut{
    QT_TRANSLATE_NOOP("Strings", "The server sent less data than it announced")};
inline constexpr TrText szNetBadReply{
    QT_TRANSLATE_NOOP("Strings", "The server sent an invalid reply")};
// Replies that are not the file, refused before anything is saved.
inline constexpr TrText szNetBadLength{QT_TRANSLATE_NOOP(
    "Strings", "The server sent an invalid reply (a length that is too large or conflicts)")};
inline constexpr TrText szNetInterimReply{
    QT_TRANSLATE_NOOP("Strings", "The server sent an interim reply (1xx) instead of the file")};
// 204 counts as a success in HTTP, so a test for error statuses alone would let it pass as an
// empty file.
inline constexpr TrText szNetNoContent{
    QT_TRANSLATE_NOOP("Strings", "The server sent no file (204 No Content)")};
inline constexpr TrText szNetRedirectWithoutAddress{
    QT_TRANSLATE_NOOP("Strings", "The server redirected without naming a new address")};
// Saved as it is, such a part would look like the complete file.
inline constexpr TrText szNetUnaskedRange{QT_TRANSLATE_NOOP(
    "Strings", "The server sent only part of the file although the whole was asked for")};
// Covers both directions, unlike szNetTransferCut, which is only for too little data.
inline constexpr TrText szNetRangeMismatch{
    QT_TRANSLATE_NOOP("Strings", "The server sent more or less than the part it announced")};
inline constexpr TrText szNetProxy{QT_TRANSLATE_NOOP("Strings", "The proxy could not be used")};
inline constexpr TrText szNetAborted{QT_TRANSLATE_NOOP("Strings", "The transfer was cancelled")};
// Ends the session as a whole; the next text concerns a single transfer.
inline constexpr TrText szNetSessionClosed{
    QT_TRANSLATE_NOOP("Strings", "The internet session was closed")};
inline constexpr TrText szNetClosed{QT_TRANSLATE_NOOP("Strings", "The transfer was closed")};
// The general wording, for a failure that none of the reasons above describes.
inline constexpr TrText szNetOther{QT_TRANSLATE_NOOP("Strings", "The transfer failed")};
// A reason followed by the network library's own detail.
inline const QString szNetReasonFormat = QStringLiteral("%1 (%2)");

}  // namespace Strings
