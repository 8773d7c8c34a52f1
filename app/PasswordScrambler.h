#pragma once

#include <QString>

// Keeps the password from being read at a glance in the profile: a two-digit length header,
// then one three-digit group per character (its code as a signed byte plus an offset drawn
// from a generator seeded with the length). There is no secret key; this is not encryption.
namespace PasswordScrambler {

// Largest offset + 1; 127 + (kModulus - 1) stays below 1000, so 7-bit text always fits.
inline constexpr int kModulus = 800;
inline constexpr int kMaxLength = 99;

// Why a password cannot be stored in the scrambled form.
enum class Fit { Fits, TooLong, CharacterDoesNotFit };

// Whether every character of `plain` fits its group (at most 99 characters, each a code up to
// 255 whose signed-byte value plus its offset is at least -99). `badIndex` gets the first
// character that does not fit.
Fit check(const QString& plain, int* badIndex = nullptr);

// The stored form. Only for passwords that check() accepts; others come back empty.
QString ScramblePassword(const QString& plain);
// The plain text of a stored form. Nothing is checked: a header that is no number gives the
// empty text, missing groups read as 0.
QString UnscramblePassword(const QString& stored);

}  // namespace PasswordScrambler
