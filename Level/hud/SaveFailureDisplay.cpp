/*
 * Builds the pill that reports a failing save, with a red dot and one line of text, and hands it
 * to a SaveFailureLine. That component sits on the outer holder, so it stays awake while the pill
 * is hidden.
 */
#include "Level/hud/SaveFailureDisplay.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/interface/SaveFailureLine.h"
#include "Scripts/texts/TextKey.h"

namespace game {

SaveFailureLine& BuildSaveFailureLine(eng::Canvas& hud) {
    eng::GameObject& holder =
        widgets::Child(hud.gameObject(), "SaveFailure", {0.0f, 1.0f}, {224.0f, -236.0f}, {404.0f, 60.0f});
    holder.SetActive(false);
    eng::GameObject& line = widgets::Child(holder, "Line", {0.5f, 0.5f}, {0.0f, 0.0f}, {404.0f, 60.0f});
    widgets::Panel(line, 30.0f, widgets::kPanel);
    eng::GameObject& dot = widgets::Child(line, "Dot", {0.0f, 0.5f}, {34.0f, 0.0f}, {22.0f, 22.0f});
    widgets::Shape(dot, eng::Sprite::MakeCircle(), widgets::kRedDot);
    // The box spans 56 to 396 of the pill's 404, clear of the dot, which ends at 45.
    eng::Text& text =
        widgets::Label(widgets::Child(line, "Text", {0.0f, 0.5f}, {226.0f, 0.0f}, {340.0f, 52.0f}),
                       TextKey::HudSaveFailing, 28.0f, widgets::kInk, eng::TextAnchor::MiddleLeft);
    // One line at phone width: a long line shrinks rather than running off the pill.
    text.bestFit = true;
    text.minSize = 22.0f;
    text.maxSize = 28.0f;
    // Hidden from the start, so no warning shows before the follower turns it on.
    line.SetActive(false);
    SaveFailureLine& follower = holder.AddComponent<SaveFailureLine>();
    follower.line = &line;
    holder.SetActive(true);
    return follower;
}

}  // namespace game
