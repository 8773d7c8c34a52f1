#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the download engine's naming, progress figures and error-page check.
namespace Strings {

// Put in front of a file name to make a new name when the plain one is taken ("1_report.pdf").
inline const QString szNumberPrefixFormat = QStringLiteral("%1_");
// An address whose path ends in "/" is saved as its host's name with this after it.
inline const QString szIndexNameSuffix = QStringLiteral("_index.html");
// The name of a file whose address or server names nothing usable.
inline const QString szFallbackName = QStringLiteral("download");

// Byte counts: below 1024 in bytes, then KiB, then from 1024000 on in MiB; %1 the number in
// the user's notation (one decimal for KiB, two for MiB).
inline constexpr TrText szBytesFormat{QT_TRANSLATE_NOOP("Strings", "%1 bytes")};
inline constexpr TrText szKiloBytesFormat{QT_TRANSLATE_NOOP("Strings", "%1 KiB")};
inline constexpr TrText szMegaBytesFormat{QT_TRANSLATE_NOOP("Strings", "%1 MiB")};

// The status line while the length is known: the count received (%1) of the length (%2).
inline constexpr TrText szReceivedOfFormat{QT_TRANSLATE_NOOP("Strings", "%1 of %2")};

// Rates in bits per second: below 1024 the bare number, then Kibit/s, then Mibit/s; %1 as
// for the byte counts.
inline constexpr TrText szKiloRateFormat{QT_TRANSLATE_NOOP("Strings", "%1 Kibit/s")};
inline constexpr TrText szMegaRateFormat{QT_TRANSLATE_NOOP("Strings", "%1 Mibit/s")};
// A rate in bytes per second: the size the locale writes, per second.
inline const QString szBytesRateFormat = QStringLiteral("%1/s");

// Time left and elapsed time: %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
inline const QString szTimeSpanFormat = QStringLiteral("%Dd %H:%M:%S");

// Why a local file could not be opened.
inline constexpr TrText szNoFileName{
    QT_TRANSLATE_NOOP("Strings", "The address names no file to save.")};
inline constexpr TrText szUnusableFileName{QT_TRANSLATE_NOOP(
    "Strings", "The name \"%1\" cannot be used for a file in the download folder.")};
// The download folder (%1) cannot be created or opened, for the system's reason (%2).
inline constexpr TrText szFolderFailedFormat{
    QT_TRANSLATE_NOOP("Strings", "The download folder %1 cannot be used: %2")};
// Why a download cannot have the file of its name (put after the path and ": ").
inline constexpr TrText szHeldByAnotherWindow{
    QT_TRANSLATE_NOOP("Strings", "it is already being downloaded by another window")};
inline constexpr TrText szLinkRefused{QT_TRANSLATE_NOOP(
    "Strings", "it is a symbolic link, and downloads are never written through links")};
inline constexpr TrText szNotAFile{QT_TRANSLATE_NOOP("Strings", "it is not a regular file")};
inline constexpr TrText szNoFreeName{QT_TRANSLATE_NOOP("Strings", "no numbered name is free")};
inline constexpr TrText szNameKeepsChanging{
    QT_TRANSLATE_NOOP("Strings", "something else keeps creating and removing a file of that name")};
inline constexpr TrText szRestartFailed{QT_TRANSLATE_NOOP(
    "Strings", "the server's data did not match the file, and fetching it whole failed")};
inline constexpr TrText szNoDownloadDir{
    QT_TRANSLATE_NOOP("Strings", "No download folder is set. Choose one in the options.")};

// The first line of an error page's message when the server answered with an error status.
inline constexpr TrText szHttpStatusFormat{
    QT_TRANSLATE_NOOP("Strings", "The server answered with HTTP status %1.")};

}  // namespace Strings
