/*
 * Supplies what the camera effects load: the blinded info panel as an engine template and a loader
 * that builds materials from JSON. Register installs both. On a material request the loader reads
 * the bytes and hands them to ParseMaterial, which checks each field through Unit and Colour;
 * these throw a Fault that ParseMaterial turns into a failed Result, so no Fault leaves it.
 */
#include "world/CameraEffectAssets.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "ui/Layout.h"
#include "ui/MenuParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "world/BlindedCameraEffect.h"
#include "ui/ScreenScaling.h"

namespace K = menuparts;
using Json = nlohmann::json;

namespace CameraEffectAssets {

namespace {

constexpr int kInfoSortingOrder = 250;
constexpr engine::Color kInfoPanel{0.08f, 0.08f, 0.12f, 0.9f};
constexpr engine::Color kTimerBack{0.25f, 0.25f, 0.3f, 1};
constexpr engine::Color kTimerFill{0.95f, 0.8f, 0.25f, 1};
constexpr const char* kTimerRing = "Textures/StatusEffects/Ring";

// Carries the JSON path and the reason of the first bad value out of the nested checks.
struct Fault {
    std::string what;
};

float Unit(const Json& v, const std::string& path) {
    if (!v.is_number()) throw Fault{path + ": not a number"};
    const double d = v.get<double>();
    // NaN would pass both comparisons, hence the finite check. The range is tested before
    // narrowing, so 1.00000001 is refused although it would round to 1 as a float.
    if (!std::isfinite(d) || d < 0 || d > 1) throw Fault{path + ": not within 0 and 1"};
    return static_cast<float>(d);
}

engine::Color Colour(const Json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 4) throw Fault{path + ": not four numbers"};
    // Braces evaluate left to right, so the first bad component is named: a color of [1, 0, 2, 1]
    // fails with "$.color[2]: not within 0 and 1".
    return {Unit(v[0], path + "[0]"), Unit(v[1], path + "[1]"), Unit(v[2], path + "[2]"), Unit(v[3], path + "[3]")};
}

void BuildBlindedInfo(engine::GameObject& root) {
    layout::Stretch(layout::Rect(root));
    root.AddComponent<ui::Canvas>()->sortingOrder = kInfoSortingOrder;
    ScreenScaling::AddTo(root);
    // BlindedCameraEffect finds the wrapper and the timer by these shared names, and looks for the
    // timer under the wrapper.
    auto* wrapper = layout::Child(root.GetTransform(), BlindedCameraEffect::kInfoWrapper);
    layout::Position(wrapper, {0.5f, 0.5f}, {0, -260}, {620, 150});
    layout::Fill(wrapper, kInfoPanel);
    layout::TranslatedLabel(wrapper->GetTransform(), "Message", {70, 0}, {440, 120}, 34, K::kWhite, "blinded_info");
    // The countdown: a ring that empties over a dim one.
    auto* assets = AssetManager::Instance();
    // Without the texture both images get a null sprite and the rest of the panel is still built.
    auto ring = assets ? assets->GetAsset<render::Sprite>(kTimerRing) : nullptr;
    auto* back = layout::Child(wrapper->GetTransform(), "TimerBack");
    layout::Position(back, {0, 0.5f}, {85, 0}, {110, 110});
    ui::Image* rim = layout::Fill(back, kTimerBack);
    rim->raycastTarget = false;
    rim->sprite = ring;
    auto* timer = layout::Child(wrapper->GetTransform(), BlindedCameraEffect::kTimer);
    // Same place and size as the dim ring, so the part that empties uncovers it.
    layout::Position(timer, {0, 0.5f}, {85, 0}, {110, 110});
    ui::Image* fill = layout::Fill(timer, kTimerFill);
    fill->raycastTarget = false;
    fill->sprite = ring;
    fill->fillOrigin = 2;  // from the top, like a clock
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Radial360;
    layout::Animated(wrapper, UIComponent::AnimationType::PopInOut, 0.2f)->Show(true);
}

}  // namespace

engine::Result<std::shared_ptr<render::Material>> ParseMaterial(std::string_view text, std::string_view path) {
    using R = engine::Result<std::shared_ptr<render::Material>>;
    const std::string where(path);
    // With exceptions turned off, malformed text comes back as a discarded value; valid JSON that
    // is not an object, such as an array, is refused as well.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return R::Fail(where + ": $: not a JSON object");
    try {
        // Every field is optional. For one left out, DrawPicture falls back to a clear "_Color",
        // no edge, or "_Color" as the edge colour, so {} parses and paints nothing.
        auto material = std::make_shared<render::Material>(where, where);
        for (const auto& [key, value] : doc.items()) {
            if (key == "color")
                material->SetColor("_Color", Colour(value, "$.color"));
            else if (key == "edgeColor")
                material->SetColor("_EdgeColor", Colour(value, "$.edgeColor"));
            else if (key == "edge") {
                const float edge = Unit(value, "$.edge");
                // Unit lets through values up to 1, so 0.6 is caught here while exactly 0.5
                // passes, the same limit DrawPicture clamps to.
                if (edge > 0.5f) throw Fault{"$.edge: wider than half the screen"};
                material->SetFloat("_Edge", edge);
            } else
                throw Fault{"$." + key + ": unknown field"};
        }
        // The file has no field for the strength; a material starts at full and an effect lowers
        // it through SetAlpha.
        material->SetFloat(CameraEffect::kAlpha, 1);
        return R::Ok(std::move(material));
    } catch (const Fault& f) {
        return R::Fail(where + ": " + f.what);
    }
}

void Register(engine::Engine& e) {
    // The check lets Register run again on an engine that already has the template. It comes
    // before the asset manager test, so the panel is registered even when there is no manager.
    if (!e.HasTemplate(BlindedCameraEffect::kInfoPanel))
        e.RegisterTemplate(BlindedCameraEffect::kInfoPanel, BuildBlindedInfo);
    auto* assets = AssetManager::Instance();
    if (!assets) return;
    assets->RegisterLoader<render::Material>(
        [](const AssetReader& reader, std::string_view path) -> std::shared_ptr<render::Material> {
            // Searching backwards from position 0 is a prefix test; a material outside the folder
            // is declined with null.
            if (path.rfind(CameraEffect::kMaterialFolder, 0) != 0) return nullptr;
            auto bytes = reader.LoadBytes(path);
            // Unreadable bytes are not logged at this point; UseMaterial logs an error when it
            // gets no material.
            if (!bytes) return nullptr;
            const auto& b = bytes.Value();
            // The text is only a view into bytes, which must outlive the parse.
            auto material = ParseMaterial(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), path);
            if (!material) {
                Logger::Error("Unable to read {0}", material.Error());
                return nullptr;
            }
            return material.Value();
        });
}

}  // namespace CameraEffectAssets
