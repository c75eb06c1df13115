#pragma once
// The free-me target on a player stuck by the sticky-bugs sabotage: another player whose action
// range touches its volume holds the use control on it for timeToUnstickPlayer to free the stuck
// player.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "world/InteractableObject.h"

#include "platform/engine/Color.h"

class BaseCharacterEquipment;
class MeshHighlighter;
namespace engine {
class GameObject;
}
namespace render {
class Renderer;
}
namespace ui {
class Canvas;
class Image;
}  // namespace ui

class MapInteractableStickyBugs : public InteractableObject {
public:
    MapInteractableStickyBugs() { type = InteractableType::MapInteraction; }

    static constexpr const char* kContainerName = "Container";

    BaseCharacterEquipment* body = nullptr;
    engine::Ref<MeshHighlighter> highlighter;
    engine::Color hihglightColor{0.35f, 0.85f, 1.0f};
    engine::Color outlineColor{0.1f, 0.55f, 0.9f};
    // The progress display, shown while enabled, and its ring.
    engine::Ref<engine::GameObject> container;
    engine::Ref<ui::Image> imageProgress;
    engine::Ref<ui::Canvas> canvas;
    bool isActionHighlighted = false;
    uint8_t playerId = 0;
    float timeToUnstickPlayer = 5;  // seconds of holding needed
    float elapsedTime = 0;
    bool isHolding = false;

    // Only with a body: takes the body's highlighter and the display's canvas.
    void Init();
    // Only with a highlighter: shows the ring, asks for the HUD arrow and makes it usable.
    void Enable();
    // Hides the ring, withdraws the arrow, drops a running hold and makes it unusable.
    void Disable();
    // Back to an empty ring, not holding.
    void ResetProgress();
    bool IsOn() const { return on_; }
    bool IsInitialized() const { return initialized_; }
    // The ring's fill: 0 to 1 of the running hold.
    float HoldProgress() const;

    // Holding starts the count; every frame of holding adds its time, and a full hold raises
    // OnUnstickPlayerEvent once and disables the target. Letting go empties the ring.
    void OnHoldAction(InteractableActor& actor) override;
    void OnExitAction(InteractableActor& actor) override;
    // The base lists, then on a change the highlight (and an empty ring when lost).
    void OnActionHihglight(InteractableActor& actor, bool active) override;

protected:
    void OnUpdate() override;

private:
    void ClearHighlight();
    void SetVolume(bool on);
    void RaisePointer(bool active);
    bool initialized_ = false;
    bool on_ = false;
    std::vector<engine::Ref<render::Renderer>> highlightRenderers_;
};
