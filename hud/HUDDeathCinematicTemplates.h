#pragma once
// The death cinematics (kill scene, abduction, monster catch) on their filmed stages, the two
// meeting stings, and the pooled props, effects and map animations they and the ejection take.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

class CinematicVideoWidget;
namespace animation {
struct TimelineAsset;
}
namespace ui {
class RectTransform;
}

namespace HUDDeathCinematicTemplates {
void Build(engine::Transform& hud);
void Register(engine::Engine& e);

struct Filmed {
    engine::Transform* stage = nullptr;
    render::Camera* camera = nullptr;
};
// Gives the cinematic on rt its own stage, filmed by an orthographic camera into the screen.
Filmed FilmStage(ui::RectTransform& rt, CinematicVideoWidget& w, engine::Color sky);
// The packaged timeline "Animations/Timelines/{name}".
std::shared_ptr<const animation::TimelineAsset> Timeline(engine::Transform& at, const char* name);
}  // namespace HUDDeathCinematicTemplates
