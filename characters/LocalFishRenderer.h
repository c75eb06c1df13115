#pragma once
// The fish's body renderer: its transparency and its skin and spot colours, written through
// per-renderer material values.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/PropertyBag.h"
#include "platform/render/Renderer.h"

struct DataFishingItem;

class LocalFishRenderer : public engine::Component {
public:
    static constexpr const char* kSkinLayer = "Color";

    // Takes the first renderer on the object or below it and starts fresh material values.
    void Init();
    void SetAlpha(float alpha);
    // Skin into the "Color" layer, spots into layers 1 to 3; nothing without a record or before Init.
    void SetFishColor(const DataFishingItem* fishData);

    bool initOnStart = false;
    std::optional<render::MaterialPropertyBlock> matPropertyBlock;
    engine::Ref<render::Renderer> bodyRenderer;

protected:
    void OnCreate() override;
};
