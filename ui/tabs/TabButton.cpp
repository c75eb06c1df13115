/*
 * Connects one tab to its button, sprites and group. Initialize wires the click, which goes to the
 * group given to SetTabGroup; the group then calls back to change the sprite and scale.
 */
#include "ui/tabs/TabButton.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "ui/tabs/TabGroup.h"

void TabButton::Initialize() {
    backgroundImage = GetGameObject().GetComponent<ui::Image>();
    button = GetGameObject().GetComponent<ui::Button>();
    ui::Button* b = button.Get();
    // A repeated call for the same button stops here, so one click is not reported twice.
    if (!b || b == wiredButton.Get()) return;
    engine::Ref<TabButton> self(this);
    clickListener = b->onClick.AddListener([self] {
        if (TabButton* t = self.Get()) t->OnClick();
    });
    wiredButton = b;
}

void TabButton::SetTabGroup(TabGroup* group) { tabGroup = engine::Ref<TabGroup>(group); }

void TabButton::OnClick() {
    if (TabGroup* g = tabGroup.Get()) g->OnTabClicked(this);
}

void TabButton::SetBackgroundSprite(bool isActive) {
    if (ui::Image* img = backgroundImage.Get()) img->sprite = isActive ? activeSprite : unactiveSprite;
}

void TabButton::AnimateScaleY(float from, float to, float duration) {
    if (scaleTween) scaleTween->Kill(false);
    auto t = tween::LocalScaleY(&GetTransform(), to, duration);
    t->From(from).SetEase(tween::Ease::OutBounce);
    scaleTween = t;
}

void TabButton::OnDestroy() {
    if (scaleTween) scaleTween->Kill(false);
    // The listener is taken off the button it was added to, which may outlive this tab.
    if (ui::Button* b = wiredButton.Get()) b->onClick.RemoveListener(clickListener);
}
