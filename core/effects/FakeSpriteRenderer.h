#pragma once
// Renders each camera into a full-HD render texture of its own, shown by the UI image of the
// same index.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Graphic.h"

class FakeSpriteRenderer : public engine::Component {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr int kDepthBits = 16;

    std::vector<engine::Ref<render::Camera>> cameraRenderer;
    std::vector<engine::Ref<ui::Graphic>> targetImage;
    // One slot per image; slot i is camera i's target.
    std::vector<std::shared_ptr<render::RenderTexture>> targetRenderTexture;

protected:
    void OnStart() override;
};
