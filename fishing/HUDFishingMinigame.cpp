/*
 * Runs a timed balancing game from a hooked fish to a catch or a loss. The local player's hook
 * event tunes the speeds and sizes from the fish, its weight and the equipped rod, then shows the
 * widget. From then on each visible update runs one step: move the zone, move the bar, compare
 * them, adjust the progress, set sound and haptics, lay out the images. The button events only
 * flip a held flag that the next step reads. Reaching either end of the progress sends a message
 * through the player's network object and hides the widget.
 */
#include "fishing/HUDFishingMinigame.h"
#include "core/MathfExtensions.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataFishingItem.h"
#include "core/data/DataService.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/FishingMath.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Amplitudes of the continuous haptic for the light and medium impacts.
constexpr float kLightAmplitude = 0.3f;
constexpr float kMediumAmplitude = 0.6f;
constexpr float kHapticSharpness = 10.0f;
constexpr float kHapticSeconds = 60.0f;
// The reel sound of zone status 1, 2 and 3.
const char* const kReelSounds[] = {"Sounds/SFX/SFX_FishingReelInClick", "Sounds/SFX/SFX_FishingReelIn",
                                   "Sounds/SFX/SFX_FishingReelOut"};

// Null without a running match or a local player, so callers test the result before use.
GamePlayer* LocalPlayer() {
    auto* runner = GameRunner::Current();
    return runner ? runner->LocalPlayer() : nullptr;
}

// An item whose four numbers are all zero counts as not configured. A stored config therefore
// can't ask for a plain zero; it gets the default item instead.
bool IsSet(const DataFishingMinigameConfigItemWeight& w) {
    return w.baseValue != 0 || w.fishRarity != 0 || w.fishWeight != 0 || w.rodRarity != 0;
}

}  // namespace

DataFishingMinigameConfig HUDFishingMinigame::DefaultConfig() {
    DataFishingMinigameConfig c;
    // Each item holds a base value and the weights by which fish weight, fish rarity and rod shift
    // it. They stand in item by item for whatever the stored config leaves unset.
    c.barWidthRatio = {0.47f, -0.17f, -0.1f, 0.0f};
    c.barSmoothTime = {2.0f, -1.2f, -0.5f, 0.45f};
    c.barRefreshTime = {1.7f, -0.4f, -0.4f, 0.4f};
    c.barFrecuency = {5.0f, 2.0f, 1.0f, -2.0f};
    c.barAmplitud = {0.0f, 0.35f, 0.0f, -0.25f};
    c.hookSpeed = {0.2f, 0.0f, 0.0f, 0.5f};
    // The two progress items are durations in spite of their names: SetConfigByFishData inverts
    // them. A result of 7 gives 1/7 per second, so climbing from the starting 0.2 to 1 takes 5.6 s
    // inside the zone.
    c.progressIncreaseSpeed = {7.0f, 6.5f, 4.5f, 0.0f};
    c.progressDecreaseSpeed = {5.5f, 2.5f, 3.0f, 0.0f};
    return c;
}

float HUDFishingMinigame::SetConfigValue(const DataFishingMinigameConfigItemWeight& item, float weightRatio,
                                         float fishRarityRatio, float rodRarityRatio) {
    return item.Evaluate(weightRatio, fishRarityRatio, rodRarityRatio);
}

void HUDFishingMinigame::OnInit() {
    UIWidgetOf::OnInit();
    engine::Transform& t = GetTransform();
    if (auto* zone = t.Find("SafeZoneMask/SafeZone")) {
        safeZoneRect_ = zone->GetGameObject().GetComponent<ui::RectTransform>();
        safeZoneImage_ = zone->GetGameObject().GetComponent<ui::Image>();
    }
    if (auto* bar = t.Find("CurrentBar")) currentBarRect_ = bar->GetGameObject().GetComponent<ui::RectTransform>();
    if (auto* fill = t.Find("ProgressBar/ProgressFill"))
        progressFill_ = fill->GetGameObject().GetComponent<ui::Image>();
    if (auto* tint = t.Find("ProgressBar/ProgressFill/ProgressFillMaskable"))
        progressTint_ = tint->GetGameObject().GetComponent<ui::Image>();
    // Has to be read before the first Layout, which overwrites this same size with the scaled zone
    // width. Reading it later would shrink the zone again and again.
    if (auto* zone = safeZoneRect_.Get()) safeZoneTotalWidth = zone->SizeDelta().x;
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDFishingMinigame::OnFishHooked);
        events->AddListener(this, &HUDFishingMinigame::OnHold);
        events->AddListener(this, &HUDFishingMinigame::OnRelease);
    }
}

void HUDFishingMinigame::OnDestroy() {
    UIWidgetOf::OnDestroy();
    // Comes before the early return so that the looping sound and the haptic end even when the
    // event manager is already gone.
    StopFeedback();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDFishingMinigame::OnFishHooked);
        events->RemoveListener(this, &HUDFishingMinigame::OnHold);
        events->RemoveListener(this, &HUDFishingMinigame::OnRelease);
    }
}

void HUDFishingMinigame::OnHiding() {
    UIWidgetOf::OnHiding();
    StopFeedback();
}

void HUDFishingMinigame::Show(bool skipAnimation) {
    UIWidgetOf::Show(skipAnimation);
    startedAt = FishingMath::GameNow();
    currentBarPositionRatio = 0.5f;
    if (auto* fill = progressFill_.Get()) fill->SetFillAmount(catchProgress);
    // Resetting to 0 makes the first step see a change of status and start its sound and haptic,
    // even if the last game ended in the same zone.
    minigameZoneStatus = 0;
    // A step of zero seconds places zone, bar and fill at once without moving them, so no frame
    // shows the previous game's layout. The held flag isn't reset, so a button already down lifts
    // the bar from the next step on.
    GameStep(0.0f, FishingMath::GameNow());
}

void HUDFishingMinigame::OnFishHooked(const GamePlayerFishHookedEvent& e) {
    GamePlayer* local = LocalPlayer();
    // Hook events of other players arrive here too and must not open the local game.
    if (!local || e.player != local) return;
    fishId = e.fishId;
    fishWeight = e.fishWeight;
    expiresAt = e.expiresAt;
    auto* data = DataService::Instance();
    auto fish = data ? data->GetFishingItemById(fishId) : nullptr;
    std::shared_ptr<const DataFishingItem> rod;
    if (auto it = local->fishing.fishingEquipped.find(DataFishingType::Rod);
        it != local->fishing.fishingEquipped.end() && data)
        rod = data->GetFishingItemById(it->second);
    // Must precede Show, which draws the progress and zone set here. The player's hookedFishId
    // must also be set by now, or Show's first step hides the widget again. Unknown fish or rod
    // ids are passed as null and leave their ratios at 0.
    SetConfigByFishData(fish.get(), fishWeight, rod.get());
    MarkDirty(HUDFishingMinigameFlag::Fish);
    Show(true);
}

void HUDFishingMinigame::SetConfigByFishData(const DataFishingItem* fish, float weight, const DataFishingItem* rod) {
    const DataFishingMinigameConfig defaults = DefaultConfig();
    DataFishingMinigameConfig config;
    if (auto* data = DataService::Instance())
        if (const DataFishingMinigameConfig* stored = data->GetFishingMinigameConfig()) config = *stored;
    auto pick = [](const DataFishingMinigameConfigItemWeight& own, const DataFishingMinigameConfigItemWeight& def) {
        // The choice is made per item, so a stored config may override a few items and keep the
        // defaults for the others.
        return IsSet(own) ? own : def;
    };
    float weightRatio = 0, fishRarityRatio = 0, rodRarityRatio = 0;
    if (fish && fish->type == DataFishingType::Fish) {
        const float span = float(fish->maxWeight) - float(fish->minWeight);
        // Position of the weight between the fish's limits: 3 in a range of 2 to 6 gives 0.25. A
        // range of zero width gives 0 instead of a division by zero.
        weightRatio = span != 0 ? (weight - float(fish->minWeight)) / span : 0.0f;
        // Maps rarity 1 to 0 and rarity 5 to 1, in steps of a quarter.
        fishRarityRatio = (float(int(fish->rarity)) - 1.0f) * 0.25f;
    }
    if (rod && rod->type == DataFishingType::Rod)
        rodRarityRatio = std::clamp(rod->pullForceMultiplier / 2.5f, 0.0f, 1.0f);
    safeZonePositionRatio = 0.5f + float(random_.Range(-2, 2)) / 10.0f;
    auto value = [&](const DataFishingMinigameConfigItemWeight& own, const DataFishingMinigameConfigItemWeight& def) {
        return SetConfigValue(pick(own, def), weightRatio, fishRarityRatio, rodRarityRatio);
    };
    safeZoneWidthRatio = value(config.barWidthRatio, defaults.barWidthRatio);
    safeZoneSmoothTime = value(config.barSmoothTime, defaults.barSmoothTime);
    safeZoneTimeToRefresh = value(config.barRefreshTime, defaults.barRefreshTime);
    safeZoneMoveForce = value(config.barFrecuency, defaults.barFrecuency);
    safeZoneAmplitud = value(config.barAmplitud, defaults.barAmplitud);
    barMoveSpeed = value(config.hookSpeed, defaults.hookSpeed);
    // The pull acts whether or not the button is held, so half the lift speed makes rise and fall
    // equally fast: at 0.2 the bar gains 0.1 per second when held and loses 0.1 when released.
    barPullSpeed = barMoveSpeed / 2.0f;
    catchIncreaseSpeed = 1.0f / value(config.progressIncreaseSpeed, defaults.progressIncreaseSpeed);
    catchDecreaseSpeed = 1.0f / value(config.progressDecreaseSpeed, defaults.progressDecreaseSpeed);
    safeZoneWidthExtraAmplitud = 0;
    // Starting above zero leaves room to reach the zone first. With a decrease duration of 5.5 s,
    // 0.2 lasts about 1.1 s outside.
    catchProgress = 0.2f;
}

void HUDFishingMinigame::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (IsDirty()) MarkClean();
    if (!IsVisible()) return;
    auto* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    GameStep(e->GetTime().DeltaTime(), e->GetTime().GameTime());
}

void HUDFishingMinigame::GameStep(float dt, float gameTime) {
    if (!IsVisible()) return;
    GamePlayer* local = LocalPlayer();
    // Also ends the game when the hooked fish is cleared from elsewhere, without sending a catch
    // or a loss.
    if (!local || local->fishing.hookedFishId == 0) {
        Hide(false);
        return;
    }
    // A NaN or infinite step would stick in the positions and the progress for good, so it counts
    // as no time passed.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    safeZoneTimer -= dt;
    if (safeZoneTimer < 0) {
        // A new target is picked after a random share of the refresh time, so the zone's turns
        // can't be timed exactly.
        safeZoneTimer = random_.Value() * safeZoneTimeToRefresh;
        safeZoneTarget =
            std::clamp(0.5f + std::sin(gameTime * safeZoneMoveForce) * (safeZoneAmplitud + 0.5f), 0.0f, 1.0f);
    }
    safeZonePositionRatio =
        MathfExtensions::SmoothDamp(safeZonePositionRatio, safeZoneTarget, safeZoneRefSpeed, safeZoneSmoothTime, dt);
    currentBarPositionRatio -= barPullSpeed * dt;
    if (mobileFishingButtonPressed) currentBarPositionRatio += barMoveSpeed * dt;
    currentBarPositionRatio = std::clamp(currentBarPositionRatio, 0.0f, 1.0f);

    const float w = std::sin(2.0f * gameTime) * safeZoneWidthExtraAmplitud;
    int status;
    // Compares centres as fractions of the track. With a width of 0.4 and no extra width, a bar at
    // 0.65 is inside a zone centred on 0.5, and one at 0.75 is outside.
    if (std::fabs(currentBarPositionRatio - safeZonePositionRatio) <= safeZoneWidthRatio * 0.5f + w) {
        catchProgress += dt * catchIncreaseSpeed;
        if (auto* img = safeZoneImage_.Get()) img->color = INSIDE_COLOR;
        isInsideSafeZone = true;
        status = mobileFishingButtonPressed ? 1 : 2;
    } else {
        catchProgress -= dt * catchDecreaseSpeed;
        if (auto* img = safeZoneImage_.Get()) img->color = OUTSIDE_COLOR;
        isInsideSafeZone = false;
        status = 3;
    }
    SetMinigameZone(status);
    Layout(w);
    if (catchProgress >= 1.0f)
        OnCatchHookedFish();
    else if (catchProgress < 0.0f)
        OnPullFishingRod();
}

void HUDFishingMinigame::Layout(float w) {
    float width = safeZoneTotalWidth;
    if (rectTransform) width = rectTransform->GetRect().width;
    if (auto* zone = safeZoneRect_.Get()) {
        zone->SetSizeDelta({(2 * w + safeZoneWidthRatio) * safeZoneTotalWidth, zone->SizeDelta().y});
        // Shifts from the zone's centre to its edge by half the zone. With both widths 400, a
        // ratio of 0.47 and the centre at 0.5, x is 200 - 94 = 106.
        zone->SetAnchoredPosition({width * safeZonePositionRatio - safeZoneWidthRatio * 0.5f * safeZoneTotalWidth,
                                   zone->AnchoredPosition().y});
    }
    if (auto* bar = currentBarRect_.Get()) bar->SetAnchoredPosition({width * currentBarPositionRatio - 2, 0});
    if (auto* fill = progressFill_.Get()) fill->SetFillAmount(catchProgress);
    if (auto* tint = progressTint_.Get()) {
        tint->color = colorGradient.Evaluate(catchProgress);
        tint->SetFillAmount(catchProgress);
    }
}

void HUDFishingMinigame::StopFeedback() {
    if (rodAudioSource_ && Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Stop(rodAudioSource_);
    // Cleared even when the audio manager is gone, so a second call can't stop a stale source.
    // Hiding, destroying and status changes may all call this in turn.
    rodAudioSource_ = nullptr;
    if (Singleton<HapticsService>::HasInstance())
        if (auto* h = HapticsService::Instance()) h->Package().StopContinuous();
}

void HUDFishingMinigame::SetMinigameZone(int status) {
    // GameStep calls this every frame; without this test the loop and the haptic would restart
    // each time.
    if (status == minigameZoneStatus) return;
    minigameZoneStatus = status;
    StopFeedback();
    // Keeps the index into kReelSounds in range. Any other status just leaves the feedback silent.
    if (status < 1 || status > 3) return;
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance())
            rodAudioSource_ = audio->PlayLooping(kReelSounds[status - 1], AudioType::Effect, 1);
    if (Singleton<HapticsService>::HasInstance())
        if (auto* h = HapticsService::Instance())
            h->Package().PlayContinuous(status == 3 ? kMediumAmplitude : kLightAmplitude, kHapticSharpness,
                                        kHapticSeconds);
}

void HUDFishingMinigame::OnCatchHookedFish() {
    if (GamePlayer* local = LocalPlayer()) local->networkObject.Send("CatchHookedFish");
    Hide(false);
}

void HUDFishingMinigame::OnPullFishingRod() {
    if (GamePlayer* local = LocalPlayer()) {
        GamePlayerFishLostEvent e;
        e.player = local;
        // Listeners hear of the loss locally before the message goes out, without waiting for a
        // reply.
        RaiseEvent(e);
        local->networkObject.Send("PullFishingRod");
    }
    Hide(false);
}
