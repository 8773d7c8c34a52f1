#pragma once

#include <QVector>
#include <QtGlobal>
#include <optional>

// The plan of one file fetched in ranges over several connections: which bytes are still
// missing, which range each connection fetches, and what an idle connection takes next. The
// missing bytes start as about equal ranges (cut on kAlignBytes boundaries, so every write
// but the last of a range is aligned); once none is left unassigned, an idle connection takes
// the upper half of the largest range still being fetched, whose connection then stops at the
// half. Pure bookkeeping, without locks: the caller serialises the calls.
class RangePlanner {
public:
    // Offsets of the cuts are multiples of this, like the local file's aligned writes.
    static constexpr qint64 kAlignBytes = 64 * 1024;
    // A range is halved for an idle connection only when each half keeps at least this much.
    static constexpr qint64 kSmallestHalf = 1024 * 1024;

    struct Span {
        qint64 begin = 0;  // first byte
        qint64 end = 0;    // one past the last byte
        qint64 size() const { return end - begin; }
        bool operator==(const Span& other) const = default;
    };

    // A file of `length` bytes of which `written` (sorted, not overlapping) is already there,
    // planned for `connections` ranges at first.
    RangePlanner(qint64 length, int connections, const QVector<Span>& written = {});

    // The range for an idle connection, with its id; none when nothing is left to take.
    struct Assignment {
        int id = -1;
        Span span;
    };
    std::optional<Assignment> take();
    // Where connection `id` must stop now: its range may have been halved for another.
    qint64 endOf(int id) const;
    // Connection `id` wrote its range up to `upTo`.
    void advance(int id, qint64 upTo);
    // Connection `id` ends: what it did not write goes back to be taken again.
    void release(int id);

    // Whether every byte is written.
    bool done() const;
    // The bytes written so far, as sorted spans.
    QVector<Span> written() const;
    qint64 writtenBytes() const;
    // The first byte not yet written (the length when done).
    qint64 firstGap() const;
    qint64 length() const { return m_length; }

private:
    struct Active {
        int id;
        qint64 next;  // the next byte the connection writes
        qint64 end;
        bool live;
    };
    QVector<Span> missing() const;

    qint64 m_length;
    QVector<Span> m_unassigned;  // missing ranges nobody fetches, in order
    QVector<Active> m_active;    // indexed by id
};
