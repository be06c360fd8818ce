// Haptic pulses: one per cooldown, only with the audio manager's vibration switch on.
#include <gtest/gtest.h>

#include "Tests/Scripts/Audio/AudioRig.h"

namespace {

using game::VibrationManager;
using test::AudioRig;

TEST(VibrationManager, RequestsInsideTheCooldownAreDroppedNotQueued) {
    struct Case {
        int framesApart;  // at 30 frames a second
        std::vector<int> pulses;
    };
    const Case cases[] = {
        {6, {5}},     // 0.2 s apart
        {9, {5, 5}},  // 0.3 s apart
        {0, {5}},     // the same frame
    };
    for (const Case& c : cases) {
        AudioRig rig;
        rig.Open();
        rig.vibration->Vibrate(5);
        rig.Frames(c.framesApart);
        rig.vibration->Vibrate(5);
        EXPECT_EQ(rig.motor->pulses(), c.pulses) << c.framesApart << " frames apart";
        // Nothing waits to be delivered later.
        rig.Frames(30);
        EXPECT_EQ(rig.motor->pulses(), c.pulses) << c.framesApart << " frames apart";
    }
}

TEST(VibrationManager, StartsReadyAndStampsOnlyDeliveredPulses) {
    AudioRig rig;
    rig.Open();
    EXPECT_EQ(rig.vibration->lastVibrateTime, -999.0f);
    EXPECT_EQ(rig.vibration->vibrateCooldown, 0.3f);
    rig.Frames(3);
    rig.vibration->Vibrate(5);
    EXPECT_FLOAT_EQ(rig.vibration->lastVibrateTime, rig.scene->time().time());
    const float stamped = rig.vibration->lastVibrateTime;
    rig.Frames(3);
    rig.vibration->Vibrate(5);  // dropped: the stamp stays
    EXPECT_EQ(rig.vibration->lastVibrateTime, stamped);
    rig.Frames(6);
    rig.vibration->Vibrate(40);
    EXPECT_EQ(rig.motor->pulses(), (std::vector<int>{5, 40}));
}

TEST(VibrationManager, SilentWithoutAudioManagerOrWithTheSwitchOff) {
    AudioRig rig;
    rig.Open({}, false);
    rig.vibration->Vibrate(5);
    EXPECT_TRUE(rig.motor->pulses().empty());

    rig.Open();
    rig.manager->SetVIBVolume(0);
    rig.vibration->Vibrate(5);
    rig.manager->SetVIBVolume(2);  // only 1 means on
    rig.vibration->Vibrate(5);
    EXPECT_TRUE(rig.motor->pulses().empty());
    // A dropped request does not start the cooldown.
    rig.manager->SetVIBVolume(1);
    rig.vibration->Vibrate(5);
    EXPECT_EQ(rig.motor->pulses(), std::vector<int>{5});

    // The switch is a stored setting: the next run starts with it.
    rig.manager->SetVIBVolume(0);
    rig.Open();
    rig.vibration->Vibrate(5);
    EXPECT_TRUE(rig.motor->pulses().empty());
}

TEST(VibrationManager, SecondManagerRemovesItself) {
    AudioRig rig;
    VibrationManager* second = nullptr;
    rig.Open([&](eng::Scene& s) {
        second = &s.CreateGameObject("Vibration (2)").AddComponent<VibrationManager>();
    });
    eng::Ref<VibrationManager> secondRef(second);
    EXPECT_EQ(VibrationManager::Instance, rig.vibration);
    rig.Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(VibrationManager::Instance, rig.vibration);
}

}  // namespace
