#pragma once
// The fishing mode's popup templates and their entries in a popup registry. No art exists: flat
// colours and text stand in.
#include "platform/engine/Engine.h"
#include "ui/PopupDataAsset.h"

struct FishingPopupTemplates {
    static constexpr const char* kFishCaughtPopup = "Prefabs/UI/Fishing/Popups/FishCaughtPopup";

    // Registers the templates; one already registered is left as it is.
    static void Register(engine::Engine& e);
    // Adds the popup types of these templates to a registry (entries already there are kept).
    static void AddTo(PopupDataAsset& registry);
};
