#pragma once

#include <QByteArray>
#include <QString>

// The file name a reply's Content-Disposition header suggests (RFC 6266): the extended
// `filename*=` (UTF-8 or ISO-8859-1, percent-encoded) before the plain `filename=` (a token
// or a quoted string). Pure functions.
class ContentDisposition {
public:
    // The suggested name as the server wrote it, decoded; empty when the header has none.
    static QString fileName(const QByteArray& header);

private:
    static QString extendedValue(const QByteArray& value);
    static QString plainValue(const QByteArray& value);
};
