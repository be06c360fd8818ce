#pragma once
// One aggregate save document for the whole run, stored as one JSON text under KEY through a replaceable
// provider (the scene's key-value store by default). It loads once after the first scene is up (see
// SaveGameRunner), is written on pause and quit, and autosaves a dirty document every interval of real
// time. Every static here is reset when the scene goes away.
#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Scripts/save/GameSaveData.h"

namespace eng {
class Scene;
}

namespace game {

class ISaveProvider;

class SaveGame {
public:
    static inline const std::string KEY = "HWL_SAVE_V1";
    static constexpr float kMinAutosaveInterval = 5.0f;

    // The current document.
    static GameSaveData& Data();
    // Replaces the provider; null keeps the current one.
    static void UseProvider(std::shared_ptr<ISaveProvider> provider);
    // Interval = max(5, seconds); the next autosave is one interval from now (real seconds since start).
    static void SetAutosaveInterval(float seconds);
    static float AutosaveInterval();
    static double NextAutosaveTime();
    static bool IsDirty();

    // The stored document, or a new one when there is none or it does not parse; clears the dirty flag.
    static void Load();
    // Stamps the UTC time, writes the document through the provider, flushes, clears the dirty flag.
    static void Save();
    // Removes the stored document (not the one in memory) and flushes.
    static void DeleteAll();
    static void SetDirty();
    // Saves a dirty document once its autosave time has come; a clean one is never autosaved.
    static void Tick();

    // Zone indices run from 0 to 4095: a negative or larger index is refused (nothing set, false).
    static void EnsureZoneCount(int count);
    static void SetZoneOpen(int index, bool isOpen);
    // Lengthens the list to index + 1 entries when needed (without marking dirty).
    static bool IsZoneOpen(int index);
    static void SetBossSpawned(const std::string& bossId, bool spawned);
    static bool GetBossSpawned(const std::string& bossId);
    static void UnlockCompanion(const std::string& id);
    static bool IsCompanionUnlocked(const std::string& id);

    static eng::Event<GameSaveData&> OnAfterLoad;   // reset by eng::StaticReset
    static eng::Event<GameSaveData&> OnBeforeSave;  // reset by eng::StaticReset

    // Binds the scene's clocks and, unless another provider was chosen, its key-value store.
    static void Attach(eng::Scene& scene);
    // The run's start-up, once: Attach, Load, save when the application quits, first autosave time.
    static void StartUp(eng::Scene& scene);
    // ISO 8601 in UTC with seven fraction digits and a trailing Z: 2026-12-24T22:30:05.1234567Z.
    static std::string FormatIso8601(double utcSeconds);
};

}  // namespace game
