/*
 * Emits, ages and draws simple particles. Each frame Simulate moves the live ones, drops the
 * expired and, while playing, turns elapsed time into new ones; DrawWorld projects those left to
 * screen dots. Stopping ends emission only, so live particles still move and fade.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/render/ScreenProjector.h"
#include "platform/render/Painter.h"

namespace render {

void ParticleSystem::OnCreate() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() { Simulate(GetEngine().GetTime().DeltaTime()); }

void ParticleSystem::Play() {
    // Calling Play while playing does not restart the duration.
    if (!playing_) time_ = 0;
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Otherwise a leftover fraction would carry into the next Play.
    emitDebt_ = 0;
    if (clear) particles_.clear();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    if (!playing_) return;
    time_ += dt;
    if (!looping && time_ >= duration) {
        playing_ = false;
        return;
    }
    if (!emissionEnabled || rateOverTime <= 0) return;
    // Fractions carry over between frames: rate 10 and dt 0.25 give 2.5, so two particles now and
    // 0.5 kept.
    emitDebt_ += rateOverTime * dt;
    auto& rng = GetEngine().GetRandom();
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        // The debt is already paid, so a full system does not burst later.
        if (static_cast<int>(particles_.size()) >= maxParticles) continue;
        engine::Vector2 dir = rng.InsideUnitCircle().Normalized();
        engine::Vector3 v = GetTransform().TransformDirection({dir.x, dir.y, 0}) * startSpeed;
        // The minimum lifetime keeps DrawWorld's division by it away from zero.
        particles_.push_back({GetTransform().Position(), v, 0, std::max(0.01f, startLifetime), startColor, startSize});
    }
}

void ParticleSystem::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    std::optional<ScreenProjector> spare;
    const ScreenProjector& view = ScreenProjector::For(ctx, proj, spare);
    for (const auto& p : particles_) {
        engine::Vector3 s = view.Point(p.position);
        float upp = view.UnitsPerPixel(s.z);
        float r = upp > 0 ? p.size * 0.5f / upp : 1.0f;
        engine::Color c = Tinted(p.color);
        c.a *= 1.0f - p.age / p.lifetime;
        painter.FillEllipse({s.x, s.y}, std::max(r, 0.5f), std::max(r, 0.5f), {c.r, c.g, c.b, c.a});
    }
}

}  // namespace render
