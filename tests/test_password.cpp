/*
 * Checks how a password is turned into text for the profile, and how saving and loading choose
 * between that text and a keyring. The first tests pin the scrambled format: a two-digit length,
 * then three characters for each character of the password. The later ones run PasswordAtRest
 * against a fake keyring that can be present, absent or silent. They depend on the stored text
 * "00" and an empty text meaning different things: "00" sends loading to the keyring, an empty
 * text does not.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/PasswordAtRest.h"
#include "app/PasswordScrambler.h"
#include "app/SecretStore.h"

using namespace PasswordScrambler;

// Vectors worked out by hand from the generator's definition (state = state * 214013 +
// 2531011, output bits 16 to 30, seeded with the length) and offsets modulo 800.
TEST(PasswordScrambler, MatchesHandComputedVectors) {
    struct Case {
        QString plain;
        QString stored;
    };
    // Reading "03160915527": 03 is the length, then 112 + 48 = 160 for p, 119 + 796 = 915 for w
    // and 33 + 494 = 527 for the exclamation mark. A negative sum such as -41 spends one of its
    // three places on the sign.
    const Case cases[] = {
        {QString(), QStringLiteral("00")},
        {QStringLiteral("A"), QStringLiteral("01106")},          // 65 + 41
        {QStringLiteral("ab"), QStringLiteral("02142514")},      // 97 + 45, 98 + 416
        {QStringLiteral("pw!"), QStringLiteral("03160915527")},  // offsets 48, 796, 494
        // offsets 61, 622, 15, 640, 321, 116, 552; 0xC8 is -56 as a signed byte, -56 + 15 = -41
        {QStringLiteral("ab\u00C8defg"), QStringLiteral("07158720-41740422218655")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScramblePassword(c.plain), c.stored) << c.plain.toStdString();
        EXPECT_EQ(UnscramblePassword(c.stored), c.plain) << c.plain.toStdString();
    }
}

TEST(PasswordScrambler, SevenBitPasswordsRoundTripAsDigitGroups) {
    QString every;
    // Takes the even codes 0 to 126, among them the null character, which must not end the text
    // early. That makes 64 characters, so left(99) below keeps them all.
    for (int code = 0; code < 128; code += 2) every += QChar(char16_t(code));
    for (const QString& plain : {QStringLiteral("x"), QStringLiteral("correct horse"),
                                 every.left(99), QString(99, QChar(u'\x7f'))}) {
        const QString stored = ScramblePassword(plain);
        // Two digits of length plus three per character: 5 for "x", 299 for 99 characters.
        ASSERT_EQ(stored.size(), 2 + 3 * plain.size());
        // Offsets lie between 0 and 799 and seven-bit codes between 0 and 127, so a sum is at most
        // 926 and not negative. It fits three digits without a sign.
        for (const QChar c : stored) EXPECT_TRUE(c.isDigit()) << stored.toStdString();
        EXPECT_EQ(UnscramblePassword(stored), plain);
        EXPECT_EQ(ScramblePassword(plain), stored);  // the same text every time
    }
}

TEST(PasswordScrambler, PasswordsOfOneLengthShareTheirOffsets) {
    const QString a = ScramblePassword(QStringLiteral("aaaa"));
    const QString b = ScramblePassword(QStringLiteral("bcde"));
    for (int i = 0; i < 4; ++i) {
        // Skips the two length digits and takes group i: for i = 2 that is positions 8 to 10.
        const int groupA = a.mid(2 + 3 * i, 3).toInt();
        const int groupB = b.mid(2 + 3 * i, 3).toInt();
        EXPECT_EQ(groupB - groupA, 1 + i);  // 'b'-'a', 'c'-'a', ... with the same offset
    }
}

TEST(PasswordScrambler, RefusesWhatTheStoredFormCannotHold) {
    int bad = -1;
    EXPECT_EQ(check(QString(99, u'a')), Fit::Fits);
    EXPECT_EQ(check(QString(100, u'a')), Fit::TooLong);
    EXPECT_EQ(check(QStringLiteral("pass\u20ACword"), &bad), Fit::CharacterDoesNotFit);
    // The index counts from zero: the euro sign stands after four letters.
    EXPECT_EQ(bad, 4);
    // Seven characters draw 15 as the third offset: 0x80 (-128) + 15 falls below -99.
    EXPECT_EQ(check(QStringLiteral("ab\u0080defg"), &bad), Fit::CharacterDoesNotFit);
    // The sum is -113, which would need four places where the format has three.
    EXPECT_EQ(bad, 2);
    // As a signed byte é is -23, so whether it fits depends on the offset drawn for its position.
    // Here it does.
    EXPECT_EQ(check(QStringLiteral("caf\u00E9")), Fit::Fits);
    EXPECT_EQ(UnscramblePassword(ScramblePassword(QStringLiteral("caf\u00E9"))),
              QStringLiteral("caf\u00E9"));
    // A password that does not fit gives an empty text, not a shortened one.
    EXPECT_EQ(ScramblePassword(QString(100, u'a')), QString());
}

TEST(PasswordScrambler, DamagedStoredTextGivesWhatItCan) {
    EXPECT_EQ(UnscramblePassword(QStringLiteral("xy123")), QString());
    EXPECT_EQ(UnscramblePassword(QStringLiteral("0")), QString());
    // A header that promises more groups than there are: missing groups read as 0.
    EXPECT_EQ(UnscramblePassword(QStringLiteral("02142")).left(1), QStringLiteral("a"));
    // The first group decodes as 142 - 45 = 97, the letter a. The missing second one still yields
    // a character, so the length follows the header.
    EXPECT_EQ(UnscramblePassword(QStringLiteral("02142")).size(), 2);
}

namespace {

// A keyring that is there or not, holding one secret.
class FakeSecretStore : public SecretStore {
public:
    bool available = true;
    bool unknown = false;  // a read got no answer in time
    // Counts attempts, including those made while the keyring is unavailable.
    int writes = 0;
    std::optional<QString> secret;
    bool entryUnknown() const override { return unknown; }
    Result read(QString& out) override {
        if (!available) return Result::Unavailable;
        // The output is left untouched unless the result is Ok.
        if (!secret) return Result::NotFound;
        out = *secret;
        return Result::Ok;
    }
    void write(const QString& value, Answer answer) override {
        ++writes;
        if (!available) return answer(Result::Unavailable);
        // Writing an empty value removes the secret, so a later read reports NotFound instead of
        // an empty password.
        secret = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        answer(Result::Ok);
    }
};

// Saves with a store that answers at once: the outcome is there when save returns.
PasswordAtRest::Saved saveNow(const QString& plain, SecretStore* store) {
    std::optional<PasswordAtRest::Saved> outcome;
    PasswordAtRest::save(plain, store, [&](const PasswordAtRest::Saved& saved) {
        EXPECT_FALSE(outcome.has_value()) << "answered twice";
        outcome = saved;
    });
    EXPECT_TRUE(outcome.has_value());
    // If no answer came, the failure above is already recorded and a default result is returned,
    // so the caller can carry on.
    return outcome.value_or(PasswordAtRest::Saved{});
}

}  // namespace

TEST(PasswordAtRest, KeyringKeepsThePasswordAndTheProfileOnlyTheEmptyText) {
    FakeSecretStore keyring;
    // Longer than the 99 characters the scrambled form can hold, so a successful save proves that
    // the keyring took it. The same text is refused below once the keyring is gone.
    const QString longOne(150, u'z');
    const PasswordAtRest::Saved saved = saveNow(longOne, &keyring);
    EXPECT_TRUE(saved.ok);
    EXPECT_TRUE(saved.inKeyring);
    EXPECT_EQ(saved.profileText, QStringLiteral("00"));
    EXPECT_EQ(PasswordAtRest::load(saved.profileText, &keyring), longOne);

    // Without the keyring the scrambled entry is the password; one that does not fit is refused.
    keyring.available = false;
    const PasswordAtRest::Saved fallback = saveNow(QStringLiteral("pw!"), &keyring);
    EXPECT_TRUE(fallback.ok);
    EXPECT_FALSE(fallback.inKeyring);
    EXPECT_EQ(fallback.profileText, QStringLiteral("03160915527"));
    EXPECT_EQ(PasswordAtRest::load(fallback.profileText, &keyring), QStringLiteral("pw!"));
    const PasswordAtRest::Saved refused = saveNow(longOne, &keyring);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.fit, Fit::TooLong);
    // "00" asks the keyring, which is away, so the password loads as empty. A text with characters
    // in it is decoded directly, even without a store.
    EXPECT_EQ(PasswordAtRest::load(QStringLiteral("00"), &keyring), QString());
    EXPECT_EQ(PasswordAtRest::load(QStringLiteral("01106"), nullptr), QStringLiteral("A"));
}

TEST(PasswordAtRest, AClearedPasswordIsNeverLoadedAgainAndAnUnreadOneIsKept) {
    // In each row an empty password is saved while the keyring holds "old". The second row counts
    // one write although it fails. The third makes none, because the existing secret was never
    // seen and clearing it could lose a password the user did not mean to remove.
    const struct {
        const char* name;
        bool available;
        bool unknown;
        const char* profileText;
        bool keyringKeepsOld;
        int writes;
    } cases[] = {
        {"keyring there: entry removed", true, false, "", false, 1},
        {"keyring away at save: the empty entry keeps it from loading", false, false, "", true, 1},
        {"keyring never answered the read: nothing touched", true, true, "00", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSecretStore keyring;
        keyring.secret = QStringLiteral("old");
        keyring.available = c.available;
        keyring.unknown = c.unknown;
        const PasswordAtRest::Saved saved = saveNow(QString(), &keyring);
        EXPECT_TRUE(saved.ok);
        EXPECT_EQ(saved.profileText, QLatin1StringView(c.profileText));
        EXPECT_EQ(keyring.writes, c.writes);
        EXPECT_EQ(keyring.secret.has_value(), c.keyringKeepsOld);
        // The next start, with the keyring back.
        keyring.available = true;
        keyring.unknown = false;
        // In the second row "old" is still in the keyring, but the empty profile text keeps it
        // from coming back. In the third row "00" leads to the keyring again and "old" is loaded.
        EXPECT_EQ(PasswordAtRest::load(saved.profileText, &keyring),
                  c.unknown ? QStringLiteral("old") : QString());
    }
}
