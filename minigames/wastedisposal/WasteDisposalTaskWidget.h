/*
 * Declares the widget that owns the score, the spawn timer and the list of pieces in play. The
 * references and tuning values are filled in by the template before play, while the run state
 * below them is reset on each opening. Scoring and spawning are virtual, so a subclass can change
 * them without touching the update loop.
 */
#pragma once
// Shooting gallery: waste appears in the spawn area and sinks; a crosshair follows the pointer;
// every press shoots, a pressed piece burns and scores; the maximum score completes the step.
#include <string>
#include <vector>

#include "minigames/pieces/IClickable.h"
#include "minigames/pieces/IScoreSystem.h"
#include "minigames/wastedisposal/HUDWasteDisposalItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class WasteDisposalTaskWidget : public LocalTaskWidget, public IScoreSystem {
public:
    // Put in front of each itemsPrefabs name to form the template path asked of the pool.
    static constexpr const char* kPoolFolder = "Prefabs/Tasks/WasteDisposal/";

    int maxScore = 100;
    // Seconds between pieces, as it is compared with summed frame times.
    float spawnDelay = 100;
    // Units a piece sinks per second.
    int movementSpeed = 100;
    engine::Ref<ui::Image> scoreFill;
    engine::Ref<ui::RectTransform> scoreNeedle;
    engine::Ref<ui::RectTransform> itemsContainer;
    engine::Ref<ui::RectTransform> crosshairContainer;
    engine::Ref<ui::RectTransform> spawnArea;
    engine::Ref<ui::Image> crosshair;
    // Starts as three empty names; SpawnItem skips an empty name, so real ones must be set before
    // anything appears.
    std::vector<std::string> itemsPrefabs = std::vector<std::string>(3);  // object names of the piece templates
    std::string shotSFX = "Sounds/SFX/SFX_LaserShot";
    std::string onitemClickedSFX = "Sounds/SFX/SFX_FireBurn";
    std::string backLoopSFX;
    bool isCompleted = false;
    bool isSpawning = false;
    int currentScore = 0;
    float spawnTimer = 0;
    // One stored callback shared by all pieces, used both to add and to remove the listener.
    IClickable::Callback onDisposableClicked;
    // May still list pieces that have already returned to the pool; check IsPooled before
    // releasing one.
    std::vector<engine::Ref<HUDWasteDisposalItem>> spawnedItems;
    engine::Ref<audio::AudioSource> backgroundAudioSource;

    void AddScore(int points) override;
    virtual void OnShoot();
    virtual void SpawnItem();
    virtual float GetScoreFillValue();
    virtual engine::Vector3 GetNeedleRotationValue();

    void StartSpawnItems();
    // Tests only that the list has entries, not that the names in it are usable.
    bool HasValidPrefabs() const { return !itemsPrefabs.empty(); }
    void CleanStillActiveItems();
    void MoveCrosshairToMousePos();
    void KillBackgroundSFX();
    void OnItemCliked(HUDWasteDisposalItem* item);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
};
