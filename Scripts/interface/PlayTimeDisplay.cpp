/*
 * Adds up frame time and writes it to a text every frame as minutes and seconds.
 */
#include "Scripts/interface/PlayTimeDisplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/UI/Text.h"
#include "Scripts/texts/GameTexts.h"

namespace game {

// Negative input counts as zero and fractions are cut off: 125.9 gives "2" and "05". Minutes are
// not split into hours, so 3725 gives "62" and "05".
std::string PlayTimeDisplay::Format(double seconds) {
    const double t = std::max(0.0, seconds);
    const long long minutes = static_cast<long long>(std::floor(t / 60.0));
    const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    return GameTexts::Format(TextKey::HudTime, {std::to_string(minutes), fmt::format("{:02}", secs)});
}

void PlayTimeDisplay::Start() {
    // A text set beforehand wins; otherwise one on the same object is used.
    if (!playTimeText) playTimeText = GetComponent<eng::Text>();
}

void PlayTimeDisplay::Update() {
    elapsedTime += Time().deltaTime();
    if (playTimeText) playTimeText->text = Format(elapsedTime);
}

void PlayTimeDisplay::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("playTimeText", playTimeText);
}

}  // namespace game
