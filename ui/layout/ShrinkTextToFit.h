#pragma once
// Keeps a one-line label inside its rect: whenever its text changes, the font steps down from its
// full size until the text fits the rect's width, or the smallest size is reached.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace UI {

class ShrinkTextToFit : public engine::Component {
public:
    engine::Ref<ui::Text> text;
    int fullFontSize = 0;
    int minFontSize = 10;

    void Fit();

protected:
    void OnUpdate() override;

private:
    std::string fitted_;
    bool hasFitted_ = false;
};

}  // namespace UI
