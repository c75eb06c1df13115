/*
 * Passes changes of the range and action highlight on to the highlighter and runs the configured
 * callbacks on use. The two flags hold the last state seen, so a repeated report still reaches the
 * base class but goes no further.
 */
#include "world/MenuInteractableObject.h"

#include "world/Highlighter.h"

void MenuInteractableObject::OnTriggerAction(InteractableActor&) {
    // A callback may add or remove callbacks; run the list as it was.
    const auto callbacks = OnTrigger;
    // An empty std::function would throw when called.
    for (const auto& cb : callbacks)
        if (cb) cb();
}

void MenuInteractableObject::OnRangeHihglight(InteractableActor& actor, bool active) {
    InteractableObject::OnRangeHihglight(actor, active);
    if (isRangeHighlighted == active) return;
    isRangeHighlighted = active;
    if (Highlighter* h = highlightObject.Get()) h->OnTriggerBorderHighlight(active);
}

void MenuInteractableObject::OnActionHihglight(InteractableActor& actor, bool active) {
    InteractableObject::OnActionHihglight(actor, active);
    if (isActionHighlighted == active) return;
    isActionHighlighted = active;
    if (Highlighter* h = highlightObject.Get()) h->OnTriggerFillHighlight(active);
}
