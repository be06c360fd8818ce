#pragma once
// Entries kept in place and reused through a free list (internal to Engine/Navigation): an
// entry's index stays its own for as long as it is taken.
#include <vector>

namespace eng::nav {

// A fresh (default) entry of list, reusing a freed one first; returns its index.
template <class Entry>
int TakeSlot(std::vector<Entry>& list, std::vector<int>& freed) {
    int slot;
    if (!freed.empty()) {
        slot = freed.back();
        freed.pop_back();
        list[static_cast<size_t>(slot)] = Entry{};
    } else {
        slot = static_cast<int>(list.size());
        list.emplace_back();
    }
    return slot;
}

}  // namespace eng::nav
