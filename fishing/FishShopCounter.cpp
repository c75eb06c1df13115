/*
 * Assembles a shop counter in code from a trigger box, a flat coloured sprite on a child object,
 * and the components that make it usable and open one of the two tabs. Each call adds a full set
 * of these, so call Build once per object.
 */
#include "fishing/FishShopCounter.h"

#include "fishing/InteractableShowFishShop.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Highlighter.h"
#include "world/MenuInteractableObject.h"

namespace FishShopCounter {

namespace {
constexpr engine::Color kBuyColor{0.3f, 0.55f, 0.8f, 1};
constexpr engine::Color kSellColor{0.85f, 0.6f, 0.25f, 1};
constexpr float kUseMargin = 1.0f;
}  // namespace

void Build(engine::GameObject& go, engine::Vector2 size, bool sells) {
    go.SetLayer(physics::layer::Interactuable);
    auto* volume = go.AddComponent<physics::BoxCollider>();
    // The box reaches kUseMargin past the sprite on all four sides: a 2 by 1 counter gets a 4 by 3
    // area, with size.y running along z.
    volume->size = {size.x + 2 * kUseMargin, 1, size.y + 2 * kUseMargin};
    volume->SetIsTrigger(true);
    auto* look = engine::GameObject::Create("Look", &go.GetTransform());
    // Lifted slightly so the sprite, laid flat by the rotation below, does not share a plane with
    // a floor at the object's origin.
    look->GetTransform().SetLocalPosition({0, 0.01f, 0});
    look->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = look->AddComponent<render::SpriteRenderer>();
    sprite->size = size;
    sprite->color = sells ? kSellColor : kBuyColor;
    auto* interactable = go.AddComponent<MenuInteractableObject>();
    interactable->highlightObject = look->AddComponent<Highlighter>();
    if (sells)
        go.AddComponent<InteractableShowFishShopSell>();
    else
        go.AddComponent<InteractableShowFishShopBuy>();
}

}  // namespace FishShopCounter
