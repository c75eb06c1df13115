#pragma once
// A grave of the garden: pops its item up with the next record for a random time, busy until
// the item is down again.
#include <functional>
#include <optional>

#include "minigames/pieces/GardenItemData.h"
#include "minigames/pieces/HUDGardenKeeperItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class HUDTombstone : public engine::Component {
public:
    float minimunTimeShowing = 3;
    float maximunTimeShowing = 6;
    engine::Ref<engine::GameObject> spawnVFX;
    engine::Ref<HUDGardenKeeperItem> tombstoneItem;
    std::optional<GardenItemData> itemData;
    std::function<void(HUDTombstone&)> onBussy;
    std::function<void(HUDTombstone&)> onFree;

    void Initialize();
    HUDGardenKeeperItem* GetTombstoneItem() const { return tombstoneItem.Get(); }
    void SetGardenItemData(GardenItemData data) { itemData = std::move(data); }
    void ShowItem();
    void OnSequenceCompleted() {
        if (onFree) onFree(*this);
    }
};
