/*
 * Keeps an ordered map from width to count, so its last key is the widest width.
 */
#include "queue/ColumnMaxima.h"

void ColumnMaxima::add(int width) { ++m_counts[width]; }

void ColumnMaxima::remove(int width) {
    const auto at = m_counts.find(width);
    if (at == m_counts.end()) return;
    // A width leaves the map with its last user: after adding 5, 9 and 9, removing 9 once leaves 9
    // the widest, twice leaves 5.
    if (--at->second == 0) m_counts.erase(at);
}

int ColumnMaxima::widest(int none) const {
    return m_counts.empty() ? none : m_counts.rbegin()->first;
}
