/*
 * Converts a password to digit groups and back. Both directions seed FixedRandom with the length
 * and draw one offset per character in order, so the offsets match and cancel out. For "a" the
 * length 1 gives the offset 41, and 97 + 41 is stored as "01138".
 */
#include "app/PasswordScrambler.h"

#include "app/FixedRandom.h"
#include "app/LeadingNumber.h"

namespace PasswordScrambler {

namespace {

// The character's code as a signed byte, or a value past the byte range for wider codes.
int signedCode(QChar c) {
    const int code = c.unicode();
    // Even the largest offset, 799, leaves this below -99, so check() refuses wider characters.
    if (code > 0xFF) return -1000;
    return code > 0x7F ? code - 0x100 : code;
}

QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

}  // namespace

Fit check(const QString& plain, int* badIndex) {
    if (plain.size() > kMaxLength) return Fit::TooLong;
    FixedRandom random(static_cast<std::uint32_t>(plain.size()));
    for (int i = 0; i < plain.size(); ++i) {
        const int offset = random.next() % kModulus;
        // A group has three places, so a negative value has room for the sign and two digits only.
        if (signedCode(plain[i]) + offset < -99) {
            if (badIndex) *badIndex = i;
            return Fit::CharacterDoesNotFit;
        }
    }
    return Fit::Fits;
}

QString ScramblePassword(const QString& plain) {
    if (check(plain) != Fit::Fits) return {};
    const int n = static_cast<int>(plain.size());
    FixedRandom random(static_cast<std::uint32_t>(n));
    QString stored = padded(n, 2);
    for (const QChar c : plain) {
        const int value = signedCode(c) + random.next() % kModulus;
        // A negative group keeps its sign in front: "-05".
        stored += value < 0 ? u'-' + padded(-value, 2) : padded(value, 3);
    }
    return stored;
}

QString UnscramblePassword(const QString& stored) {
    // An empty or non-numeric header gives 0 and a negative one skips the loop; both return empty
    // text.
    const int n = leadingNumber(QStringView(stored).left(2));
    FixedRandom random(static_cast<std::uint32_t>(n));
    QStringView rest = stored.size() > 2 ? QStringView(stored).sliced(2) : QStringView();
    QString plain;
    for (int i = 0; i < n; ++i) {
        const int value = leadingNumber(rest.left(3));
        // The mask undoes the signed byte: code 233 counts as -23 and is stored as 018 with offset
        // 41; 18 - 41 = -23 becomes 233 again.
        const int code = (value - random.next() % kModulus) & 0xFF;
        plain += QChar(char16_t(code));
        // qMin keeps the slice in bounds when the stored text ends early.
        rest = rest.sliced(qMin<qsizetype>(3, rest.size()));
    }
    return plain;
}

}  // namespace PasswordScrambler
