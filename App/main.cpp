// Winter Camp: the executable. Until the level exists it runs an empty scene.
#include <cstdio>

#include "Engine/Core/Scene.h"

int main() {
    eng::Scene scene;
    scene.RunFor(1.0f);
    std::puts("Winter Camp");
    return 0;
}
