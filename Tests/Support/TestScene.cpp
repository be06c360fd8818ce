/*
 * Gives each new scene the world's shared store and clock, which the world keeps alive between
 * scenes.
 */
#include "Tests/Support/TestScene.h"

namespace test {

std::unique_ptr<eng::Scene> TestWorld::NewScene() const {
    eng::SceneOptions options;
    options.store = fileStore ? fileStore : store;
    options.clock = clock;
    options.seed = seed;
    return std::make_unique<eng::Scene>(options);
}

}  // namespace test
