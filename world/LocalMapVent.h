#pragma once
// A vent of the map. The local Turncloak uses it to ask to enter or leave, the HUD's arrows to
// travel; the server answers by changing the player's vent id, on which the vent opens.
#include <cstdint>
#include <vector>

#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "world/InteractableObject.h"

class Highlighter;
namespace render {
class Sprite;
class SpriteRenderer;
}  // namespace render

struct OnVentIdUpdatedEvent;
struct GameLocalPlayerStateUpdatedEvent;
struct GameStateUpdatedEvent;

class LocalMapVent : public InteractableObject {
public:
    static constexpr float kOpenSpriteSeconds = 0.75f;
    static constexpr float kEnterSoundDelay = 0.3f;
    static constexpr const char* kEnterSound = "Sounds/SFX/SFX_AirventEnter";
    static constexpr const char* kCloseSound = "Sounds/SFX/SFX_AirventClose";

    uint8_t id = 0;       // given by the map
    uint8_t network = 1;  // travel stays within one network
    std::vector<engine::Ref<LocalMapVent>> connections;
    // Border and fill highlight; also shows the open and closed look.
    engine::Ref<Highlighter> highlighter;
    // The sprite switch runs only with a renderer.
    engine::Ref<render::SpriteRenderer> rendererComponent;
    std::shared_ptr<render::Sprite> openVent;
    std::shared_ptr<render::Sprite> closeVent;

    LocalMapVent();

    // Clears its highlights, stops its sprite switch and shows the closed sprite.
    void Reset();
    // Asks to travel here from the vent the local player is in (same network only).
    void TriggerTravelToVent();
    bool HasValidConnections() const { return !connections.empty(); }

    // Whether the local player may reach the vent at all (a Turncloak in a mode with vents).
    bool IsColliderEnabled() const { return colliderEnabled_; }
    bool IsShowingOpenSprite() const { return isOpen_; }
    bool IsRangeHighlighted() const { return isRangeHighlighted_; }
    bool IsActionHighlighted() const { return isActionHighlighted_; }
    // Act only on a change of their flag.
    void OnRangeHighlight(bool active);
    void OnActionHighlight(bool active);
    void OnRangeHihglight(InteractableActor& actor, bool active) override;
    void OnActionHihglight(InteractableActor& actor, bool active) override;

    // Use: enter, or leave the vent the local Turncloak is in; only while the match is in play.
    void OnTriggerAction(InteractableActor& actor) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnVentIdUpdated(const OnVentIdUpdatedEvent& e);
    void OnLocalPlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void PlaySound(const char* path);
    void StartSpriteSwitch();
    void ShowSprite(const std::shared_ptr<render::Sprite>& sprite);
    engine::Routine SpriteSwitch();

    engine::RoutineHandle spriteSwitch_;
    bool colliderEnabled_ = true;
    bool isOpen_ = false;
    bool isRangeHighlighted_ = false;
    bool isActionHighlighted_ = false;
    bool listening_ = false;
};
