/*
 * Turns a count into a badge; either reference may be null, and the label keeps its old text while
 * the badge is hidden.
 */
#include "frontend/HUDNotifications.h"

#include <string>

void HUDNotifications::SetNotifications(int quantity) {
    engine::GameObject* badge = container.Get();
    if (quantity <= 0) {
        if (badge) badge->SetActive(false);
        return;
    }
    if (badge) badge->SetActive(true);
    if (ui::Text* label = notificationsNumber.Get()) label->SetText(quantity >= 100 ? "+99" : std::to_string(quantity));
}
