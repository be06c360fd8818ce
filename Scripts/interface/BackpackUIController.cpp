/*
 * Polls the backpack singleton every frame and pushes its numbers into the widgets, so the bag
 * never has to announce a change. Start and Update both go through Refresh, which leaves the
 * widgets as they are while no bag exists. The numbers last written are remembered, the total in
 * the controller and each count in its own row.
 */
#include "Scripts/interface/BackpackUIController.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/texts/GameTexts.h"

namespace game {

namespace {
// Tests the object's own active flag first, because this runs every frame and SetActive should run
// only on a real change.
void Show(eng::GameObject& object, bool visible) {
    if (object.activeSelf() != visible) object.SetActive(visible);
}
}  // namespace

void BackpackUIController::Start() {
    if (Backpack::Instance != nullptr && capacitySlider) {
        capacitySlider->SetMinValue(0.0f);
        capacitySlider->SetMaxValue(static_cast<float>(Backpack::Instance->maxCapacity));
    }
    Refresh();
}

void BackpackUIController::Update() {
    Refresh();
}

void BackpackUIController::Refresh() {
    const Backpack* bag = Backpack::Instance;
    if (bag == nullptr) return;
    const int used = bag->currentUsed;
    const int max = bag->maxCapacity;
    if (capacitySlider) {
        // Read again on every pass, so a capacity that changes after Start still shows. The
        // maximum goes in before the value, so the value is set against the current range.
        capacitySlider->SetMaxValue(static_cast<float>(max));
        capacitySlider->SetValue(static_cast<float>(used));
    }
    if (uiRoot) Show(*uiRoot, used > 0);
    // Texts are rebuilt only when their numbers change, so a steady frame allocates nothing.
    const Language language = GameTexts::Current();
    // The cached numbers start at -1, so the first pass with a real load writes the text in
    // whatever language is shown.
    if (capacityText && (used != _shownUsed || max != _shownMax || language != _shownLanguage)) {
        capacityText->text = GameTexts::Format(TextKey::HudBag, {std::to_string(used), std::to_string(max)});
        _shownUsed = used;
        _shownMax = max;
        _shownLanguage = language;
    }
    // A load above the maximum also counts as full: 9 of 10 gives normalColor, 10 of 10 and 12 of
    // 10 give fullColor.
    if (fillImage) fillImage->color = used < max ? normalColor : fullColor;
    for (ResourceUI& row : resourceUIList) {
        const int count = bag->GetAmount(row.type);
        if (row.rootObject) Show(*row.rootObject, count > 0);
        // A row that falls to zero is hidden with its old text and shownCount kept, so going 5, 0,
        // 5 rewrites nothing while 5, 0, 3 does.
        if (count > 0 && row.countText && count != row.shownCount) {
            row.countText->text = std::to_string(count);
            row.shownCount = count;
        }
    }
}

void BackpackUIController::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("uiRoot", uiRoot);
    visitor.Ref("capacitySlider", capacitySlider);
    visitor.Ref("capacityText", capacityText);
    visitor.Ref("fillImage", fillImage);
    if (resourceUIList.empty()) visitor.Reference("resourceUIList", false);
    for (const ResourceUI& row : resourceUIList) {
        visitor.Ref("resourceUIList.rootObject", row.rootObject);
        visitor.Ref("resourceUIList.countText", row.countText);
    }
}

}  // namespace game
