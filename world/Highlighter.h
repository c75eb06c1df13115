#pragma once
// Border and fill highlight of a sprite object, animated on its renderer's property block so
// that objects sharing a material stay apart.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace render {
class Renderer;
class Sprite;
}  // namespace render
namespace tween {
class Tween;
}

class Highlighter : public engine::Component {
public:
    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr const char* kBorderThickness = "_BorderThickness";
    static constexpr const char* kBorderIntensity = "_BorderIntensity";
    static constexpr const char* kHighlightValue = "_HighlightValue";
    static constexpr const char* kBorderColor = "_BorderColor";
    static constexpr const char* kMainTex = "_MainTex";

    engine::Color highlightColor = engine::Color::White();
    float borderThickness = 0.35f;
    float highlightValue = 0.25f;

    ~Highlighter() override;

    virtual void Init();
    virtual void OnTriggerBorderHighlight(bool on);
    virtual void OnTriggerFillHighlight(bool on);
    virtual void BorderHandler(float thicknessValue, float intensityValue);
    virtual void FillHandler(float value);
    void SetSprite(const std::shared_ptr<render::Sprite>& sprite);

    // The block's current value (tests and subclasses).
    float BlockFloat(const char* name) const;
    render::Renderer* GetRenderer() const { return renderer_.Get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void Write(const char* name, float value);

    engine::Ref<render::Renderer> renderer_;
    std::unique_ptr<render::MaterialPropertyBlock> block_;
    std::shared_ptr<tween::Tween> borderAnimation_;
    std::shared_ptr<tween::Tween> fillAnimation_;
    bool initialised_ = false;
};
