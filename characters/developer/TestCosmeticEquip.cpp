/*
 * Sorts the game data's cosmetics into four lists and announces a chosen one. Equip puts nothing
 * on by itself: it triggers a LocalPlayerCosmeticEquippedEvent with the item's id and a body
 * gender, for listeners to act on. Each SetNew method steps its index and then calls the matching
 * Trigger method, which can also be called alone to repeat the current item.
 */
#include "characters/developer/TestCosmeticEquip.h"

#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "online/UserService.h"

namespace {

// Wraps at the end: with three items, 2 becomes 0. An empty list leaves the index alone, as the
// modulo would divide by zero.
void Advance(int& index, size_t count) {
    if (count == 0) return;
    index = (index + 1) % static_cast<int>(count);
}

}  // namespace

void TestCosmeticEquip::OnCreate() {
    auto* data = DataService::Instance();
    const auto* cosmetics = data ? data->GetCosmetics() : nullptr;
    if (!cosmetics) return;
    for (const auto& c : *cosmetics) {
        if (!c) continue;
        switch (c->type) {
            case DataCosmeticType::Head:
                heads.push_back(c);
                break;
            case DataCosmeticType::Eyes:
                eyes.push_back(c);
                break;
            case DataCosmeticType::Lips:
                lips.push_back(c);
                break;
            case DataCosmeticType::Eyebrows:
                eyebrow.push_back(c);
                break;
            default:
                break;
        }
    }
}

void TestCosmeticEquip::Equip(const List& list, int index) {
    // The lists can be empty and the indices are public, so the range is checked here for all
    // callers; index 0 of an empty list sends nothing.
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)]) return;
    LocalPlayerCosmeticEquippedEvent e;
    auto* user = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
    // Without a user service the event carries Male.
    e.gender = user ? user->GetBodyGender() : DataCosmeticGender::Male;
    e.id = list[static_cast<size_t>(index)]->id;
    if (auto* events = EventManager::Instance()) events->Trigger(e);
}

void TestCosmeticEquip::SetNewHead() {
    // The index steps before use, so from its start at 0 the first call picks the second head if
    // there is one.
    Advance(currentIndex, heads.size());
    TriggerEquipHead();
}
void TestCosmeticEquip::SetNewEyes() {
    Advance(currentEyeIndex, eyes.size());
    TriggerEquipEyes();
}
void TestCosmeticEquip::SetNewLips() {
    Advance(currentLipsIndex, lips.size());
    TriggerEquipLips();
}
void TestCosmeticEquip::SetNewEyebrow() {
    Advance(currentEyebrowIndex, eyebrow.size());
    TriggerEquipEyebrow();
}
void TestCosmeticEquip::TriggerEquipHead() { Equip(heads, currentIndex); }
void TestCosmeticEquip::TriggerEquipEyes() { Equip(eyes, currentEyeIndex); }
void TestCosmeticEquip::TriggerEquipLips() { Equip(lips, currentLipsIndex); }
void TestCosmeticEquip::TriggerEquipEyebrow() { Equip(eyebrow, currentEyebrowIndex); }
