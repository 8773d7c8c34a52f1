/*
 * Keeps settings as text in one map, so a number written can also be read as a string. Reads are
 * logged even when they fall back to the default; refused writes and set() leave no trace in the
 * logs.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/Profile.h"

// A profile in memory that records every read and write in order.
class MemoryProfile : public Profile {
public:
    QMap<QString, QString> entries;  // "Section/Entry" -> stored text
    QStringList reads;               // "Section/Entry" in the order read
    QStringList writes;              // "Section/Entry" in the order written
    // Negative means no limit; 2 lets two writes through, counts down to 0 and refuses from then
    // on.
    int writesBeforeFailure = -1;    // writes accepted before every further one is refused

    void set(const QString& section, const QString& entry, const QString& value) {
        entries.insert(section + u'/' + entry, value);
    }

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) override {
        const QString key = section + u'/' + entry;
        reads << key;
        // Stored text that is no number reads as 0, not as the default.
        return entries.contains(key) ? entries.value(key).toInt() : defaultValue;
    }
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue) override {
        const QString key = section + u'/' + entry;
        reads << key;
        return entries.contains(key) ? entries.value(key) : defaultValue;
    }
    bool WriteProfileInt(const QString& section, const QString& entry, int value) override {
        // Goes through the string write so that the limit and the log count it once.
        return WriteProfileString(section, entry, QString::number(value));
    }
    bool WriteProfileString(const QString& section, const QString& entry,
                            const QString& value) override {
        const QString key = section + u'/' + entry;
        // Tested before the countdown, so the counter stays at 0 and never turns into the
        // unlimited -1.
        if (writesBeforeFailure == 0) return false;
        if (writesBeforeFailure > 0) --writesBeforeFailure;
        writes << key;
        entries.insert(key, value);
        return true;
    }
    bool HasEntry(const QString& section, const QString& entry) override {
        return entries.contains(section + u'/' + entry);
    }
    QString writeError() const override { return QStringLiteral("memory: refused"); }
};
