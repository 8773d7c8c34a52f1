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
