#pragma once
// Base of everything the scene owns: a unique id, a name, and a slot that
// eng::Ref uses to tell whether the object still exists.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The slot table behind every Ref; slots are reused with a new generation.
std::vector<ObjectSlot>& ObjectSlots();
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, fixed for the object's life.
    int GetInstanceID() const { return _instanceId; }

    std::string name;

    uint32_t refSlot() const { return _slot; }
    uint32_t refGeneration() const { return _generation; }

private:
    int _instanceId;
    uint32_t _slot;
    uint32_t _generation;
};

}  // namespace eng
