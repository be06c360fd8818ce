#pragma once
// A scene with one animated object whose Recorder behaviour notes every
// animation event it receives, with the game time it arrived at.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"

namespace anim_test {

struct Received {
    std::string method;
    eng::MessageArg arg;
    double time;
};

class Recorder : public eng::Behaviour {
public:
    // Registers `method`; `then` runs after the call is noted (may be empty).
    void Listen(const std::string& method, std::function<void()> then = {}) {
        RegisterMethod(method, [this, method, then](const eng::MessageArg& arg) {
            received.push_back({method, arg, scene().time().time()});
            if (then) then();
        });
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const Received& r : received)
            if (r.method == method) ++n;
        return n;
    }
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Received& r : received)
            out.push_back(r.method);
        return out;
    }
    std::vector<Received> received;
};

struct AnimatedObject {
    explicit AnimatedObject(std::shared_ptr<const eng::AnimatorController> controller)
        : object(scene.CreateGameObject("Hero")),
          recorder(object.AddComponent<Recorder>()),
          animator(object.AddComponent<eng::Animator>(std::move(controller))) {}

    eng::Scene scene;
    eng::GameObject& object;
    Recorder& recorder;
    eng::Animator& animator;
};

}  // namespace anim_test
