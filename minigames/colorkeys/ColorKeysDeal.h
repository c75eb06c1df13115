#pragma once
// The deal shared by the colour-key games: keys and slots found below their parents, the pairs
// dealt to the slots and to the keys in two independent random orders, each key bound to the slot
// of its id, and the rows laid out at once.
#include <functional>
#include <vector>

#include "minigames/colorkeys/HUDColorKeysKey.h"
#include "minigames/colorkeys/HUDColorKeysSlot.h"
#include "minigames/colorkeys/KeysIdColorPair.h"
#include "platform/engine/Random.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace ColorKeysDeal {

// Every piece of type T below parent, inactive ones included.
template <class T>
std::vector<engine::Ref<T>> FindBelow(const engine::Ref<ui::RectTransform>& parent) {
    std::vector<engine::Ref<T>> out;
    if (auto* p = parent.Get())
        for (T* c : p->GetGameObject().GetComponentsInChildren<T>(true)) out.emplace_back(c);
    return out;
}

// A uniform random permutation: sorted on a fresh random key per element.
void Shuffle(std::vector<KeysIdColorPair>& pairs, engine::Random& random);

// The one slot of the key's id, or nullptr when none or several match.
HUDColorKeysSlot* SlotOfId(const std::vector<engine::Ref<HUDColorKeysSlot>>& slots, int id);

// Shuffles, deals to the slots and resets them, shuffles again, brings every key back to
// keysParent (scale 1, raised 6 units), deals to the keys and binds them to their slots.
void Deal(std::vector<KeysIdColorPair>& pairs, const std::vector<engine::Ref<HUDColorKeysSlot>>& slots,
          const std::vector<engine::Ref<HUDColorKeysKey>>& keys, ui::RectTransform* keysParent, int minSnapDistance,
          const std::function<void()>& onKeyCompleted, engine::Random& random);

// Enables the layout and runs it at once: inputs, then layouts, horizontal before vertical.
void LayoutNow(ui::LayoutGroup* group);

}  // namespace ColorKeysDeal
