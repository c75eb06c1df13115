#pragma once
// The match settings panel's wait for the server's answer: the loading overlay without the
// matchmaking and connection events, which belong to the front end's own overlay.
#include "hud/LoadingSpinnerWidget.h"

class MatchSettingsSpinner : public LoadingSpinnerWidget {
public:
    void OnInit() override;
};
