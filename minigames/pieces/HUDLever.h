#pragma once
// A lever turned by dragging around its pivot between two angles; near the end angle it reports
// once and locks; let go before that it springs back.
#include <memory>
#include <string>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

class HUDLever : public engine::Component,
                 public ui::IPointerDownHandler,
                 public ui::IDragHandler,
                 public ui::IPointerUpHandler {
public:
    bool canPull = false;
    float dragTreshhold = 0;  // degrees from finalRotation that count as pulled
    engine::Vector3 targetRotation{};
    float initialRotation = 0;
    float finalRotation = 0;
    engine::Ref<ui::Image> image;
    std::shared_ptr<render::Material> highlightReference;
    engine::Color highlightColor = engine::Color::White();
    std::string GRAB_SFX = "Sounds/SFX/Minigames/Mansion/SFX_OldCrank";
    std::string PULLED_SFX = "Sounds/SFX/Minigames/Mansion/SFX_OldLever";

    int AddOnTresholdReached(std::function<void()> l) { return onTresholdReached_.Add(std::move(l)); }
    void RemoveOnTresholdReached(int id) { onTresholdReached_.Remove(id); }

    void Init();
    void SetCanPull(bool value);
    void SetHighlight(bool value);
    void ReturnToInitialPosition();
    void ResetLever();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnDisable() override { KillReturn(); }

private:
    void KillReturn();
    ListenerList<> onTresholdReached_;
    tween::TweenPtr return_;
};
