#pragma once
// Chip every stone gargoyle until its shell breaks, then pull its lever to bring it to life;
// every gargoyle alive completes the step. Gargoyle i belongs to lever i.
#include <vector>

#include "minigames/pieces/HUDGargoyle.h"
#include "minigames/pieces/HUDGargoyleLever.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "tasks/LocalTaskWidget.h"

class GargoylesTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* TURN_ON_SFX = "Sounds/SFX/Minigames/Mansion/SFX_Gargoyle{0}";

    engine::Ref<engine::Transform> gargoylesContainer;
    engine::Ref<engine::Transform> leversContainer;
    std::vector<engine::Ref<HUDGargoyle>> gargoyles;
    std::vector<engine::Ref<HUDGargoyleLever>> levers;
    int turnedGargoyles = 0;

    void ResetTask();
    void OnGargoyleDestroyed(int index);
    void OnLeverPulled(int index);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    HUDGargoyle* GargoyleAt(int index) const;
    HUDGargoyleLever* LeverAt(int index) const;
    std::vector<int> gargoyleListeners_, leverListeners_;
};
