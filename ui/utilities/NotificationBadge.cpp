/*
 * Finds the text on the child "BadgeLabel" during initialization and writes values into it;
 * numbers go through the string overload.
 */
#include "ui/utilities/NotificationBadge.h"

#include "platform/engine/GameObject.h"

void NotificationBadge::OnInit() {
    UIComponent::OnInit();
    mainImage = GetGameObject().GetComponent<ui::Image>();
    engine::Transform* label = GetTransform().Find("BadgeLabel");
    valueLabel = label ? label->GetGameObject().GetComponent<ui::Text>() : nullptr;
}

void NotificationBadge::SetValue(int value) { SetValue(std::to_string(value)); }

void NotificationBadge::SetValue(const std::string& value) {
    // OnInit is what fills valueLabel, so a value set earlier has to initialize the badge first.
    if (!HasInitialized()) Init();
    if (ui::Text* label = valueLabel.Get()) label->SetText(value);
}
