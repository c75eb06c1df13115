#pragma once
// A toast: a small panel whose text fades in, rises (or waits), fades out, then destroys itself.
// Never reused; the sequence is not held by the widget.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class PopupMessage : public UIWidget {
public:
    void SetMessage(const std::string& messageType, const std::string& messageText, float messageDuration,
                    engine::Color color, bool animate);
    void SetImage(const std::string& imagePath);

    engine::Ref<ui::CanvasGroup> messageGroup;
    engine::Ref<ui::RectTransform> messageRect;
    engine::Ref<ui::Text> messageLabel;
    engine::Ref<ui::Image> messageImage;
    std::string type = "message";
    std::string message;
    float duration = 2.0f;

    // The running sequence (for tests and diagnostics only).
    tween::TweenPtr Sequence() const { return sequence_; }

private:
    tween::TweenPtr sequence_;
};
