/*
 * Wires a reward panel's buttons to callbacks its owner sets, and redraws the panel whenever it is
 * shown. Clicks read onSkip and onEquip at click time, so an owner may set or swap them after
 * OnInit. The button lookups may find nothing, and the later code checks for that.
 */
#include "meta/HUDReward.h"

#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "ui/Layout.h"
#include "platform/engine/GameObject.h"

void HUDReward::OnInit() {
    UIComponent::OnInit();
    engine::Ref<HUDReward> self(this);
    if ((skipButton = layout::FindButton(GetTransform(), "SkipBackgrounButton")))
        skipButton->onClick.AddListener([self] {
            if (HUDReward* r = self.Get()) r->OnSkip();
        });
    if (engine::GameObject* g = layout::FindObject(GetTransform(), "EquipButton")) {
        equipButton = g->GetComponent<ui::Button>();
        equipUIComponent = g->GetComponent<UIComponent>();
        if (equipButton)
            equipButton->onClick.AddListener([self] {
                if (HUDReward* r = self.Get())
                    if (r->onEquip) r->onEquip();
            });
    }
}

void HUDReward::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    Render();
}

void HUDReward::OnSkip() {
    if (onSkip) onSkip();
}

void HUDReward::SetEquipButton(bool hide, bool skipAnimation) {
    // Clicks are cut off at once, so none gets through while the hide animation runs.
    if (equipButton) equipButton->interactable = !hide;
    if (UIComponent* c = equipUIComponent.Get()) {
        if (hide)
            c->Hide(skipAnimation);
        else
            c->Show(false);
    }
}

void HUDReward::PlayAudio(const std::string& rarity) {
    DataService* data = DataService::Instance();
    AudioManager* audio = AudioManager::Instance();
    // Without either service the panel stays silent.
    if (data && audio) audio->Play(data->GetRewardAudioForRarity(rarity), AudioType::Effect, 1);
}
