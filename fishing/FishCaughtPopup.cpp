/*
 * Shows one catch at a time: SetPopup copies the event's values, OnOpen stamps the time and draws
 * them, and OnShown may start the record mark's bounce, which OnPopupUpdate then plays frame by
 * frame. SetPopup draws nothing itself, so its values must be in place before OnOpen. bounceAt_
 * ties the last steps together: it is the bounce's start time, or negative when none runs.
 */
#include "fishing/FishCaughtPopup.h"

#include "core/localization/LocalizationService.h"
#include "core/serialization/JsonEnum.h"
#include "fishing/FishingItemDisplay.h"
#include "fishing/FishingMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

std::string FishCaughtPopup::WeightLine(const std::string& label, float weight) {
    return fishingdisplay::WeightLine(label, weight);
}

void FishCaughtPopup::OnInit() {
    UIPopupOf::OnInit();
    engine::Transform& t = GetTransform();
    fishImage_ = fishingdisplay::Part<ui::Image>(t, "FishImage");
    rarityFishImage_ = fishingdisplay::Part<ui::Image>(t, "RarityFishImage");
    nameText_ = fishingdisplay::Part<ui::Text>(t, "NameText");
    weightText_ = fishingdisplay::Part<ui::Text>(t, "WeightText");
    rarityText_ = fishingdisplay::Part<ui::Text>(t, "RarityText");
    newFlagObject_ = fishingdisplay::NamedObject(t, "IsNew");
    maxWeightObject_ = fishingdisplay::NamedObject(t, "Ribbon");
    recordObject_ = fishingdisplay::Part<ui::RectTransform>(t, "NewRecord");
}

void FishCaughtPopup::SetPopup(const PopupFishCaughtEvent& popupData) {
    fishData = popupData.fish;
    fishWeight = popupData.fishWeight;
    highestWeight = popupData.highestWeight;
    isNew = popupData.isNew;
}

// A request to close within closeDelay of opening is dropped, not postponed. Opened at 10 s with
// the default 0.75, the card ignores calls until 10.75 and needs a new one after that.
void FishCaughtPopup::Hide(bool skipAnimation) {
    if (FishingMath::GameNow() < openTime + closeDelay) return;
    UIPopupOf::Hide(skipAnimation);
}

void FishCaughtPopup::OnOpen() {
    UIPopupOf::OnOpen();
    openTime = FishingMath::GameNow();
    Render();
}

void FishCaughtPopup::OnShown() {
    UIPopupOf::OnShown();
    // The bounce has to start after Render, which resets bounceAt_. The test is the same as the
    // one that makes the mark visible there.
    if (!isNew && fishWeight > highestWeight) bounceAt_ = FishingMath::GameNow();
}

void FishCaughtPopup::OnPopupUpdate() {
    if (bounceAt_ < 0) return;
    auto* mark = recordObject_.Get();
    const float t = FishingMath::GameNow() - bounceAt_;
    float scale = 1.0f;
    // The scale rises fast and slows towards the peak, then falls slowly at first and faster at
    // the end. At 0.125 s u is 0.5, giving 1 + 0.15 * 0.875 = 1.131; at 0.25 s it is 1.15, and
    // from 0.5 s it is 1 again and the bounce ends.
    if (t < RECORD_BOUNCE_HALF) {
        const float u = 1.0f - t / RECORD_BOUNCE_HALF;
        scale = 1.0f + (RECORD_BOUNCE_SCALE - 1.0f) * (1.0f - u * u * u);
    } else if (t < 2 * RECORD_BOUNCE_HALF) {
        const float u = (t - RECORD_BOUNCE_HALF) / RECORD_BOUNCE_HALF;
        scale = RECORD_BOUNCE_SCALE - (RECORD_BOUNCE_SCALE - 1.0f) * u * u * u;
    } else {
        bounceAt_ = -1;
    }
    if (mark) mark->GetTransform().SetLocalScale({scale, scale, 1});
}

void FishCaughtPopup::Render() {
    const DataFishingItem* fish = fishData.get();
    if (!fish) return;
    fishingdisplay::ShowItemPicture(fishImage_.Get(), *fish);
    if (auto* name = nameText_.Get()) name->SetText(fishingdisplay::ItemName(*fish));
    const std::string rarity(EnumName(fish->rarity));
    const engine::Color color = fishingdisplay::RarityColor(fish->rarity);
    if (auto* text = rarityText_.Get()) {
        text->SetText(TranslateOrKey(rarity));
        text->color = color;
    }
    if (auto* back = rarityFishImage_.Get()) back->color = color;
    if (auto* weight = weightText_.Get()) weight->SetText(WeightLine(TranslateOrKey("weight"), fishWeight));
    fishingdisplay::SetActive(newFlagObject_, isNew);
    if (auto* mark = recordObject_.Get()) {
        // A bounce cut short by a new draw would otherwise leave the mark enlarged.
        mark->GetTransform().SetLocalScale({1, 1, 1});
        mark->GetGameObject().SetActive(!isNew && fishWeight > highestWeight);
    }
    fishingdisplay::SetActive(maxWeightObject_, fishWeight >= float(fish->maxWeight));
    for (auto& vfx : currentVFX_) fishingdisplay::SetActive(vfx, false);
    currentVFX_.clear();
    // Effects are looked up by the untranslated rarity name, so the children's names must match it
    // in any language. The previous fish's effects were switched off above, before their list was
    // emptied.
    for (auto& group : vfxGroups)
        if (auto* g = group.Get())
            if (auto* effect = g->GetTransform().FindBreadthFirst(rarity))
                currentVFX_.emplace_back(&effect->GetGameObject());
    for (auto& vfx : currentVFX_) fishingdisplay::SetActive(vfx, true);
    bounceAt_ = -1;
}
