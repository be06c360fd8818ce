#include "Engine/Core/Object.h"

namespace eng {
namespace detail {

std::vector<ObjectSlot>& ObjectSlots() {
    static std::vector<ObjectSlot> slots;
    return slots;
}

namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int g_nextInstanceId = 1;
}  // namespace

}  // namespace detail

Object::Object() : _instanceId(detail::g_nextInstanceId++) {
    auto& slots = detail::ObjectSlots();
    auto& free = detail::FreeSlots();
    if (!free.empty()) {
        _slot = free.back();
        free.pop_back();
    } else {
        _slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[_slot].object = this;
    _generation = slots[_slot].generation;
}

Object::~Object() {
    auto& slot = detail::ObjectSlots()[_slot];
    slot.object = nullptr;
    // A new generation makes every Ref to this slot test false from now on.
    ++slot.generation;
    detail::FreeSlots().push_back(_slot);
}

}  // namespace eng
