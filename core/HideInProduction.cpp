/*
 * Keeps the production check in an engine slot that each component reads once, on creation, so a
 * source set later does not affect existing objects.
 */
#include "core/HideInProduction.h"

#include "platform/engine/Engine.h"

namespace {
struct IsInProdSource {
    std::function<bool()> fn;
};
}  // namespace

void HideInProduction::SetIsInProdSource(engine::Engine& engine, std::function<bool()> isInProd) {
    engine.Slot<IsInProdSource>().fn = std::move(isInProd);
}

void HideInProduction::OnCreate() {
    engine::Engine& e = GetEngine();
    // Development builds return before the source is consulted.
    if (e.IsDevelopmentBuild()) return;
    auto& source = e.Slot<IsInProdSource>().fn;
    bool inProd = source ? source() : true;
    if (inProd) GetGameObject().SetActive(false);
}
