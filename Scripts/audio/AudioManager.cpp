#include "Scripts/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Storage/KeyValueStore.h"

namespace game {

AudioManager* AudioManager::Instance = nullptr;

namespace {
eng::StaticReset::Entry g_reset{[] { AudioManager::Instance = nullptr; }};

// The manual effect starts here: its clips open with a lead-in worth skipping.
constexpr float kManualStartSeconds = 5.0f;

float StoredVolume(const eng::KeyValueStore& store, const std::string& key) {
    const float v = store.GetFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

void AudioManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    // There is one scene per run, so surviving scene loads needs nothing more.
    const eng::KeyValueStore& store = Store();
    bgmVolume = StoredVolume(store, KEY_BGM_VOLUME);
    sfxVolume = StoredVolume(store, KEY_SFX_VOLUME);
    vibrate = store.GetInt(KEY_VIB_VOLUME, 1);
    if (bgmSource) bgmSource->SetVolume(bgmVolume);
    if (sfxSource) sfxSource->SetVolume(sfxVolume);
    _masterMuted = store.GetInt(KEY_MASTER_MUTED, 0) == 1;
    ApplyMasterState();
    OnMasterMuteChanged.Raise(_masterMuted);
}

void AudioManager::Start() {
    // A second manager is on its way out and must not start its own music.
    if (Instance != this) return;
    PlayBGM(0);
}

void AudioManager::OnDisable() {
    // Deactivation drops the waits that would give the counted slots back.
    if (!gameObject().activeInHierarchy()) {
        sfxCountByClip.clear();
        totalSFXCount = 0;
        _releases.clear();
    }
}

void AudioManager::Update() {
    ReleaseDue();
}

void AudioManager::ReleaseDue() {
    if (_releases.empty()) return;
    const double now = Time().timeAsDouble();
    const int frame = Time().frameCount();
    size_t kept = 0;
    for (size_t i = 0; i < _releases.size(); ++i) {
        const Release r = _releases[i];
        if (r.frame < frame && now >= r.due)
            Uncount(r.index);
        else
            _releases[kept++] = r;
    }
    _releases.resize(kept);
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::PlayBGM(int index) {
    if (index < 0 || index >= static_cast<int>(bgmClips.size()) || !bgmSource) return;
    bgmSource->SetClip(bgmClips[index]);
    bgmSource->SetLoop(true);
    bgmSource->SetVolume(bgmVolume);
    bgmSource->Play();
}

bool AudioManager::ValidSfx(int index) const {
    // A missing clip has nothing to sound and takes no slot.
    return index >= 0 && index < static_cast<int>(sfxClips.size()) && sfxClips[index] != nullptr;
}

bool AudioManager::TryCount(int index) {
    // A disabled manager (its object still active) has no Update: its ended effects go now.
    if (!isActiveAndEnabled()) ReleaseDue();
    int& count = sfxCountByClip[index];
    if (count >= maxSFXPerClip || totalSFXCount >= maxTotalSFX) return false;
    ++count;
    ++totalSFXCount;
    return true;
}

void AudioManager::Uncount(int index) {
    auto it = sfxCountByClip.find(index);
    if (it != sfxCountByClip.end()) it->second = std::max(0, it->second - 1);
    totalSFXCount = std::max(0, totalSFXCount - 1);
}

void AudioManager::PlaySFX(int index) {
    // Routines cannot run on an inactive object, so a slot taken here would never come back.
    if (_masterMuted || !ValidSfx(index) || !gameObject().activeInHierarchy()) return;
    if (!TryCount(index)) return;
    const eng::AudioClipPtr& clip = sfxClips[index];
    // The source carries sfxVolume, so a full-scale one-shot sounds at sfxVolume.
    if (sfxSource) sfxSource->PlayOneShot(clip, 1.0f);
    if (_releases.capacity() == 0) _releases.reserve(static_cast<size_t>(std::max(16, maxTotalSFX * 2)));
    _releases.push_back(
        {Time().timeAsDouble() + static_cast<double>(clip->length()), Time().frameCount(), index});
}

void AudioManager::PlaySFX(int index, bool stopBGM) {
    if (_masterMuted || !ValidSfx(index)) return;
    if (!stopBGM) {
        PlaySFX(index);
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(PlaySFXWithBGMResume(sfxClips[index], index));
}

eng::Routine AudioManager::PlaySFXWithBGMResume(eng::AudioClipPtr clip, int index) {
    if (_masterMuted || !clip) co_return;
    if (!TryCount(index)) co_return;
    if (bgmSource) bgmSource->Pause();
    if (sfxSource) sfxSource->PlayOneShot(clip, 1.0f);
    co_await eng::WaitForSeconds(clip->length());
    Uncount(index);
    if (bgmSource) bgmSource->UnPause();
}

void AudioManager::SetBGMVolume(float volume) {
    if (!std::isfinite(volume)) return;
    bgmVolume = std::clamp(volume, 0.0f, 1.0f);
    if (bgmSource) bgmSource->SetVolume(bgmVolume);
    Store().SetFloat(KEY_BGM_VOLUME, bgmVolume);
}

void AudioManager::SetSFXVolume(float volume) {
    if (!std::isfinite(volume)) return;
    sfxVolume = std::clamp(volume, 0.0f, 1.0f);
    if (sfxSource) sfxSource->SetVolume(sfxVolume);
    Store().SetFloat(KEY_SFX_VOLUME, sfxVolume);
}

void AudioManager::SetVIBVolume(int value) {
    vibrate = value;
    Store().SetInt(KEY_VIB_VOLUME, vibrate);
}

void AudioManager::PlaySFXManually(int index, bool loop) {
    if (!ValidSfx(index) || !manualSfxSource) return;
    const eng::AudioClipPtr& clip = sfxClips[index];
    eng::AudioSource& source = *manualSfxSource;
    // Stopped first, so Play starts from the position set below rather than rewinding.
    source.Stop();
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(sfxVolume);
    // A clip no longer than the lead-in would start at its end and never sound.
    source.SetTime(clip->length() > kManualStartSeconds ? kManualStartSeconds : 0.0f);
    source.Play();
}

void AudioManager::StopManualSFX() {
    if (!manualSfxSource) return;
    manualSfxSource->Stop();
    manualSfxSource->SetClip(nullptr);
}

void AudioManager::SetMasterMuted(bool muted) {
    if (muted == _masterMuted) return;
    _masterMuted = muted;
    Store().SetInt(KEY_MASTER_MUTED, muted ? 1 : 0);
    ApplyMasterState();
    OnMasterMuteChanged.Raise(muted);
}

void AudioManager::ApplyMasterState() {
    Audio().SetListenerVolume(_masterMuted ? 0.0f : 1.0f);
    for (eng::AudioSource* source : {bgmSource.get(), sfxSource.get(), manualSfxSource.get()}) {
        if (source) source->SetMute(_masterMuted);
    }
}

void AudioManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("bgmSource", bgmSource);
    visitor.Ref("sfxSource", sfxSource);
    visitor.Ref("manualSfxSource", manualSfxSource);
    visitor.List("bgmClips", bgmClips);
    visitor.List("sfxClips", sfxClips);
}

}  // namespace game
