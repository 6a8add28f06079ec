// The few best of many candidates, kept in order in a fixed array as they come, for the records
// that the browser's layers read: no allocation, and the first-come candidate wins a tie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Ranked {

// Inserts entry into entries[0, count), kept sorted by before, when it ranks among the first
// entries.size(); count grows up to entries.size().
template <typename Entry, std::size_t Extent, typename Before>
void Insert(std::span<Entry, Extent> entries, int32_t& count, const Entry& entry, Before before) {
    const auto capacity = static_cast<int32_t>(entries.size());
    int32_t at = count;
    while (at > 0 && before(entry, entries[at - 1])) {
        --at;
    }
    if (at == capacity) {
        return;
    }
    for (int32_t k = count < capacity ? count : capacity - 1; k > at; --k) {
        entries[k] = entries[k - 1];
    }
    entries[at] = entry;
    if (count < capacity) {
        ++count;
    }
}

} // namespace Ranked
