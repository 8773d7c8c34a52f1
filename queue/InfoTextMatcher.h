#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "queue/QueueInfoFile.h"

// Hands out the information texts of the saved queue's companion file to its rows by address:
// each row gets the first text of its address not handed out yet, or none. Texts written with
// the same rows come in the rows' order, so they are matched by walking both; only from the
// first row that differs on is an index by address made, of the texts still left.
class InfoTextMatcher {
public:
    explicit InfoTextMatcher(QList<QueueInfoFile::Entry> entries);

    // The text for the next row, whose address is `url`.
    QString take(const QString& url);

private:
    void indexTheRest();

    QList<QueueInfoFile::Entry> m_entries;
    qsizetype m_next = 0;
    bool m_indexed = false;
    QHash<QString, QStringList> m_rest;  // address -> its texts left, in order
};
