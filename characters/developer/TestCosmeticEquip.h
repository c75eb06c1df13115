#pragma once
// Developer tool of a test scene: steps through the heads, eyes, lips and eyebrows of the game
// data and asks the local player to wear each in turn.
#include <memory>
#include <vector>

#include "core/data/DataCosmetic.h"
#include "platform/engine/Component.h"

class TestCosmeticEquip : public engine::Component {
public:
    using List = std::vector<std::shared_ptr<const DataCosmetic>>;
    List heads, eyes, lips, eyebrow;
    int currentIndex = 0;
    int currentEyeIndex = 0;
    int currentLipsIndex = 0;
    int currentEyebrowIndex = 0;

    void SetNewHead();
    void SetNewEyes();
    void SetNewLips();
    void SetNewEyebrow();
    void TriggerEquipHead();
    void TriggerEquipEyes();
    void TriggerEquipLips();
    void TriggerEquipEyebrow();

protected:
    void OnCreate() override;

private:
    static void Equip(const List& list, int index);
};
