#pragma once
// Test equipment: a census of what a shown screen draws. Every active, visible renderer (the UI
// graphics of screen canvases and the world renderers filmed onto the screen) is drawn on its
// own, in batches of renderers whose screen boxes do not meet, and must cover pixels where it
// stands. Besides, a renderer fails whose material turns an outline on at zero thickness, whose
// sprite has no texture, or which is an empty box where a picture belongs (an image or a world
// sprite without a sprite, named as a picture: "...Icon", "...Picture", "...Preview", "...Avatar",
// "...Portrait"; what a missing texture file leaves).
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace testsupport {

struct DrawCensusOptions {
    // A pixel counts as drawn when a channel differs by more than this from the frame without it.
    int tolerance = 2;
    // Object names (exact) whose renderers, and those under them, are not counted.
    std::vector<std::string> skip;
};

struct DrawCensusResult {
    std::vector<std::string> faults;  // one line per fault, naming the object by its path
    int counted = 0;                  // renderers drawn on their own
    int frames = 0;                   // frames the census drew
};

DrawCensusResult TakeDrawCensus(engine::Engine& e, const DrawCensusOptions& options = {});

}  // namespace testsupport
