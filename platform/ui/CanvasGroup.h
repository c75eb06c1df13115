#pragma once

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

namespace ui {

// Alpha and interaction switches for an object and everything below it. Alphas multiply down
// the hierarchy up to a group that ignores its parents.
class CanvasGroup : public engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    // The product of the enabled groups' alphas from g up.
    static float EffectiveAlpha(const engine::GameObject& g);
    // False when an enabled group from g up is not interactable.
    static bool AllowsInteraction(const engine::GameObject& g);
    // False when an enabled group from g up does not block raycasts.
    static bool AllowsRaycasts(const engine::GameObject& g);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace ui
