/*
 * Pops the grave's item up with the record last set and tells the owner when the grave turns busy
 * and when the item's sequence has ended. Initialize has to find the item and a record has to be
 * set first, or ShowItem returns without calling onBussy.
 */
#include "minigames/pieces/HUDTombstone.h"

#include "platform/engine/Engine.h"

void HUDTombstone::Initialize() {
    tombstoneItem = engine::Ref<HUDGardenKeeperItem>(GetGameObject().GetComponentInChildren<HUDGardenKeeperItem>(true));
    if (auto* vfx = spawnVFX.Get()) vfx->SetActive(false);
}

void HUDTombstone::ShowItem() {
    HUDGardenKeeperItem* item = tombstoneItem.Get();
    if (!itemData || !item) return;
    if (onBussy) onBussy(*this);
    if (auto* vfx = spawnVFX.Get()) {
        // Switched off and on again, so an effect object still active from the last showing is
        // enabled afresh.
        vfx->SetActive(false);
        vfx->SetActive(true);
    }
    item->SetClickablePoints(itemData->points);
    item->SetClickableSFX(itemData->clickableSFX);
    item->SetSprite(itemData->sprite);
    item->SetShowDuration(GetEngine().GetRandom().Range(minimunTimeShowing, maximunTimeShowing));
    engine::Ref<HUDTombstone> self(this);
    item->ShowItem([self] {
        if (auto* grave = self.Get()) grave->OnSequenceCompleted();
    });
}
