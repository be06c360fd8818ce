#include "Level/KillTally.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Scripts/monsters/Monster.h"

namespace game {

void KillTally::Start() {
    _heard.reserve(64);
    Scan();
}

void KillTally::Update() {
    if (Time().time() < _nextScan) return;
    _nextScan = Time().time() + scanInterval;
    Scan();
}

void KillTally::Scan() {
    std::erase_if(_heard, [](const Heard& h) { return !h.monster; });
    for (const auto& go : scene().objects()) {
        if (!go) continue;
        Monster* monster = go->GetComponent<Monster>();
        if (!monster) continue;
        const bool known = std::any_of(_heard.begin(), _heard.end(),
                                       [monster](const Heard& h) { return h.monster.get() == monster; });
        if (known) continue;
        Heard heard{eng::Ref<Monster>(monster), {}};
        heard.subscription = monster->OnDied.Add([this](Monster&) { ++_kills; });
        _heard.push_back(std::move(heard));
    }
}

void KillTally::OnDestroy() {
    for (Heard& h : _heard)
        if (Monster* monster = h.monster.get()) monster->OnDied.Remove(h.subscription);
    _heard.clear();
}

}  // namespace game
