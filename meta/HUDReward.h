#pragma once
// Base of the reward panels of the rewards popup. A panel that holds a won item can equip it at
// once; the others have nothing to equip.
#include "ui/UIWidget.h"

class HUDReward : public UIWidget {
public:
    // Equips the panel's reward; false when there is nothing that can be equipped.
    virtual bool TryEquipReward() { return true; }
};
