#pragma once
// Fades the UI text on its object (see GraphicFaderBase).
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/tweens/GraphicFaderBase.h"

class TextFader : public GraphicFaderBase {
public:
    engine::Ref<ui::Text> textReference;

    void FadeText() { Fade(); }
    void ResetText() { SetTargetAlphaNow(1); }
    // The text's alpha at once.
    void SetAlpha(float alpha) { SetTargetAlphaNow(alpha); }

protected:
    void CacheTarget() override;
    ui::Graphic* FadeTarget() const override { return textReference.Get(); }
};
