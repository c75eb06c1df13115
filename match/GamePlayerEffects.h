#pragma once
// The sabotages and states that act on the player.
struct GamePlayerEffects {
    // Local player only, not a Turncloak: the lights sabotage is on.
    bool isAffectedByLights = false;
    bool isAffectedByParticleAccelerator = false;
    bool isAffectedByStickyBugs = false;
    // Local player only: the cameras-room widget is open.
    bool isInCamerasRoom = false;
    // Hide and seek: this monster has been unleashed.
    bool isUnleash = false;

    void Clear() { *this = {}; }
};
