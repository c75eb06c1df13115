#pragma once
// One button of the shop's section bar: the translated section name, highlighted while its
// section is under the view; it pops in once, after a delay by its place in the bar.
#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "ui/tweens/ScaleAnimation.h"

enum class HUDSectionButtonFlags { Data = 0, Count = 1 };

class HUDSectionButton : public UIComponentOf<HUDSectionButtonFlags> {
public:
    void OnInit() override;
    void SetInitialDelayAnimation(float v) { initialDelayAnimation = v; }
    void SetIsSelected(bool v) { isSelected = v; }
    void SetSectionName(const std::string& name) { sectionName = name; }

    engine::Color selectedColor{1, 1, 1, 1};
    engine::Color unselectedColor{1, 1, 1, 1};
    engine::Ref<ui::Button> sectionButton;
    engine::Ref<ui::Text> sectionText;
    tween::TweenPtr buttonTween;
    std::string sectionName;
    bool isSelected = false;
    std::function<void()> onSectionClicked;
    engine::Ref<ScaleAnimation> scaleAnimation;
    float initialDelayAnimation = 0;
    bool initialAnimationStarted = false;
    bool initialAnimationShowed = false;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Render();
};
