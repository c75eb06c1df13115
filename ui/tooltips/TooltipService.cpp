/*
 * Builds a tooltip in one call: loads the template, instantiates it, finds the TooltipMessage in
 * it and hands over the text, place and time.
 */
#include "ui/tooltips/TooltipService.h"

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "platform/engine/GameObject.h"
#include "ui/tooltips/TooltipMessage.h"

TooltipMessage* TooltipService::ShowTooltip(const std::string& text, engine::Vector3 objectPosition, TooltipSide side,
                                            float time) {
    AssetManager* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(kTemplate) : nullptr;
    engine::GameObject* g = prefab ? prefab->Instantiate(nullptr) : nullptr;
    TooltipMessage* message = g ? g->GetComponentInChildren<TooltipMessage>(true) : nullptr;
    if (!message) {
        // An instance lacking the component is removed, so a failed call leaves no stray object.
        if (g) engine::Destroy(g);
        Logger::Error("Unable to show the tooltip: no template at {0}", kTemplate);
        return nullptr;
    }
    g->SetActive(true);
    // Comes before SetTooltip, which uses the layout and flippable that OnInit looks up.
    message->Init();
    return message->SetTooltip(text, objectPosition, side, time);
}
