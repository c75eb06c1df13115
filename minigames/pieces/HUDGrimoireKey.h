#pragma once
// A grimoire key: follows the pointer inside its drag container while it may be dragged and
// tells its owner when a drag begins and at every drag step.
#include "minigames/pieces/ColorCode.h"
#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDGrimoireKey : public engine::Component, public ui::IBeginDragHandler, public ui::IDragHandler {
public:
    static constexpr const char* PICK_KEY_SFX = "Sounds/SFX/Minigames/Mansion/SFX_PickKey";

    ListenerList<HUDGrimoireKey*> onDragging;
    ListenerList<HUDGrimoireKey*> onBeginDrag;
    ColorCode colorCode = ColorCode::Blue;
    engine::Ref<ui::Image> keyRenderer;
    engine::Ref<ui::RectTransform> draggContainer;
    bool canDrag = true;
    engine::Vector2 initialPosition{0, 0};
    engine::Quaternion initialRotiation;
    engine::Ref<ui::RectTransform> rectTransform;
    tween::TweenPtr fadeOutTween;

    // Records its place and rotation in the resource.
    void OnSetup();
    void ResetKey();
    ColorCode GetColorCode() const { return colorCode; }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    void SetCanDrag(bool value) { canDrag = value; }
    void FadeOut();
    void TryKillFadeOut();
    engine::Vector2 GetMousePositionRelativeToContainer() const;
    void ClampPosition();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;

protected:
    void OnDisable() override { TryKillFadeOut(); }
};
