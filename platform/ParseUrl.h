#pragma once

#include <QString>

// The parts of a URL the program works with.
struct ParsedUrl {
    enum Service : int {
        ServiceUnknown = 0,
        ServiceFtp = 1,
        ServiceGopher = 2,
        ServiceHttp = 3,
        ServiceFile = 4,
        ServiceHttps = 5,
        ServiceOther = 6,  // any other scheme
    };

    int service = ServiceUnknown;
    QString server;
    // The path with its query, canonicalised: unsafe characters arrive percent-encoded
    // (a space as %20). "/" when the URL has no path.
    QString object;
    int port = 0;  // the URL's port, or the scheme's default (0 when it has none)
};

// Splits `url` into its parts. A text without both a scheme and a host is refused: the result
// is false and `parsed` holds whatever could be recognised (the service at least).
bool ParseUrl(const QString& url, ParsedUrl& parsed);
