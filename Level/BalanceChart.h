#pragma once
// The balance report's picture of one run as an SVG document: four panels over the game minutes
// (progress, the bank, wood banked against wood burned, the lowest health) with every unlock ticked
// along the top, deaths marked and the minutes the fire stood out shaded.
#include <string>

namespace game {

class BalanceRecorder;

std::string BalanceChartSvg(const BalanceRecorder& run, const std::string& title);

}  // namespace game
