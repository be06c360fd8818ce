#pragma once
// What the renderer draws, per scene, without walking every object: the
// enabled renderers, cameras, lights, particle systems and render settings.
// The components add themselves in OnEnable and leave in OnDisable (which the
// scene runs for every behaviour before it destroys anything), so the lists
// only ever hold live, active-and-enabled components, in the order they were
// enabled.
//
// Scene has no slot for rendering data, so the registries live in a process
// table keyed by the Scene*. A scene's registry empties itself as the scene
// tears down; the StaticReset run at the end of ~Scene then drops empty
// registries. Several scenes may be alive at once (tests): each has its own.
#include <vector>

namespace eng {

class Scene;
class Renderer;
class Camera;
class Light;
class ParticleSystem;
class RenderSettings;

class RenderRegistry {
public:
    // The scene's registry (made on first use). Valid until a scene is destroyed.
    static RenderRegistry& For(const Scene& scene);
    // Null when nothing of the scene ever registered.
    static RenderRegistry* Find(const Scene& scene);
    // Every live registry, oldest first.
    static const std::vector<RenderRegistry*>& all();

    const Scene& scene() const { return *_scene; }
    const std::vector<Renderer*>& renderers() const { return _renderers; }
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particleSystems; }
    // The first enabled RenderSettings, or null (the renderer then uses its defaults).
    RenderSettings* settings() const { return _settings.empty() ? nullptr : _settings.front(); }
    bool empty() const;

    explicit RenderRegistry(const Scene& scene) : _scene(&scene) {}

private:
    friend class Renderer;
    friend class Camera;
    friend class Light;
    friend class ParticleSystem;
    friend class RenderSettings;

    const Scene* _scene;
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<RenderSettings*> _settings;
};

namespace detail {
// Stable removal of one entry (registries are short and kept in enable order).
template <class T>
void RegistryRemove(std::vector<T*>& list, T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == item) {
            list.erase(it);
            return;
        }
}
}  // namespace detail

}  // namespace eng
