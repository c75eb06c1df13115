#pragma once
// Alpha over every renderer below its object (a player's body, shadow and parts).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace render {
class Renderer;
}

class FadeableRenderer : public engine::Component {
public:
    // Re-collects the renderers below (inactive ones included) and applies the alpha to them.
    void MarkAsDirty();
    // Stores the alpha (clamped to 0..1) and applies it to the collected renderers.
    void SetAlpha(float alpha);
    float Alpha() const { return alpha_; }
    // Collected renderers still alive.
    size_t RendererCount() const;

protected:
    void OnCreate() override { MarkAsDirty(); }

private:
    void Apply();

    struct Faded {
        engine::Ref<render::Renderer> renderer;
        // The block's version right after the alpha went in; while it holds, the block still has it.
        uint64_t blockVersion = 0;
        bool written = false;
    };
    std::vector<Faded> renderers_;
    float alpha_ = 1.0f;
    // The alpha the written blocks hold.
    float writtenAlpha_ = 1.0f;
};
