// Stable sorting of short lists (cameras, overlay sources) without the buffer that
// std::stable_sort allocates on every call.
#pragma once

#include <utility>
#include <vector>

namespace zd {

/// Insertion sort: stable, in place, quadratic; meant for a few dozen items.
template <typename T, typename Less> void stableSortSmall(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T item = std::move(v[i]);
        size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
        v[j] = std::move(item);
    }
}

} // namespace zd
