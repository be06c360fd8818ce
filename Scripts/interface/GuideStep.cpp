/*
 * Maps each guide step to what the HUD shows for it: the text line, the icon's name and the icon's
 * colour. The three functions are independent lookups without state of their own. The texts come
 * from GameTexts on each call, so asking again after a change of language gives the new wording.
 */
#include "Scripts/interface/GuideStep.h"

#include "Scripts/texts/GameTexts.h"

namespace game {

// The switch has no default case, so a compiler that warns about unhandled enumerators points at a
// step added without a line.
const std::string& GuideStepLine(GuideStep step) {
    // Static because the function returns a reference; a plain local would be gone by the time the
    // caller reads it.
    static const std::string none;
    switch (step) {
        case GuideStep::FeedFire:
            return GameTexts::Get(TextKey::GuideFeedFire);
        case GuideStep::ChopForFire:
            return GameTexts::Get(TextKey::GuideChopForFire);
        case GuideStep::UnloadBag:
            return GameTexts::Get(TextKey::GuideUnloadBag);
        case GuideStep::CarryIceToStation:
            return GameTexts::Get(TextKey::GuideCarryIce);
        case GuideStep::OpenThawedIce:
            return GameTexts::Get(TextKey::GuideOpenThawedIce);
        case GuideStep::PickUpIce:
            return GameTexts::Get(TextKey::GuidePickUpIce);
        case GuideStep::PayGems:
            return GameTexts::Get(TextKey::GuidePayGems);
        case GuideStep::BuyUpgrade:
            return GameTexts::Get(TextKey::GuideBuyUpgrade);
        case GuideStep::VisitNewZone:
            return GameTexts::Get(TextKey::GuideVisitNewZone);
        case GuideStep::ChopTrees:
            return GameTexts::Get(TextKey::GuideChopTrees);
        case GuideStep::HuntMonsters:
            return GameTexts::Get(TextKey::GuideHuntMonsters);
        case GuideStep::ShopEmpty:
            return GameTexts::Get(TextKey::GuideShopEmpty);
        case GuideStep::None:
            break;
    }
    return none;
}

// Steps may share an icon: both fire steps show "fire", and ShopEmpty shows the same "star" as
// OpenThawedIce.
const char* GuideStepIcon(GuideStep step) {
    switch (step) {
        case GuideStep::FeedFire:
        case GuideStep::ChopForFire:
            return "fire";
        case GuideStep::PayGems:
            return "gem";
        case GuideStep::UnloadBag:
            return "bag";
        case GuideStep::CarryIceToStation:
        case GuideStep::PickUpIce:
        case GuideStep::VisitNewZone:
            return "move";
        case GuideStep::OpenThawedIce:
            return "star";
        case GuideStep::BuyUpgrade:
            return "upgrade";
        case GuideStep::ChopTrees:
            return "wood";
        case GuideStep::HuntMonsters:
            return "attack";
        case GuideStep::ShopEmpty:
            return "star";
        case GuideStep::None:
            break;
    }
    return "";
}

// Unlike the two lookups above, this one has a default, so a new step silently gets the accent
// colour.
eng::Color GuideStepIconColor(GuideStep step) {
    switch (step) {
        case GuideStep::UnloadBag:
            return eng::Color::Hex(0x1D2B3A);
        case GuideStep::PayGems:
            return eng::Color::Hex(0x3FD6E0);
        case GuideStep::ChopTrees:
            return eng::Color::Hex(0xA66A3A);
        default:
            return eng::Color::Hex(0xFF8A2A);
    }
}

}  // namespace game
