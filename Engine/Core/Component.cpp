#include "Engine/Core/Component.h"

#include "Engine/Core/Scene.h"

namespace eng {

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
