#pragma once
// A counter badge: an image with a number or a short text on it.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class NotificationBadge : public UIComponent {
public:
    engine::Ref<ui::Image> mainImage;
    engine::Ref<ui::Text> valueLabel;

    void SetValue(int value);
    void SetValue(const std::string& value);

    void OnInit() override;
};
