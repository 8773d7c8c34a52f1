#pragma once

#include <map>

// The widest of a changing set of widths. Each width that comes and goes is counted, so the
// widest is known at once after any removal, without looking at the others again.
class ColumnMaxima {
public:
    void add(int width);
    // `width` must have been added before.
    void remove(int width);
    void clear() { m_counts.clear(); }
    // The widest width present; `none` when there is none.
    int widest(int none = -1) const;
    bool empty() const { return m_counts.empty(); }

private:
    std::map<int, long long> m_counts;  // width -> how many rows have it
};
