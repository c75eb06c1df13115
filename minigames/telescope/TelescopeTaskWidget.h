#pragma once
// Through the telescope: keep the falling ship in the view by tapping while asteroids fly in
// during the first half of a run; a crash or leaving the band restarts the run, surviving it
// flies the ship out and completes the step.
#include <vector>

#include "minigames/telescope/HUDTelescopeAsteroid.h"
#include "minigames/telescope/HUDTelescopeSpaceShip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class TelescopeTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kAsteroid = "Prefabs/Tasks/Telescope/Asteroid-";
    static constexpr int kAsteroidKinds = 5;

    float requieredTimeToWin = 6;
    engine::Vector2 generationRate{4, 6};
    engine::Ref<HUDTelescopeSpaceShip> spaceShip;
    std::vector<engine::Ref<HUDTelescopeAsteroid>> asteroids;
    engine::Ref<ui::Image> gameProgressImage;
    engine::Ref<ui::RectTransform> viewportRect;
    engine::Ref<ui::RectTransform> asteroidContiner;

    void ResetGame();
    void StopGame();
    HUDTelescopeAsteroid* SpawnAsteroid();
    void OnAsteroidStop(HUDTelescopeAsteroid& asteroid);
    bool Running() const { return run_.IsRunning(); }

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    float Now() const;
    engine::RoutineHandle run_;
    engine::RoutineHandle startDelay_;
};
