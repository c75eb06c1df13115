#pragma once
// A breathing outline on a UI image that can be switched on and off; the image renders with its
// own copy of "Materials/UISpriteOutline".
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class ImageHighligter : public engine::Component {
public:
    static constexpr const char* HIGHLIGHT_MATERIAL = "Materials/UISpriteOutline";

    float highlightValue = 0;
    float borderThickness = 2.25f;
    engine::Color highlighColor{1, 0.9215686f, 0.0156863f, 1};
    engine::Ref<ui::Image> imageReference;
    bool isInitialized = false;

    // Once (also at creation).
    void Initialize();
    void HighlightImage(bool highlight);

protected:
    void OnCreate() override { Initialize(); }
};
