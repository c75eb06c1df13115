#pragma once
// The alarm sabotages' overlay; the haunted mansion has a look of its own.
#include "world/FadingCameraEffect.h"

class AlarmCameraEffect : public FadingCameraEffect {
public:
    // The material name for a map.
    static const char* MaterialFor(const std::string& mapSku);

protected:
    void OnCreate() override;
};
