#pragma once
// Where the top-right column of the HUD sits (canvas units from the top-right corner of the 720 x 1280
// reference): the bank's three rows, and the "+n" delivery label of each row just left of it.
namespace game::HudLayout {

inline constexpr float kBankWidth = 150.0f;
inline constexpr float kBankRowHeight = 50.0f;
inline constexpr float kBankRowY[3] = {-138.0f, -188.0f, -238.0f};  // wood, meat, gems
// The delivery labels: their right edge a gap left of the bank panel, clear of the gauges on the left.
inline constexpr float kDeliveryLabelRight = -(kBankWidth + 16.0f + 8.0f);
inline constexpr float kDeliveryLabelWidth = 110.0f;

}  // namespace game::HudLayout
