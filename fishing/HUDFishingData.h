#pragma once
// The fishing HUD's credits, level and the bar of the experience within the level. A rise of
// experience fills the bar level by level after a short wait and brings up the experience popup
// and, on a new level, the messages of what it unlocks.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Sequence.h"
#include "ui/UIComponent.h"

struct LocalPlayerFishingUpdatedEvent;
struct LocalPlayerQuestUpdatedEvent;
struct UserUpdatedEvent;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui

class HUDFishingData : public UIComponent {
public:
    static constexpr float PLAYABLE_DELAY = 5;
    static constexpr float GAIN_DELAY = 2.5f;
    static constexpr const char* kLevelUpEffect = "Prefabs/VFX/Fishing/PlayerExperienceLvlUp";
    using UnlockMessages = std::deque<std::pair<std::string, std::string>>;

    float levelProgressWidth = 188;
    int currentFishingPlayerLevel = -1;
    int currentFishingPlayerExperience = -1;
    int currentLevelMinExperience = -1;
    int nextLevelMinExperience = -1;
    float lastNormalizeValue = -1;
    float playableAt = 0;
    engine::RoutineHandle playerExperienceProgressCoroutine;
    std::function<void()> currentExperienceProgressAction;
    tween::SequencePtr barFillSequence;
    engine::RoutineHandle dialogMessagesCoroutine;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    // The experience at which a level's bar starts.
    static int GetExperienceValueByLevel(int level);
    // The bar's fill for that experience within the level.
    static float LevelFill(int level, int experience);
    static UnlockMessages GetUnlockMessages(int level);
    float ShownFill() const;
    bool HasPendingGain() const { return bool(currentExperienceProgressAction); }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e);
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
    void OnQuestUpdated(const LocalPlayerQuestUpdatedEvent& e);
    void OnExperienceChangeWithDelay(std::function<void()> action, float delay);
    void CancelPendingGain();
    void RunGain(int fromLevel, float fromFill, int toLevel, float toFill, int gained);
    void PlayBarProgressFill(float normalizeValue, int currentLevel, int levelCount, bool skipAnimation);
    void ShowUnlockedMessages(UnlockMessages messages);
    void SetLevelLabel(int level);
    int LocalLevel() const;

    engine::Ref<ui::Text> creditsLabel_;
    engine::Ref<ui::Text> levelLabel_;
    engine::Ref<ui::RectTransform> levelProgressFill_;
    int eventLevel_ = 1;
};
