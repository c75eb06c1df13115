/*
 * Dismisses the popup of an earlier gain and builds a fresh one from the template for the new
 * gain.
 */
#include "fishing/PopupExpFillbarService.h"

#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "fishing/PopupExpFillbar.h"
#include "platform/engine/GameObject.h"

void PopupExpFillbarService::ShowFillBar(int currentLevel, float currentNormalizeValue, int nextLevel,
                                         float endNormalizeValue, int gainedXP,
                                         std::function<void()> onFinishCallback) {
    if (auto* old = currentExpBar.Get()) {
        // Its finishing callback never runs.
        old->onFinishCallback = nullptr;
        old->Hide(true);
    }
    currentExpBar = nullptr;
    auto* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(PopupExpFillbar::kTemplate) : nullptr;
    engine::GameObject* g = prefab ? prefab->Instantiate(nullptr) : nullptr;
    PopupExpFillbar* bar = g ? g->GetComponentInChildren<PopupExpFillbar>(true) : nullptr;
    // If the popup can't be made, the new callback is dropped without being called.
    if (!bar) return;
    bar->onFinishCallback = std::move(onFinishCallback);
    // Init comes first because SetAndShow works on the parts looked up in OnInit. The bar must
    // also be visible by the time it finishes, or its Hide won't destroy it.
    bar->Init();
    bar->Show(false);
    bar->SetAndShow(currentLevel, currentNormalizeValue, nextLevel, endNormalizeValue, gainedXP);
    currentExpBar = bar;
}
