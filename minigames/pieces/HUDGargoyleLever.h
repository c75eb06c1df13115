#pragma once
// A gargoyle's lever slot: reports its index among its siblings once its lever is pulled.
#include "minigames/pieces/HUDLever.h"
#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class HUDGargoyleLever : public engine::Component {
public:
    engine::Ref<HUDLever> lever;
    engine::Ref<engine::GameObject> onBase;  // optional

    int AddOnLeverPulled(std::function<void(int)> l) { return onLeverPulled_.Add(std::move(l)); }
    void RemoveOnLeverPulled(int id) { onLeverPulled_.Remove(id); }

    void Init();
    void LeverPulled();
    void ResetLever();
    void SetCanPull(bool value);

protected:
    void OnDestroy() override;

private:
    ListenerList<int> onLeverPulled_;
    int leverListener_ = -1;
};
