#pragma once

#include <QString>

// Texts of URL intake, the comment and add-address dialogs and the queue's editing commands.
namespace Strings {

// Ends every line of clipboard text; the copy command puts it after each address.
inline const QString szLineBreak = QStringLiteral("\n");
// The caption suffix of the comment dialog is the part of an address after the last of these.
inline const QString szSuffixSeparators = QStringLiteral("/\\");

inline const QString szEmptyDropMessage =
    QStringLiteral("The dropped text is empty. Drag the text of an address onto the queue.");
inline const QString szBadUrlPrefix =
    QStringLiteral("This is not an address that Ferry can download, so it was not added:\n");

// %1 the character's code (U+0000), %2 its position (from 1), %3 the address.
inline const QString szControlCharacterRefused = QStringLiteral(
    "This address holds the control character %1 at position %2, which no address may hold, "
    "so it was not added:\n%3");
// %1 the length in bytes, %2 the most that is taken.
inline const QString szAddressTooLong = QStringLiteral(
    "This address is %1 bytes long; Ferry takes addresses of up to %2 bytes, so it was not "
    "added.");
inline const QString szCommentTooLong = QStringLiteral(
    "This comment is %1 bytes long; Ferry takes comments of up to %2 bytes, so the address "
    "was not added.");

// Follows the first reason when a paste had several items refused; %1 how many.
inline const QString szMoreRefused =
    QStringLiteral("\n\nIn all, %1 pasted items were refused for reasons like this one.");

inline const QString szCommentCaption = QStringLiteral("Comment");
inline const QString szCommentCaptionSeparator = QStringLiteral(" - ");
inline const QString szCommentLabel = QStringLiteral("&Comment:");

inline const QString szAddUrlCaption = QStringLiteral("Add Address");
inline const QString szAddUrlPrefixLabel = QStringLiteral("&Scheme:");
inline const QString szAddUrlAddressLabel = QStringLiteral("&Address:");
inline const QString szDefaultPrefix = QStringLiteral("http://");
inline const QString szAddressMissing =
    QStringLiteral("Type the address to add, or press Cancel.");

inline const QString szConfirmCommentAll =
    QStringLiteral("No row is selected. Set the comment of every row in the queue?");
inline const QString szConfirmClearAll =
    QStringLiteral("No row is selected. Remove every row from the queue?");

inline const QString szClipboardOpenFailed = QStringLiteral(
    "The clipboard could not be opened; another program may be using it. Nothing was copied.");
inline const QString szClipboardEmptyFailed = QStringLiteral(
    "The clipboard could not be emptied; another program may be using it. Nothing was copied.");
inline const QString szClipboardSetFailed = QStringLiteral(
    "The clipboard did not take the addresses. Nothing was copied; try again.");

// Sounds of the intake: an address taken into the queue, a pasted item refused.
inline const QString szAddedSound = QStringLiteral("added");
inline const QString szRejectedSound = QStringLiteral("rejected");

}  // namespace Strings
