#pragma once
// Sends its pooled effect object back to its pool whenever a scene has loaded while it is in use.
#include "platform/engine/Component.h"

struct SceneLoadedEvent;

class VFXPoolerOnChangeScene : public engine::Component {
public:
    void PoolObjectOnGameModeChange(const SceneLoadedEvent& e);

protected:
    void OnStart() override;
    void OnDestroy() override;
};
