#pragma once
// An object of the menu room (and of the lobby) the avatar walks up to: its highlighter takes
// the border while the avatar is near and the fill while it is the target; using it runs the
// callbacks its template configured.
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "world/InteractableObject.h"

class Highlighter;

class MenuInteractableObject : public InteractableObject {
public:
    engine::Ref<Highlighter> highlightObject;
    bool isRangeHighlighted = false;
    bool isActionHighlighted = false;
    std::vector<std::function<void()>> OnTrigger;

    void OnTriggerAction(InteractableActor& actor) override;
    void OnHoldAction(InteractableActor&) override {}
    void OnExitAction(InteractableActor&) override {}
    void OnRangeHihglight(InteractableActor& actor, bool active) override;
    void OnActionHihglight(InteractableActor& actor, bool active) override;
};
