/*
 * Turns a click on the button component of the same object into an InputOpenEmoteMenuEvent, so it
 * needs no reference to the wheel itself.
 */
#include "hud/EmoteMenuButton.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void EmoteMenuButton::OnCreate() {
    // Resolved again at each click: a null result makes the click do nothing.
    engine::Ref<EmoteMenuButton> self(this);
    if (auto* b = GetGameObject().GetComponent<ui::Button>())
        b->onClick.AddListener([self] {
            if (EmoteMenuButton* m = self.Get()) m->OnTriggerEmoteMenu();
        });
}

void EmoteMenuButton::OnTriggerEmoteMenu() { RaiseEvent(InputOpenEmoteMenuEvent{}); }
