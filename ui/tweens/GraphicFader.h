#pragma once
// Fades the UI graphic on its object (see GraphicFaderBase).
#include "platform/engine/Ref.h"
#include "ui/tweens/GraphicFaderBase.h"

class GraphicFader : public GraphicFaderBase {
public:
    engine::Ref<ui::Graphic> graficReference;

    void FadeGraphic() { Fade(); }
    void ResetImage() { SetTargetAlphaNow(1); }

protected:
    void CacheTarget() override;
    ui::Graphic* FadeTarget() const override { return graficReference.Get(); }
};
