#include "Scripts/interface/GuideStep.h"

namespace game {

const char* GuideStepLine(GuideStep step) {
    switch (step) {
        case GuideStep::FeedFire:
            return "모닥불에 나무를 넣으세요";
        case GuideStep::ChopForFire:
            return "모닥불에 쓸 나무를 베세요";
        case GuideStep::UnloadBag:
            return "가방이 꽉 찼어요! 캠프로 가세요";
        case GuideStep::CarryIceToStation:
            return "얼어붙은 동료를 캠프로 옮기세요";
        case GuideStep::OpenThawedIce:
            return "동료가 녹았어요! 데리러 가세요";
        case GuideStep::PickUpIce:
            return "얼음 속 동료를 구해 주세요";
        case GuideStep::PayGems:
            return "보석 발판에서 모닥불을 키우세요";
        case GuideStep::BuyUpgrade:
            return "업그레이드를 살 수 있어요!";
        case GuideStep::VisitNewZone:
            return "새 구역이 열렸어요! 가 보세요";
        case GuideStep::ChopTrees:
            return "나무를 베어 캠프로 가져오세요";
        case GuideStep::HuntMonsters:
            return "구역에서 몬스터를 사냥하세요";
        case GuideStep::ShopEmpty:
            return "모든 업그레이드 완료! 보스를 사냥하세요";
        case GuideStep::None:
            break;
    }
    return "";
}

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
