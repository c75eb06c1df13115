#pragma once
// The numeric badge of menu buttons and panels.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class HUDNotifications : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<ui::Text> notificationsNumber;

    // Hidden at 0 or below; "+99" from 100.
    void SetNotifications(int quantity);
};
