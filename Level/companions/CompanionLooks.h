#pragma once
// The procedural looks of the companions and their rescue: the working woodcutter (red coat, axe)
// and hunter (green coat, spear), the translucent ice block with a frozen silhouette inside, the
// ready marker, the station's pads and the log a woodcutter stacks on its back. Meshes are built
// once per process and shared by every copy.
#include <memory>

namespace eng {
class GameObject;
class Material;
class Mesh;
class Text;
}  // namespace eng

namespace game {

namespace companion_looks {

enum class Kind { Woodcutter, Hunter };

// The body of a working companion (no hand-held tool), standing on y = 0, facing +z.
std::shared_ptr<const eng::Mesh> Body(Kind kind);
// The tool held along +z from the hand: the woodcutter's axe or the hunter's spear.
std::shared_ptr<const eng::Mesh> Tool(Kind kind);
// A frozen figure of the type, dark against the ice around it.
std::shared_ptr<const eng::Mesh> Silhouette(Kind kind);
// A plain frozen figure (coat and head, no hat or tool), for ice that may hold either kind.
std::shared_ptr<const eng::Mesh> FrozenFigure();
// The ice around the figure: a pale-cyan block with white edges (draw with IceMaterial()).
std::shared_ptr<const eng::Mesh> IceBlock();
// An orange arrow pointing down, shown over a block that is ready to open.
std::shared_ptr<const eng::Mesh> ReadyMarker();
// A stone-ringed pad on the snow for one rescue slot, and a smaller one for a parking point.
std::shared_ptr<const eng::Mesh> RescuePad();
std::shared_ptr<const eng::Mesh> ParkingPad();
// One split log as a woodcutter carries it.
std::shared_ptr<const eng::Mesh> BackLog();

// Lit vertex colours; 60 % opaque ice; unlit for markers.
std::shared_ptr<eng::Material> LitMaterial();
std::shared_ptr<eng::Material> IceMaterial();
std::shared_ptr<eng::Material> MarkerMaterial();

// Adds a MeshFilter and a MeshRenderer drawing mesh with material.
void Attach(eng::GameObject& object, std::shared_ptr<const eng::Mesh> mesh,
            std::shared_ptr<eng::Material> material);
// A world-space label facing the camera at local height y over parent (dark-blue text, white rim).
eng::Text& CountdownLabel(eng::GameObject& parent, float y);

}  // namespace companion_looks
}  // namespace game
