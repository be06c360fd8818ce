#pragma once
// Shows the backpack's load: a capacity slider with "Bag (used/max)", a fill that turns fullColor
// when the bag is full, and one row per resource shown while that resource is carried. The whole
// display is hidden while nothing is carried. Texts are rewritten only when their numbers (or the
// shown language) change.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/texts/Language.h"

namespace eng {
class GameObject;
class Image;
class ReferenceVisitor;
class Slider;
class Text;
}  // namespace eng

namespace game {

// One resource row of the backpack display.
struct ResourceUI {
    ResourceType type = ResourceType::Wood;
    eng::Ref<eng::GameObject> rootObject;
    eng::Ref<eng::Text> countText;
    int shownCount = -1;  // what countText shows now (-1: not written yet)
};

class BackpackUIController : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> uiRoot;  // shown only while something is carried
    eng::Ref<eng::Slider> capacitySlider;
    eng::Ref<eng::Text> capacityText;
    eng::Ref<eng::Image> fillImage;  // optional
    eng::Color normalColor{0.0f, 1.0f, 0.0f, 1.0f};
    eng::Color fullColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<ResourceUI> resourceUIList;

    void Refresh();

    void Start() override;
    void Update() override;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

private:
    int _shownUsed = -1;
    int _shownMax = -1;
    Language _shownLanguage = Language::Korean;
};

}  // namespace game
