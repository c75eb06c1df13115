#pragma once
// Full screen of the hosting web page.
class Fullscreen {
public:
    // Asks the hosting web page to toggle full screen; this native build has no host page, so
    // it does nothing.
    static void ToggleFullscreenTrigger() {}
};
