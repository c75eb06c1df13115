#pragma once
// One tab of a tab group: its background shows whether it is the chosen tab; a click asks the
// owning group to choose it.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class TabGroup;

class TabButton : public engine::Component {
public:
    // Caches the background image and the button and wires the click (once).
    void Initialize();
    void SetBackgroundSprite(bool isActive);
    // Tweens the tab's y scale from `from` to `to`, replacing a running scale tween.
    void AnimateScaleY(float from, float to, float duration);

    TabGroup* GetTabGroup() const { return tabGroup.Get(); }
    void SetTabGroup(TabGroup* group);

    std::shared_ptr<render::Sprite> activeSprite;
    std::shared_ptr<render::Sprite> unactiveSprite;
    engine::Ref<ui::Image> backgroundImage;
    engine::Ref<ui::Button> button;

protected:
    void OnDestroy() override;

private:
    void OnClick();
    engine::Ref<TabGroup> tabGroup;
    engine::Ref<ui::Button> wiredButton;
    int clickListener = 0;
    tween::TweenPtr scaleTween;
};
