#pragma once
// Flips the UI image on its object through a list of sprites, one pass per second.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class SpriteSheetAnimation : public engine::Component {
public:
    std::vector<std::shared_ptr<render::Sprite>> sprites;
    engine::RoutineHandle renderCoroutine;
    engine::Ref<ui::Image> image;
    int currentSprite = 0;
    // Seconds per sprite.
    float timeToChange = 0;

    // Restarts from the first sprite when already running.
    void StartAnimation();
    // Stops flipping; the handle stays.
    void StopAnimation();
    void Reset();
    engine::Routine Render();

protected:
    void OnStart() override;

private:
    void Show(int index);
};
