#pragma once
// The steps the objective guide can name, each with its one HUD line and the icon beside it.
#include <string>

#include "Engine/Math/Color.h"

namespace game {

enum class GuideStep {
    None,               // nothing to say (no player yet)
    FeedFire,           // the fire is out or on its last minute and the bag holds wood: to the camp
    ChopForFire,        // the same, but the bag holds too little wood: to the nearest tree
    UnloadBag,          // the bag is full: to the camp
    CarryIceToStation,  // an ice block rides on the player's back: to the rescue station
    OpenThawedIce,      // a block at the station has thawed: to the block, to open it
    PickUpIce,          // a block lies in the field nearby and the station has room: to the block
    PayGems,            // the deposit pad shows and the banked gems pay for it: to the pad
    BuyUpgrade,         // a stat stage or the rank-up is affordable: the upgrade button
    VisitNewZone,       // a zone has just opened: to the zone
    ChopTrees,          // nothing urgent, the fire's stock is short of three minutes: to the nearest tree
    HuntMonsters,       // nothing urgent, the stock is full: to the nearest open zone
    ShopEmpty,          // the same, with everything bought: to the last zone opened, for its boss
};

// The step's line on the HUD in the shown language ("" for None). One short line at phone width.
const std::string& GuideStepLine(GuideStep step);
// The name of the interface icon shown before the line, and its colour (the resource's own colour
// where the step is about one, else the accent orange).
const char* GuideStepIcon(GuideStep step);
eng::Color GuideStepIconColor(GuideStep step);

}  // namespace game
