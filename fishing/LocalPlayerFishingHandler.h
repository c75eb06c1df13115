#pragma once
// Client-side fishing of one player, owned by its game player: the rod in the hand, the cast,
// bite, hook, catch and loss reactions on the character, the caught fish's body, and for the
// local player the cast and pull of the fishing button.
#include <cstdint>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class BodyAnimator;
class CharacterBody;
class GamePlayer;
class HUDFishingStrengthMeter;
class LocalLakeFish;
class LocalPlayerAnimationHook;
class LocalPlayerRod;
class PopupMessage;
struct DataFishingItem;
struct GamePlayerFishLostEvent;
struct GamePlayerGoneEvent;
struct FishingButtonPressed;
struct FishingButtonRelease;
enum class ExpressionState : int32_t;

class LocalPlayerFishingHandler {
public:
    static constexpr float CAST_DISTANCE = 6.0f;
    static constexpr float MIN_CAST_HOLD = 0.2f;
    static constexpr float MAX_CAST_HOLD = 1.0f;
    static constexpr float HARD_CAST_STRENGTH = 0.5f;
    static constexpr int CAUGHT_FISH_STATE_DURATION = 3;
    static constexpr float CAUGHT_FISH_DELAY = 1.9f;
    static constexpr float LOST_FISH_STATE_DURATION = 1.8f;
    static constexpr float LOST_FISH_DELAY = 1.3f;
    // The catch popup and the player's catch effect follow the catch after this long.
    static constexpr float CATCH_POPUP_DELAY = 1.2f;
    static constexpr float CAUGHT_BODY_SECONDS = 5.0f;
    static constexpr float BIG_CATCH_WEIGHT = 23.73f;
    static constexpr uint8_t DEFAULT_ROD_ID = 1;
    static constexpr const char* kRodTemplate = "Prefabs/Character/Rods/{0}";

    explicit LocalPlayerFishingHandler(GamePlayer& player);
    ~LocalPlayerFishingHandler();
    LocalPlayerFishingHandler(const LocalPlayerFishingHandler&) = delete;
    LocalPlayerFishingHandler& operator=(const LocalPlayerFishingHandler&) = delete;

    // Never set by the rod cycle; read by the click-to-move rules.
    bool isFishingRodTriggered = false;
    // Seconds before a press or release is accepted; counts down while a rod is attached (local
    // player only) and may go negative.
    float fishingDelay = 0;
    uint8_t equippedRodId = 0;
    // The physics layer "Lake".
    uint32_t lakeLayerMask = 0;

    void NetworkStart() {}
    void FixedStep() {}
    void FrameStep(float deltaTime);

    void OnPlayerConfigUpdated();
    void OnPlayerFishingUpdated();
    void OnPlayerInventoryUpdated();
    void OnFishBaited();
    void OnFishHooked();
    void OnFishCaught(uint8_t fishId, float fishWeight);

    void SetAnimationCallback(LocalPlayerAnimationHook* hook);
    void UnSetAnimationCallback(LocalPlayerAnimationHook* hook);

    void OnFishingButtonPressed();
    void OnFishingButtonReleased();

    // Outside click-to-move every point; else the pointer's ground point must lie over a lake.
    bool IsValidFishingPoint(engine::Vector2 mousePosition) const;
    // Fewer fish stacks in the basket than its limit.
    bool HasInventoryFreeSpot() const;
    // "fishing_full_basket" with the equipped backpack's name, once per shown toast.
    void TriggerFullInventoryMessage();

    bool IsRunningCustomState() const;
    bool IsFishingRodTriggered() const { return isFishingRodTriggered; }
    bool HasFishingRodEquipped() const { return bool(playerRod_); }
    bool HasCaughtFish() const { return bool(fishCaught_); }
    uint8_t RodItemId() const { return equippedRodId; }
    LocalPlayerRod* Rod() const { return playerRod_.Get(); }
    LocalLakeFish* HookedFish() const { return fishHooked_.Get(); }
    LocalLakeFish* CaughtFish() const { return fishCaught_.Get(); }

    // Where a cast lands: in front of the player, farther the longer the button was held.
    static engine::Vector3 CastTarget(const engine::Vector3& position, const engine::Vector3& forward,
                                      float holdSeconds);

private:
    void OnFishLost(const GamePlayerFishLostEvent& e);
    void OnButtonPressed(const FishingButtonPressed&) { OnFishingButtonPressed(); }
    void OnButtonReleased(const FishingButtonRelease&) { OnFishingButtonReleased(); }
    void OnPlayerGone(const GamePlayerGoneEvent& e);
    static float Now();
    // A cast hold in seconds within its bounds; NaN is the shortest.
    static float CastHold(float seconds);
    bool InFishingMode() const;
    bool Alive() const;
    BodyAnimator* Animator() const;
    BodyAnimator* AnimatorWithController() const;
    CharacterBody* Body() const;
    void Expression(ExpressionState state, bool blinking) const;
    void AfterDelay(float seconds, void (LocalPlayerFishingHandler::*step)());
    void BackToNeutral();
    void PlayerCatchEffect();
    void SetPlayerFishing();
    void SetPlayerFishingIdle();
    engine::Routine CastFishingRod();
    void InitializeBodyProperties();
    void SetPlayerRodByEquippedItem();
    void EquipRod(uint8_t rodId);
    void SpawnCaughtFish(const DataFishingItem& fish, float weight);
    void RemoveRod();
    void DestroyCaughtFish();
    void ShowCatchPopup(std::shared_ptr<const DataFishingItem> fish, float weight);
    void OnCaughtAnimationEnds();

    GamePlayer& player_;
    engine::Ref<BodyAnimator> playerAnimator_;
    engine::Ref<LocalPlayerRod> playerRod_;
    engine::Ref<LocalLakeFish> fishHooked_;
    engine::Ref<LocalLakeFish> fishCaught_;
    engine::Ref<PopupMessage> popupMessage_;
    engine::Ref<HUDFishingStrengthMeter> hudFishingStrengthMeter_;
    engine::Ref<LocalPlayerAnimationHook> hook_;
    engine::RoutineHandle fishingRodCoroutine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    float runningCustomStateExpiresAt_ = 0;
    float interactHeldAt_ = 0;
};
