#pragma once
// The kill target on a player: within the murder distance the local killer can use it, which
// presses the kill key. Its range stands in for a vertical capsule collider.
#include <vector>

#include "platform/engine/Ref.h"
#include "world/InteractableObject.h"

#include "platform/engine/Color.h"

class BaseCharacterEquipment;
class MeshHighlighter;
namespace render {
class Renderer;
}

class MapInteractableMurder : public InteractableObject {
public:
    MapInteractableMurder() { type = InteractableType::MurderPlayer; }

    engine::Ref<MeshHighlighter> highlighter;
    // Fill and outline of the victim's highlight.
    engine::Color hihglightColor{1.0f, 0.25f, 0.25f};
    engine::Color outlineColor{0.8f, 0.05f, 0.05f};
    bool isActionHighlighted = false;

    // Takes the runner's murder distance as the range.
    void Init();
    void SetMurderDistance(float distance);
    bool HasBodyEquipment() const;
    // Takes the body's highlighter, hands it the body's renderers and initialises it.
    void SetBodyEquipment(BaseCharacterEquipment* body);
    // When off: clears the highlight and turns collider, component and object on.
    void Enable();
    // When on: clears the highlight and turns collider, component and object off.
    void Disable();
    bool IsOn() const;
    // The capsule's radius.
    float Range() const { return murderDistance_; }

    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return isActionHighlighted; }
    size_t HighlightedRendererCount() const;

    // The actor stands within the range on the ground plane, while the target is on.
    bool ContainsActor(const InteractableActor& actor) const override;
    void OnTriggerAction(InteractableActor& actor) override;
    // Outlines the victim on a change; no range highlight.
    void OnActionHihglight(InteractableActor& actor, bool active) override;
    void OnRangeHihglight(InteractableActor& actor, bool active) override {
        (void)actor;
        (void)active;
    }

protected:
    void OnDestroy() override;

private:
    // customRangeActive from the runner's murder distance, when a runner exists.
    void RefreshCustomRange();
    float murderDistance_ = 0;
    void ClearOutline();
    bool colliderEnabled_ = true;
    engine::Ref<BaseCharacterEquipment> body_;
    std::vector<engine::Ref<render::Renderer>> highlightRenderers_;
};
