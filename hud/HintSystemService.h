#pragma once
// Decides, once a second, which tutorial of the scenes runs: at most one, the applicable one with
// the highest priority. The tutorials register with it.
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

class HintSystem;

class HintSystemService : public Singleton<HintSystemService> {
public:
    void AddSystem(HintSystem* system);
    void RemoveSystem(HintSystem* system);

    std::vector<engine::Ref<HintSystem>> hintSystems;
    float nextCheckIn = 0.0f;

protected:
    void OnUpdate() override;
};
