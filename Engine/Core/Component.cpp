/*
 * Numbers component classes for the cast tables and forwards a component's accessors to its game
 * object and scene. TakeClassIndex runs when a component joins an object; ComponentCast then uses
 * that number to read a verdict, and RecordCast stores the verdict after a first lookup. The
 * accessors follow _gameObject without a test, so they may be used only once the component is
 * attached, not in its constructor.
 */
#include "Engine/Core/Component.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Core/ComponentCast.h"
#include "Engine/Core/Scene.h"

namespace eng {

void Component::TakeClassIndex() {
    // Kept for the program's life: the numbers must stay valid in every table.
    static auto* numbers = new std::unordered_map<const std::type_info*, int>();
    static const std::type_info* lastType = nullptr;
    static int lastIndex = 0;
    const std::type_info* type = &typeid(*this);
    // Remembers the last class seen, so adding many components of one class in a row skips the
    // map.
    if (type != lastType) {
        lastType = type;
        // Numbers start at 1, leaving 0 for a component without an object: the first class gets 1,
        // the second 2. A class already in the map keeps its number.
        lastIndex = numbers->try_emplace(type, static_cast<int>(numbers->size()) + 1).first->second;
    }
    _classIndex = lastIndex;
}

void detail::RecordCast(CastTable& table, int classIndex, bool isA) {
    if (classIndex <= 0) return;  // a component not yet on an object is asked afresh each time
    if (classIndex >= table.size) {
        // At least doubles, so growth is rare: an empty table asked for class 5 gets 6 slots, and
        // class 6 then makes it 12. The new slots start at zero, meaning not asked yet.
        const int size = std::max(classIndex + 1, table.size * 2);
        auto* grown = new unsigned char[static_cast<size_t>(size)]();
        if (table.size > 0) std::memcpy(grown, table.verdicts, static_cast<size_t>(table.size));
        delete[] table.verdicts;
        table.verdicts = grown;
        table.size = size;
    }
    table.verdicts[classIndex] = isA ? 1 : 2;
}

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene& Component::scene() const {
    return _gameObject->scene();
}
const std::string& Component::tag() const {
    return _gameObject->tag;
}
bool Component::CompareTag(std::string_view value) const {
    return _gameObject->CompareTag(value);
}

GameTime& Component::Time() const {
    return scene().time();
}
RandomSource& Component::Random() const {
    return scene().random();
}
PhysicsWorld& Component::Physics() const {
    return scene().physics();
}
NavigationWorld& Component::Navigation() const {
    return scene().navigation();
}
TweenManager& Component::Tweens() const {
    return scene().tweens();
}
InputSystem& Component::Input() const {
    return scene().input();
}
EventSystem& Component::UI() const {
    return scene().ui();
}
KeyValueStore& Component::Store() const {
    return scene().store();
}
AudioSystem& Component::Audio() const {
    return scene().audio();
}
HapticsSystem& Component::Haptics() const {
    return scene().haptics();
}
Application& Component::App() const {
    return scene().app();
}

}  // namespace eng
