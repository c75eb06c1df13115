#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderer.h"

namespace render {

// Stand-in particle system: emits dots from its object at a rate, moving outward in its local
// XY plane, fading over their lifetime. Simulated on scaled time in the per-frame hook.
class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;
    engine::Color startColor = engine::Color::White();
    float rateOverTime = 10;
    bool emissionEnabled = true;
    int maxParticles = 1000;

    void Play();
    // Stops emitting; live particles finish unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still live.
    bool IsRunning() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by dt seconds (the per-frame hook calls it with the frame's delta).
    void Simulate(float dt);

    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Particle {
        engine::Vector3 position;  // world
        engine::Vector3 velocity;
        float age;
        float lifetime;
        engine::Color color;
        float size;
    };
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace render
