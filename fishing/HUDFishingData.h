#pragma once
// The fishing HUD's credits, level and the bar of the experience within the level.
#include <cstdint>

#include "platform/engine/Ref.h"
#include "ui/UIComponent.h"

struct LocalPlayerFishingUpdatedEvent;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui

class HUDFishingData : public UIComponent {
public:
    float levelProgressWidth = 188;
    int currentFishingPlayerLevel = -1;
    int currentFishingPlayerExperience = -1;
    int currentLevelMinExperience = -1;
    int nextLevelMinExperience = -1;

    void OnInit() override;
    // The experience at which a level's bar starts.
    static int GetExperienceValueByLevel(int level);
    // The bar's fill for that experience within the level.
    static float LevelFill(int level, int experience);
    float ShownFill() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e);
    void SetBar(float fill, int level);

    engine::Ref<ui::Text> creditsLabel_;
    engine::Ref<ui::Text> levelLabel_;
    engine::Ref<ui::RectTransform> levelProgressFill_;
};
