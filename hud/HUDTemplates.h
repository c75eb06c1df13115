#pragma once
// The match HUD of "GameScene" and the HUD's pooled templates, as registered code. No art
// exists: flat colours and text stand in.
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

// How the HUD is built on this device.
struct HUDSettings {
    // A touch screen: the on-screen stick and use button are placed (a handed-over stick takes
    // the movement over from the keyboard).
    bool touchControls = false;
};

struct HUDTemplates {
    static HUDSettings& Settings(engine::Engine& e);

    // Colours of the stand-in art (tests probe them).
    // Opaque: no player or name tag of the world shows through a panel.
    static constexpr engine::Color kPanel{0.05f, 0.06f, 0.1f, 1};
    static constexpr engine::Color kUse{0.2f, 0.55f, 0.85f, 1};
    static constexpr engine::Color kReport{0.85f, 0.55f, 0.1f, 1};
    static constexpr engine::Color kKill{0.8f, 0.15f, 0.15f, 1};
    static constexpr engine::Color kSabotage{0.55f, 0.2f, 0.6f, 1};
    static constexpr engine::Color kBlind{0.3f, 0.3f, 0.35f, 1};
    static constexpr engine::Color kStart{0.2f, 0.65f, 0.3f, 1};
    static constexpr engine::Color kTaskFill{0.3f, 0.8f, 0.35f, 1};
    // The marks placed in the world: tombstone (and its fresh-death part), vote-ready mark, vote
    // results frame, chat and fish bubbles.
    static constexpr engine::Color kTombstone{0.55f, 0.55f, 0.6f, 1};
    static constexpr engine::Color kTombstoneFresh{0.9f, 0.9f, 0.95f, 1};
    static constexpr engine::Color kVoteReady{0.3f, 0.85f, 0.4f, 1};
    static constexpr engine::Color kResultsFrame{0.1f, 0.1f, 0.12f, 0.9f};
    static constexpr engine::Color kBubble{0.95f, 0.95f, 0.95f, 1};
    // The world marks draw over the scene's depth-sorted sprites (orders about 16384); the parts
    // inside a mark one order above it.
    static constexpr int kWorldMarkOrder = 32000;

    static constexpr const char* kTaskArrow = "Prefabs/UI/HUD/Pointers/TaskArrow";
    static constexpr const char* kVentArrow = "Prefabs/UI/HUD/Pointers/VentArrow";

    // The pooled objects of the meeting, the chat and the task list, and the badge.
    static void Register(engine::Engine& e);
    // The HUD panels, overlays and the meeting audio events, under the scene's canvas.
    static void BuildGameHud(engine::Transform& canvas);
    // The touch stick and use button, on a touch screen; the menu room walks with them too.
    static void BuildMobileControls(engine::Transform& parent);
    // The frame-rate read-out on a screen canvas of its own, drawn over every other canvas and
    // the cinematics (hidden until "showFPS" or its toggle shows it).
    static constexpr int kFpsCounterSortingOrder = 31000;
    static void BuildFpsCounter();
};
