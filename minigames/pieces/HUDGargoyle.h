#pragma once
// A stone gargoyle chipped by taps through its damage pictures; the last one reports it broken.
// Turned on, its lit picture and glowing eyes replace it.
#include <memory>
#include <vector>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

class HUDGargoyle : public engine::Component, public ui::IPointerClickHandler {
public:
    static constexpr const char* PICK_SFX = "Sounds/SFX/Minigames/Mansion/SFX_GargoylePickAxe{0}";

    std::vector<std::shared_ptr<render::Sprite>> sprites;  // 0 intact, the last destroyed
    bool canDestroy = false;
    engine::Ref<ui::Image> image;
    int tapsToDestroy = 0;
    int taps = 0;
    engine::Ref<engine::GameObject> onImage;
    std::shared_ptr<render::Material> outlineReference;
    engine::Color highlightColor = engine::Color::White();
    engine::Ref<engine::GameObject> destroyVFX;
    engine::Ref<engine::GameObject> turnedEyesVFX;

    // Told the gargoyle's index among its siblings.
    int AddOnGargoyleDestroyed(std::function<void(int)> l) { return onGargoyleDestroyed_.Add(std::move(l)); }
    void RemoveOnGargoyleDestroyed(int id) { onGargoyleDestroyed_.Remove(id); }

    void Init();
    void SetOutline(bool value);
    void OnClick();
    void SetCanDestroy(bool value) { canDestroy = value; }
    void ResetGargoyle();
    void TurnGargoyle(bool on);

    void OnPointerClick(ui::PointerEventData&) override { OnClick(); }

private:
    void ShowSprite(int index);
    ListenerList<int> onGargoyleDestroyed_;
};
