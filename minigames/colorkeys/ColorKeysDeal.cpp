/*
 * Deals id and colour pairs to slots and keys and connects each key with the slot that has its id.
 * Deal shuffles the caller's pairs in place, once for the slots and again for the keys, so the two
 * rows come in separate orders. LayoutNow runs a layout group's passes at once.
 */
#include "minigames/colorkeys/ColorKeysDeal.h"

#include "minigames/pieces/RandomKeyOrder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ColorKeysDeal {

void Shuffle(std::vector<KeysIdColorPair>& pairs, engine::Random& random) { RandomKeyOrder::Sort(pairs, random); }

HUDColorKeysSlot* SlotOfId(const std::vector<engine::Ref<HUDColorKeysSlot>>& slots, int id) {
    HUDColorKeysSlot* found = nullptr;
    for (const auto& s : slots) {
        HUDColorKeysSlot* slot = s.Get();
        if (!slot || slot->GetId() != id) continue;
        // A second slot with the same id makes the target ambiguous, so the key gets none.
        if (found) return nullptr;
        found = slot;
    }
    return found;
}

void Deal(std::vector<KeysIdColorPair>& pairs, const std::vector<engine::Ref<HUDColorKeysSlot>>& slots,
          const std::vector<engine::Ref<HUDColorKeysKey>>& keys, ui::RectTransform* keysParent, int minSnapDistance,
          const std::function<void()>& onKeyCompleted, engine::Random& random) {
    Shuffle(pairs, random);
    // Slots come first, because SlotOfId below reads their ids. A slot beyond the pairs keeps its
    // old id but is still reset.
    for (size_t i = 0; i < slots.size(); ++i) {
        HUDColorKeysSlot* slot = slots[i].Get();
        if (!slot) continue;
        if (i < pairs.size()) slot->SetIdAndColor(pairs[i]);
        slot->ResetSlot();
    }
    Shuffle(pairs, random);
    for (size_t i = 0; i < keys.size(); ++i) {
        HUDColorKeysKey* key = keys[i].Get();
        if (!key) continue;
        if (keysParent) key->GetTransform().SetParent(&keysParent->GetTransform(), true);
        key->GetTransform().SetLocalScale({1, 1, 1});
        if (auto* rt = key->GetGameObject().GetComponent<ui::RectTransform>())
            rt->SetAnchoredPosition(rt->AnchoredPosition() + engine::Vector2{0, 6});
        // A key without a pair of its own keeps no target and cannot lock in.
        if (i < pairs.size()) key->SetIdAndColor(pairs[i]);
        key->SetMinSnapDistance(minSnapDistance);
        // The id must be set by now, as it decides the target. With three pairs and four keys, the
        // fourth key gets null.
        key->Initialize(i < pairs.size() ? SlotOfId(slots, key->GetId()) : nullptr, onKeyCompleted);
    }
}

void LayoutNow(ui::LayoutGroup* group) {
    if (!group) return;
    group->SetEnabled(true);
    // Sizes are worked out before children are placed, and the horizontal axis goes before the
    // vertical in both steps.
    group->CalculateLayoutInputHorizontal();
    group->CalculateLayoutInputVertical();
    group->SetLayoutHorizontal();
    group->SetLayoutVertical();
}

}  // namespace ColorKeysDeal
