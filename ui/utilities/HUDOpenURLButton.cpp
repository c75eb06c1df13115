/*
 * Adds a click listener on the first enable; it reads URL at the time of the click, so later
 * changes count.
 */
#include "ui/utilities/HUDOpenURLButton.h"

#include "platform/engine/GameObject.h"
#include "ui/utilities/OpenURL.h"

void HUDOpenURLButton::OnEnable() {
    // OnEnable can run again after a disable, and a second listener would open the address twice
    // per click.
    if (registered) return;
    registered = true;
    urlButton = GetGameObject().GetComponent<ui::Button>();
    ui::Button* button = urlButton.Get();
    if (!button) return;
    engine::Ref<HUDOpenURLButton> self(this);
    button->onClick.AddListener([self] {
        HUDOpenURLButton* b = self.Get();
        if (b && !b->URL.empty()) OpenURL::TryOpenURL(b->URL);
    });
}
