#pragma once
// The game's sound: one looping music track, short effects chosen by index
// from a designer-filled list, caps on how many effects sound at once, the
// player's sound settings in the store, and a master mute others can watch.
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace eng {
class AudioSource;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class AudioManager : public eng::Behaviour {
public:
    static AudioManager* Instance;

    eng::Ref<eng::AudioSource> bgmSource;  // plays music
    eng::Ref<eng::AudioSource> sfxSource;  // plays the counted one-shot effects
    std::vector<eng::AudioClipPtr> bgmClips;
    // Effects by index (0 harvest blow, 1-4 weapon swings, 6 player hit, 7 monster
    // death, 8 stat stage, 9 rank-up, 10 campfire level, 11 delivery, 12 absorb,
    // 13 level-up, 14 heal, 15 weapon bought or equipped, 16 zone opened).
    std::vector<eng::AudioClipPtr> sfxClips;
    float bgmVolume = 1;  // 0..1
    float sfxVolume = 1;  // 0..1
    int vibrate = 1;      // 1 = vibration on, anything else off
    int maxTotalSFX = 8;
    int maxSFXPerClip = 5;
    std::unordered_map<int, int> sfxCountByClip;  // effects now sounding, per clip index
    int totalSFXCount = 0;
    eng::Ref<eng::AudioSource> manualSfxSource;  // one effect under explicit control

    static inline const std::string KEY_MASTER_MUTED = "MASTER_MUTED";
    static inline const std::string KEY_BGM_VOLUME = "BGM_Volume";
    static inline const std::string KEY_SFX_VOLUME = "SFX_Volume";
    static inline const std::string KEY_VIB_VOLUME = "VIB_Volume";

    // Raised with the new mute state (and once at creation with the loaded one).
    eng::Event<bool> OnMasterMuteChanged;

    // An index outside bgmClips does nothing; otherwise the track loops on bgmSource.
    void PlayBGM(int index);
    // One counted one-shot; dropped while muted, out of range, or over a cap.
    void PlaySFX(int index);
    // With stopBGM the music pauses for the effect's length and then resumes.
    void PlaySFX(int index, bool stopBGM);
    // Volumes are clamped to 0..1, applied to their source and written to the store.
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    void SetVIBVolume(int value);
    // Uncounted play on manualSfxSource, starting 5 s into the clip.
    void PlaySFXManually(int index, bool loop);
    void StopManualSFX();

    bool IsMasterMuted() const { return _masterMuted; }
    // Unchanged: nothing. Otherwise stores, writes, applies and notifies.
    void SetMasterMuted(bool muted);
    void ToggleMasterMuted() { SetMasterMuted(!IsMasterMuted()); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

private:
    bool ValidSfx(int index) const;
    // Takes one slot of both caps for index; false when either cap is full.
    bool TryCount(int index);
    void Uncount(int index);
    void ApplyMasterState();
    // Gives back the counted slots whose effect has ended: from the first frame after the one that
    // counted it in which its length has passed, as a routine waiting that long would.
    void ReleaseDue();
    eng::Routine PlaySFXWithBGMResume(eng::AudioClipPtr clip, int index);

    bool _masterMuted = false;
    struct Release {
        double due = 0;  // game time
        int frame = 0;   // counted in this frame: not given back before the next
        int index = 0;
    };
    std::vector<Release> _releases;  // kept in counting order; room kept, so a sound allocates nothing
};

}  // namespace game
