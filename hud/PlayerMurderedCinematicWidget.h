#pragma once
// The kill scene seen by the murdered player: the killer and the victim in their colours.
#include "hud/CinematicWidget.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct GamePlayerMurderedEvent;

class PlayerMurderedCinematicWidget : public CinematicWidget {
public:
    engine::Ref<ui::Image> killerBody;
    engine::Ref<ui::Image> murderedBody;
    engine::Ref<ui::Text> killerName;
    engine::Ref<ui::Text> murderedName;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnPlayerMurdered(const GamePlayerMurderedEvent& e);
};
