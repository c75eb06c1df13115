#pragma once
// Base of the rewards popup's panels: a tap-anywhere skip background and an optional equip
// button. Showing a panel draws it.
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIComponent.h"

class HUDReward : public UIComponent {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    virtual void Render() {}
    // Equips the panel's reward; false when there is nothing that can be equipped.
    virtual bool TryEquipReward() { return true; }

    void OnSkip();
    void SetEquipButton(bool hide, bool skipAnimation);

    std::function<void()> onSkip;
    std::function<void()> onEquip;
    engine::Ref<ui::Button> skipButton;
    engine::Ref<ui::Button> equipButton;
    engine::Ref<UIComponent> equipUIComponent;

protected:
    // Plays the reward sound of the rarity.
    void PlayAudio(const std::string& rarity);
};
