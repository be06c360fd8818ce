/*
 * Runs one floating number from start to end as a single tween sequence. Play puts back the
 * position, scale and alpha that an earlier run changed, stops tweens left over from it, then
 * builds the new sequence and reports its completion through onFinish. This reset is what lets the
 * same object be played again and again.
 */
#include "Scripts/interface/DamageText.h"

#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/WidgetTweens.h"

namespace game {

void DamageText::Awake() {
    ResolveReferences();
}

// Fills only references that are still unset, so those from the scene win and repeated calls cost
// little. Play calls it as well as Awake, because Play uses rect and cg without a null check; text
// and critIcon may stay unset.
void DamageText::ResolveReferences() {
    if (!text) text = gameObject().GetComponentInChildren<eng::Text>(true);
    if (!rect) rect = eng::RectTransform::Of(gameObject());
    if (!cg) {
        eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>();
        cg = group ? group : &gameObject().AddComponent<eng::CanvasGroup>();
    }
    if (!iconRect && critIcon) iconRect = critIcon->gameObject().GetComponent<eng::RectTransform>();
}

void DamageText::Play(int dmg, bool isCrit, eng::Vector2 anchoredPos,
                      std::function<void(DamageText&)> onFinishCb) {
    ResolveReferences();
    onFinish = std::move(onFinishCb);
    eng::Transform& t = transform();
    rect->anchoredPosition = anchoredPos;
    t.SetLocalScale(eng::Vector3(1.0f, 1.0f, 1.0f));
    cg->SetAlpha(1.0f);
    if (text) {
        text->text = std::to_string(dmg);
        text->fontSize = isCrit ? critFontSize : normalFontSize;
        text->color = isCrit ? critColor : normalColor;
    }

    // A critical hit without a sprite shows no icon. The icon is switched off explicitly for other
    // hits, since a reused number may still have it active from its last run.
    const bool showIcon = isCrit && critIcon && static_cast<bool>(critIcon->sprite);
    if (critIcon) {
        critIcon->gameObject().SetActive(showIcon);
        if (iconRect) {
            eng::Transform& it = iconRect->transform();
            it.SetLocalScale(eng::Vector3(critIconScale, critIconScale, critIconScale));
            it.SetLocalRotation(eng::Quaternion::identity());
            iconRect->anchoredPosition = critIconOffset;
        }
        critIcon->color.a = 0.0f;
    }

    // Old tweens stop before the new sequence is built. Killing them later would take the new ones
    // too, and leaving them would let two runs write the same scale, position and alpha.
    eng::TweenManager& tweens = Tweens();
    // The object's own tweens and every sequence holding one of them (the icon's included).
    tweens.Kill(&gameObject());
    if (critIcon) tweens.Kill(&critIcon->gameObject());

    t.SetLocalScale(eng::Vector3(scaleUp, scaleUp, scaleUp));
    eng::Sequence seq = tweens.Sequence();
    seq.SetTarget(this);
    // With the default values the scale falls from 1.4 to 0.85 by 0.08 s and settles at 1.0 by
    // 0.20 s. The joined rise starts with the settle step, so it lasts from 0.08 to 0.68 s, and
    // the fade runs from 0.2 to 0.6 s. fadeStartTime has to stay below totalDuration for the fade
    // to have a length.
    seq.Append(tweens.DOScale(t, scaleDown, 0.08f).SetEase(eng::Ease::OutQuad))
        .Append(tweens.DOScale(t, settleScale, 0.12f).SetEase(eng::Ease::OutBack))
        .Join(eng::DOAnchorPos(tweens, *rect, anchoredPos + eng::Vector2(0.0f, moveUpDistance), totalDuration)
                  .SetEase(eng::Ease::OutCubic))
        .Insert(fadeStartTime,
                eng::DOFade(tweens, *cg, 0.0f, totalDuration - fadeStartTime).SetEase(eng::Ease::InSine));
    // The icon swells to critIconPopScale by 0.08 s and is back at critIconScale by 0.18 s, in
    // step with the number's own pop.
    if (showIcon && iconRect) {
        eng::Transform& it = iconRect->transform();
        seq.Insert(0.0f, tweens.DOScale(it, critIconPopScale, 0.08f))
            .Insert(0.08f, tweens.DOScale(it, critIconScale, 0.1f).SetEase(eng::Ease::OutBack));
    }
    if (showIcon) seq.Insert(0.02f, eng::DOFade(tweens, *critIcon, 1.0f, critIconFadeIn));

    // The callback holds the number by Ref, so a number destroyed before its sequence completes
    // calls nothing.
    eng::Ref<DamageText> self(this);
    seq.OnComplete([self] {
        if (self && self->onFinish) self->onFinish(*self);
    });
}

void DamageText::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("text", text);
    visitor.Ref("critIcon", critIcon);
}

}  // namespace game
