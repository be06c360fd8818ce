#pragma once
// A reference to an object or component that may be destroyed. It tests false,
// and get() returns null, once the target is gone. Cheap to copy and to test.
#include <cstddef>

#include "Engine/Core/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    T* get() const {
        if (_generation == 0) return nullptr;
        const detail::ObjectSlot& slot = detail::ObjectSlots()[_slot];
        return slot.generation == _generation ? static_cast<T*>(slot.object) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void Reset(T* target = nullptr) {
        if (target == nullptr) {
            _slot = 0;
            _generation = 0;
            return;
        }
        const Object* object = target;
        _slot = object->refSlot();
        _generation = object->refGeneration();
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0 = never set
};

}  // namespace eng
