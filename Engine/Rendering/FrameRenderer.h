#pragma once
// The front end's hook that draws a frame of the scene (step 10 of Scene::Step).
namespace eng {

class Scene;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Render(Scene& scene) = 0;
};

}  // namespace eng
