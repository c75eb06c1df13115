#pragma once
// Measures the frame rate (smoothed unscaled frame time) and samples memory once a second.
#include "platform/engine/Component.h"

class Performance : public engine::Component {
public:
    float GetFramesPerSecond() const;
    // Resident memory of the process in MiB, sampled once a second.
    float GetMemoryUsage() const;

protected:
    void OnUpdate() override;

private:
    float smoothedFrameTime_ = 0.0f;
    float countdown_ = 0.0f;
    double sampledBytes_ = 0.0;
};
