#pragma once
// Flips a card: the container squeezes to nothing on X, swaps its front and back faces, and
// grows back.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class FlipObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> frontInfo;
    engine::Ref<engine::GameObject> backInfo;
    bool isFlipped = false;

    void FlipContainer();
    // The same, for a button's click list.
    void OnFlipClicked() { FlipContainer(); }
    bool IsFlipped() const { return isFlipped; }

private:
    void SwapFaces();
};
