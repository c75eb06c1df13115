#pragma once
// The fishing mode's collection screens: the inventory screen, the fish shop's two tabs, the
// wiki, their HUD buttons, entry templates and popups. No art exists: flat colours and text.
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "ui/PopupDataAsset.h"

struct FishingCollectionTemplates {
    static constexpr const char* kInventoryEntry = "Prefabs/UI/Fishing/Inventory/FishingInventoryEntry";

    // The HUD pieces and screens, under the match HUD.
    static void BuildHud(engine::Transform& hud);
    // Registers the templates; one already registered is left as it is.
    static void Register(engine::Engine& e);
    // Adds the popup types of these templates to a registry (entries already there are kept).
    static void AddTo(PopupDataAsset& registry);
};
