#pragma once
// The card of a landed fish: picture, name, rarity, weight, a new-catch flag, a record mark that
// bounces when the previous heaviest is beaten, and a ribbon at the kind's maximum weight.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"

namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui

class FishCaughtPopup : public UIPopupOf<PopupFishCaughtEvent> {
public:
    static constexpr float RECORD_BOUNCE_SCALE = 1.15f;
    static constexpr float RECORD_BOUNCE_HALF = 0.25f;

    float closeDelay = 0.75f;
    // Each holds one child effect per rarity, named as the rarity.
    std::vector<engine::Ref<engine::GameObject>> vfxGroups;

    bool isNew = false;
    float fishWeight = 0;
    float highestWeight = 0;
    float openTime = 0;
    std::shared_ptr<const DataFishingItem> fishData;

    void OnInit() override;
    void SetPopup(const PopupFishCaughtEvent& popupData) override;
    void Hide(bool skipAnimation) override;
    // "{0}: {1:0.0} lb" with the translated label, a point as the separator.
    static std::string WeightLine(const std::string& label, float weight);
    bool RecordBouncing() const { return bounceAt_ >= 0; }

protected:
    void OnOpen() override;
    void OnShown() override;
    void OnPopupUpdate() override;

private:
    void Render();

    engine::Ref<ui::Image> fishImage_;
    engine::Ref<ui::Image> rarityFishImage_;
    engine::Ref<ui::Text> nameText_;
    engine::Ref<ui::Text> weightText_;
    engine::Ref<ui::Text> rarityText_;
    engine::Ref<engine::GameObject> newFlagObject_;
    engine::Ref<engine::GameObject> maxWeightObject_;
    engine::Ref<ui::RectTransform> recordObject_;
    std::vector<engine::Ref<engine::GameObject>> currentVFX_;
    float bounceAt_ = -1;
};
