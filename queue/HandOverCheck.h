#pragma once

#include <QString>

// The check of an address (with its comment) handed in from outside the window: over the
// session bus, by `ferry --add`. An address must parse as a URL with a scheme and a host, and
// neither text may be longer than kMaxLength characters, so one call can never hold the
// program up with a text it would only refuse later.
class HandOverCheck {
public:
    static constexpr qsizetype kMaxLength = 64 * 1024;

    // Empty when the address is taken, else the reason it is refused, fit to show.
    static QString refusal(const QString& url, const QString& comment);
};
