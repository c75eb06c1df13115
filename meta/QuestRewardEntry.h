#pragma once
// One reward of a quest row: the reward kind's icon and "+{0}" with the amount.
#include <optional>
#include <string>

#include "online/records/ApiUserReward.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class QuestRewardEntry : public UIComponent {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Fishing/Quests/QuestRewardEntry";

    void OnInit() override;
    void SetReward(std::optional<ApiUserReward> r) { reward = std::move(r); }
    void Render();
    // The icon's sprite path (no art is packaged; the icon is a flat swatch per kind).
    const std::string& IconPath() const { return iconPath; }

    engine::Ref<ui::Image> rewardImage;
    engine::Ref<ui::Text> rewardText;
    std::optional<ApiUserReward> reward;

protected:
    void OnShowing() override { Render(); }

private:
    std::string iconPath;
};
