#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of URL intake, the comment and add-address dialogs and the queue's editing commands.
namespace Strings {

// Ends every line of clipboard text; the copy command puts it after each address.
inline const QString szLineBreak = QStringLiteral("\n");
// The caption suffix of the comment dialog is the part of an address after the last of these.
inline const QString szSuffixSeparators = QStringLiteral("/\\");

inline constexpr TrText szEmptyDropMessage{QT_TRANSLATE_NOOP(
    "Strings", "The dropped text is empty. Drag the text of an address onto the queue.")};
// %1 the address.
inline constexpr TrText szBadUrl{QT_TRANSLATE_NOOP(
    "Strings", "This is not an address that Ferry can download, so it was not added:\n%1")};

inline constexpr TrText szCommentCaption{QT_TRANSLATE_NOOP("Strings", "Comment")};
inline constexpr TrText szCommentCaptionSeparator{QT_TRANSLATE_NOOP("Strings", " - ")};
inline constexpr TrText szCommentLabel{QT_TRANSLATE_NOOP("Strings", "&Comment:")};
// %1 the character's code (U+0000), %2 its position (from 1), %3 the address.
inline constexpr TrText szControlCharacterRefused{QT_TRANSLATE_NOOP(
    "Strings",
    "This address holds the control character %1 at position %2, which no address may hold, "
    "so it was not added:\n%3")};
// %1 the mark's code (U+202E), %2 its position (from 1), %3 the address with its marks shown.
inline constexpr TrText szDirectionMarkRefused{QT_TRANSLATE_NOOP(
    "Strings",
    "This address holds the invisible direction mark %1 at position %2, which can make an "
    "address look like another, so it was not added:\n%3")};
// %1 the space's position (from 1), %2 the address.
inline constexpr TrText szSpaceBeforePathRefused{QT_TRANSLATE_NOOP(
    "Strings",
    "This address holds a space at position %1, in its host name, where no address may hold "
    "one, so it was not added:\n%2")};
// After a paste that skipped pieces: %1 how many, %2 the first of them.
inline constexpr TrText szPasteSkipped{QT_TRANSLATE_NOOP(
    "Strings", "Pasted pieces not added, as they are no addresses: %1 (the first: %2)")};
// %1 the length in bytes, %2 the most that is taken.
inline constexpr TrText szAddressTooLong{QT_TRANSLATE_NOOP(
    "Strings",
    "This address is %1 bytes long; Ferry takes addresses of up to %2 bytes, so it was not "
    "added.")};
inline constexpr TrText szCommentTooLong{QT_TRANSLATE_NOOP(
    "Strings",
    "This comment is %1 bytes long; Ferry takes comments of up to %2 bytes, so the address "
    "was not added.")};

// Follows the first reason when a paste had several items refused; %1 how many.
inline constexpr TrText szMoreRefused{QT_TRANSLATE_NOOP(
    "Strings", "\n\nIn all, %1 pasted items were refused for reasons like this one.")};

inline constexpr TrText szAddUrlCaption{QT_TRANSLATE_NOOP("Strings", "Add Address")};
inline constexpr TrText szAddUrlPrefixLabel{QT_TRANSLATE_NOOP("Strings", "&Scheme:")};
inline constexpr TrText szAddUrlAddressLabel{QT_TRANSLATE_NOOP("Strings", "&Address:")};
inline const QString szDefaultPrefix = QStringLiteral("http://");
inline constexpr TrText szAddressMissing{
    QT_TRANSLATE_NOOP("Strings", "Type the address to add, or press Cancel.")};

inline constexpr TrText szConfirmCommentAll{
    QT_TRANSLATE_NOOP("Strings", "No row is selected. Set the comment of every row in the queue?")};
inline constexpr TrText szConfirmClearAll{
    QT_TRANSLATE_NOOP("Strings", "No row is selected. Remove every row from the queue?")};

inline constexpr TrText szClipboardOpenFailed{QT_TRANSLATE_NOOP(
    "Strings",
    "The clipboard could not be opened; another program may be using it. Nothing was copied.")};
inline constexpr TrText szClipboardEmptyFailed{QT_TRANSLATE_NOOP(
    "Strings",
    "The clipboard could not be emptied; another program may be using it. Nothing was copied.")};
inline constexpr TrText szClipboardSetFailed{QT_TRANSLATE_NOOP(
    "Strings", "The clipboard did not take the addresses. Nothing was copied; try again.")};

// Sounds of the intake: an address taken into the queue, a pasted item refused.
inline const QString szAddedSound = QStringLiteral("added");
inline const QString szRejectedSound = QStringLiteral("rejected");

}  // namespace Strings
