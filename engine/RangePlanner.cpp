/*
 * Keeps the plan as missing ranges: those waiting in m_unassigned and the unwritten rest of live
 * entries in m_active. take moves a range from the first to the second or splits a live one,
 * advance shrinks it, and release hands the rest back. The queries on progress are derived from
 * missing, so there is no separate total to keep in step.
 */
#include "engine/RangePlanner.h"

#include <algorithm>

namespace {
qint64 alignDown(qint64 offset) {
    return offset / RangePlanner::kAlignBytes * RangePlanner::kAlignBytes;
}
}  // namespace

RangePlanner::RangePlanner(qint64 length, int connections, const QVector<Span>& written)
    : m_length(std::max<qint64>(length, 0)) {
    QVector<Span> gaps;
    qint64 at = 0;
    for (const Span& w : written) {
        // Clipping to [at, m_length] drops parts already covered or outside the file; at never
        // passes m_length, so the clamp bounds stay in order.
        const Span clipped{std::clamp(w.begin, at, m_length), std::clamp(w.end, at, m_length)};
        if (clipped.begin > at) gaps.push_back({at, clipped.begin});
        at = std::max(at, clipped.end);
    }
    if (at < m_length) gaps.push_back({at, m_length});
    qint64 missingBytes = 0;
    for (const Span& gap : gaps) missingBytes += gap.size();
    const qint64 pieces = std::max(connections, 1);
    // The share is rounded up past an alignment step: 1000000 bytes for 4 connections give 196608
    // + 65536 = 262144, hence three such ranges and a last one of 213568.
    const qint64 piece =
        std::max(kAlignBytes, alignDown((missingBytes + pieces - 1) / pieces) + kAlignBytes);
    for (Span gap : gaps) {
        while (gap.size() > piece) {
            // Aligning the cut, not the size, makes only the first piece of an unaligned gap
            // shorter: from 100000 the cut falls at 327680, and later pieces start aligned.
            const qint64 cut = alignDown(gap.begin + piece);
            if (cut <= gap.begin || cut >= gap.end) break;
            m_unassigned.push_back({gap.begin, cut});
            gap.begin = cut;
        }
        m_unassigned.push_back(gap);
    }
}

std::optional<RangePlanner::Assignment> RangePlanner::take() {
    if (!m_unassigned.isEmpty()) {
        const Span span = m_unassigned.takeFirst();
        // Entries are never removed from m_active, so an id stays a valid index after release.
        const int id = int(m_active.size());
        m_active.push_back({id, span.begin, span.end, true});
        return Assignment{id, span};
    }
    Active* largest = nullptr;
    for (Active& a : m_active)
        if (a.live && (!largest || a.end - a.next > largest->end - largest->next)) largest = &a;
    if (!largest) return std::nullopt;
    const qint64 mid = alignDown(largest->next + (largest->end - largest->next) / 2);
    // Less than 2 MiB left is never split; rounding mid down can also push the lower half under
    // the minimum.
    if (mid - largest->next < kSmallestHalf || largest->end - mid < kSmallestHalf)
        return std::nullopt;
    const Span span{mid, largest->end};
    // Shortened before push_back, which may move the entries and leave largest dangling.
    largest->end = mid;
    const int id = int(m_active.size());
    m_active.push_back({id, span.begin, span.end, true});
    return Assignment{id, span};
}

qint64 RangePlanner::endOf(int id) const { return m_active[id].end; }

void RangePlanner::advance(int id, qint64 upTo) {
    Active& a = m_active[id];
    // A connection may write past an end that take has just lowered; the excess is not counted,
    // since those bytes now belong to the other range. Progress never moves back.
    a.next = std::clamp(upTo, a.next, a.end);
}

void RangePlanner::release(int id) {
    Active& a = m_active[id];
    // A second release must not queue the same rest twice.
    if (!a.live) return;
    a.live = false;
    if (a.next >= a.end) return;
    const Span rest{a.next, a.end};
    // Inserting by offset keeps m_unassigned sorted, so take hands out the earliest missing range
    // first.
    const auto at =
        std::lower_bound(m_unassigned.begin(), m_unassigned.end(), rest,
                         [](const Span& x, const Span& y) { return x.begin < y.begin; });
    m_unassigned.insert(at, rest);
}

QVector<RangePlanner::Span> RangePlanner::missing() const {
    QVector<Span> spans = m_unassigned;
    for (const Active& a : m_active)
        if (a.live && a.next < a.end) spans.push_back({a.next, a.end});
    std::sort(spans.begin(), spans.end(),
              [](const Span& x, const Span& y) { return x.begin < y.begin; });
    return spans;
}

bool RangePlanner::done() const { return missing().isEmpty(); }

// Returns the complement of the gaps: length 100 with gaps 20 to 40 and 90 to 100 gives 0 to 20
// and 40 to 90.
QVector<RangePlanner::Span> RangePlanner::written() const {
    QVector<Span> spans;
    qint64 at = 0;
    for (const Span& gap : missing()) {
        if (gap.begin > at) spans.push_back({at, gap.begin});
        at = std::max(at, gap.end);
    }
    if (at < m_length) spans.push_back({at, m_length});
    return spans;
}

qint64 RangePlanner::writtenBytes() const {
    qint64 bytes = m_length;
    for (const Span& gap : missing()) bytes -= gap.size();
    return bytes;
}

qint64 RangePlanner::firstGap() const {
    const QVector<Span> gaps = missing();
    return gaps.isEmpty() ? m_length : gaps.first().begin;
}
