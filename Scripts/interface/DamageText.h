#pragma once
// One pooled floating damage number: a pop, a rise and a fade, then it hands itself back.
#include <functional>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
class ReferenceVisitor;
class Text;
}  // namespace eng

namespace game {

class DamageText : public eng::Behaviour {
public:
    eng::Ref<eng::Text> text;       // found among its children when unset
    eng::Ref<eng::Image> critIcon;  // optional
    float normalFontSize = 36.0f;
    float critFontSize = 48.0f;
    eng::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color critColor{1.0f, 0.95f, 0.2f, 1.0f};
    float scaleUp = 1.4f;
    float scaleDown = 0.85f;
    float settleScale = 1.0f;
    float moveUpDistance = 50.0f;  // canvas units
    float totalDuration = 0.6f;
    float fadeStartTime = 0.2f;
    eng::Vector2 critIconOffset{-22.0f, 10.0f};
    float critIconScale = 1.0f;
    float critIconPopScale = 1.25f;
    float critIconFadeIn = 0.12f;
    eng::Ref<eng::RectTransform> rect;      // its own
    eng::Ref<eng::RectTransform> iconRect;  // the icon's
    eng::Ref<eng::CanvasGroup> cg;          // its own, added when missing
    std::function<void(DamageText&)> onFinish;

    // Shows dmg at anchoredPos (canvas units) and plays the sequence; onFinishCb gets this number
    // when it completes.
    void Play(int dmg, bool isCrit, eng::Vector2 anchoredPos, std::function<void(DamageText&)> onFinishCb);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;

private:
    void ResolveReferences();
};

}  // namespace game
