#pragma once
// An entry holding one cosmetic: its lock state is set by the filler (the family's for a grid
// entry, the cosmetic's own for a variation swatch).
#include <functional>
#include <memory>

#include "core/data/DataCosmetic.h"
#include "meta/CosmeticRoomEntryBase.h"

class CosmeticRoomEntry : public CosmeticRoomEntryBase {
public:
    using Ptr = std::shared_ptr<const DataCosmetic>;

    void Render() override;
    // Ignored on the entry that shows the worn item.
    void OnTriggerSelected() override;

    const Ptr& GetDataCosmetic() const { return dataCosmetic; }
    void SetDataCosmetic(Ptr c) { dataCosmetic = std::move(c); }
    void SetIsLocked(bool v) { isLocked = v; }
    void SetOnSelected(std::function<void(const Ptr&)> cb) { onSelected = std::move(cb); }

    Ptr dataCosmetic;
    bool isLocked = false;
    std::function<void(const Ptr&)> onSelected;
};
