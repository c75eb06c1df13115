#pragma once
// The reel game shown while the local player has a fish on the hook: a safe zone wanders along
// a track, holding the fishing button lifts the reel bar and letting go sinks it; inside the zone
// the catch progress grows, outside it shrinks. Full progress asks for the catch, empty loses it.
#include <cstdint>

#include "core/data/DataFishingMinigameConfig.h"
#include "fishing/ColorGradient.h"
#include "platform/engine/Color.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "ui/UIWidget.h"

struct DataFishingItem;
struct FishingButtonHold;
struct FishingButtonRelease;
struct GamePlayerFishHookedEvent;
namespace audio {
class AudioSource;
}
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

enum class HUDFishingMinigameFlag { Fish, Count };

class HUDFishingMinigame : public UIWidgetOf<HUDFishingMinigameFlag> {
public:
    static constexpr engine::Color INSIDE_COLOR{28 / 255.0f, 1.0f, 98 / 255.0f, 1.0f};
    static constexpr engine::Color OUTSIDE_COLOR{1.0f, 91 / 255.0f, 62 / 255.0f, 1.0f};
    // Tint of the progress by its value; set in the layout.
    ColorGradient colorGradient;

    void OnInit() override;
    void Show(bool skipAnimation) override;

    // The local player's hooked fish.
    uint8_t fishId = 0;
    float fishWeight = 0;
    uint64_t expiresAt = 0;

    float safeZoneTotalWidth = 400;
    float barMoveSpeed = 0.3f;
    float barPullSpeed = 0.15f;
    float startedAt = 0;
    float catchProgress = 0;
    float catchIncreaseSpeed = 0.15f;
    float catchDecreaseSpeed = 0.15f;
    float safeZonePositionRatio = 0.5f;
    float safeZoneWidthRatio = 0.2f;
    float safeZoneWidthExtraAmplitud = 0;
    float safeZoneSmoothTime = 2;
    float safeZoneTimeToRefresh = 2;
    float safeZoneMoveForce = 5;
    float currentBarPositionRatio = 0.5f;
    float safeZoneTarget = 0.5f;
    float safeZoneAmplitud = 0;
    float safeZoneTimer = 0;
    float safeZoneRefSpeed = 0;
    // 0 none, 1 inside with the button held, 2 inside without it, 3 outside.
    int minigameZoneStatus = 0;
    bool isInsideSafeZone = false;
    bool mobileFishingButtonPressed = false;

    static DataFishingMinigameConfig DefaultConfig();
    static float SetConfigValue(const DataFishingMinigameConfigItemWeight& item, float weightRatio,
                                float fishRarityRatio, float rodRarityRatio);
    // Tunes the game for a fish of that weight and the rod (either may be missing).
    void SetConfigByFishData(const DataFishingItem* fish, float weight, const DataFishingItem* rod);
    // One frame of the game.
    void GameStep(float deltaTime, float gameTime);
    void SetMinigameZone(int status);

    // Reeled in: asks the server for the catch.
    void OnCatchHookedFish();
    // The fish got away: the loss is announced and the rod pulled out.
    void OnPullFishingRod();
    // Seeds the zone's wandering (tests).
    void SetSeed(uint64_t seed) { random_ = engine::Random(seed); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnHiding() override;

private:
    void OnFishHooked(const GamePlayerFishHookedEvent& e);
    void OnHold(const FishingButtonHold&) { mobileFishingButtonPressed = true; }
    void OnRelease(const FishingButtonRelease&) { mobileFishingButtonPressed = false; }
    void Layout(float w);
    void StopFeedback();

    engine::Random random_;
    engine::Ref<ui::RectTransform> safeZoneRect_;
    engine::Ref<ui::Image> safeZoneImage_;
    engine::Ref<ui::RectTransform> currentBarRect_;
    engine::Ref<ui::Image> progressFill_;
    engine::Ref<ui::Image> progressTint_;
    audio::AudioSource* rodAudioSource_ = nullptr;
};
