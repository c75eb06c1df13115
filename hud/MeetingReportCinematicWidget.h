/*
 * Declares a cinematic that starts itself from a game event; Show is public, so a direct call
 * plays the sound too.
 */
#pragma once
// The body-found sting when a body is reported.
#include "hud/CinematicWidget.h"

struct GameEventTriggeredEvent;

class MeetingReportCinematicWidget : public CinematicWidget {
public:
    static constexpr const char* kStingSound = "Sounds/Music/MX_BodyFound";
    void Show(bool skipAnimation) override;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
};
