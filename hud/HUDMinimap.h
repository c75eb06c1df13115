/*
 * Ties each marker to the world object or player id behind it and holds the state that event
 * handlers and the frame update share. Handlers fill the marker lists and set the flags; OnUpdate
 * reads them and writes the result to the markers. The fields hold Refs to markers, and the
 * implementation destroys a marker itself before it drops the record.
 */
#pragma once
// The minimap: the map picture for the local player's side, the player's position, the open
// task places and, for Turncloaks, one button per sabotage with its cooldown fill. Opened from
// the admin console it shows every living player, refreshed every 1.5 s.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIWidget.h"
#include "world/GameSabotageType.h"

struct DataMap;
class LocalMapTaskTrigger;
class LocalMapSabotage;
struct GameHideAllPopupsEvent;
struct GameMapUpdatedEvent;
struct GameStateUpdatedEvent;
struct GameRoundStartedEvent;
struct GameMapSabotageTriggeredEvent;
struct GameMapSabotageDeactivatedEvent;
struct InputBackEvent;
struct InputOpenAdminMapEvent;

// One marker per task trigger. OnUpdate tests both references, so a trigger that is gone just
// hides its marker.
struct HUDMinimapTask {
    engine::Ref<ui::RectTransform> mainRect;
    engine::Ref<LocalMapTaskTrigger> task;
};
// The button and cooldown image are looked up once when the marker is made, so OnUpdate need not
// search for them on each frame.
struct HUDMinimapSabotage {
    engine::Ref<ui::RectTransform> mainRect;
    engine::Ref<ui::Button> mainButton;
    engine::Ref<LocalMapSabotage> sabotage;
    engine::Ref<ui::Image> cooldownIcon;
};
// The vitals machine, admin map and cameras room on the map, one entry each.
template <class Trigger>
struct HUDMinimapSpecialEntry {
    engine::Ref<ui::RectTransform> mainRect;
    engine::Ref<Trigger> trigger;
};
class LocalMapVitalsMachineTrigger;
class LocalMapAdminMinimapTrigger;
class LocalMapCamerasRoomTrigger;
using HUDMiniMapVitalsTrigger = HUDMinimapSpecialEntry<LocalMapVitalsMachineTrigger>;
using HUDMiniMapAdminMapTrigger = HUDMinimapSpecialEntry<LocalMapAdminMinimapTrigger>;
using HUDMiniMapCamerasRoomTrigger = HUDMinimapSpecialEntry<LocalMapCamerasRoomTrigger>;

// Keeps the id, not the player. OnUpdate looks it up in the runner, and an id that is no longer
// found removes the marker.
struct HUDMinimapPlayer {
    engine::Ref<ui::RectTransform> mainRect;
    uint8_t playerId = 0;
};

// Mode is marked dirty when the map enters or leaves the admin view. Count stays last, so its
// value equals the number of flags before it.
enum class HUDMinimapFlag { Mode, Count };

class HUDMinimap : public UIWidgetOf<HUDMinimapFlag> {
public:
    static constexpr const char* kTaskEntry = "Prefabs/UI/HUD/Minimap/MinimapTaskEntry";
    static constexpr const char* kSabotageEntry = "Prefabs/UI/HUD/Minimap/MinimapSabotageEntry";
    static constexpr const char* kPlayerEntry = "Prefabs/UI/HUD/Minimap/MinimapPlayerEntry";
    static constexpr const char* kVitalsEntry = "Prefabs/UI/HUD/Minimap/MinimapVitalsEntry";
    static constexpr const char* kAdminMapEntry = "Prefabs/UI/HUD/Minimap/MinimapAdminMapEntry";
    static constexpr const char* kCamerasEntry = "Prefabs/UI/HUD/Minimap/MinimapCamerasEntry";
    // {0} is replaced by the map id.
    static constexpr const char* kCrewPicture = "Textures/Minimap/{0}/minimap_crew";
    static constexpr const char* kTurncloakPicture = "Textures/Minimap/{0}/minimap_turncloak";
    static constexpr const char* kAdminPicture = "Textures/Minimap/{0}/minimap_admin";
    static constexpr float ADMIN_REFRESH = 1.5f;

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // Gives a position in the anchored coordinates of the marker layers, and needs mapData for
    // anything but a plain copy of x and z.
    engine::Vector2 ConvertFromWorldToLocal(engine::Vector3 worldPosition) const;
    void SetMinimapImages(int mapId);
    // The asset path of a sabotage's icon: shared for Door, Lights and Network, the map's own
    // for the others.
    static std::string IconPathForSabotage(GameSabotageType type, int mapId);
    static std::shared_ptr<render::Sprite> GetIconForSabotage(GameSabotageType type, int mapId);
    static constexpr const char* kSabotageTaskIcon = "Textures/Minimap/MinimapIcons/Shared/icon_sabotage_bg";
    // The sabotage's fill and readiness at a network time (fill 0 when ready).
    static float SabotageCooldownFill(const LocalMapSabotage& s, uint64_t turncloakAvailableAt, int32_t configured,
                                      uint64_t now, bool* ready);

    // Empty when the layout lacks the child, so test before use.
    engine::Ref<engine::GameObject> baseNormalImage, baseTurncloakImage, baseAdminImage;
    engine::Ref<ui::RectTransform> playersRect, tasksRect, sabotagesRect, specialInteractablesRect;
    // Replaced on every map update, and null until the first one or when no data service exists.
    std::shared_ptr<const DataMap> mapData;
    bool isOpenAsAdmin = false;
    // Time left until the next admin refresh. It counts down only while the admin view is visible.
    float updateAdminPositionsIn = 0.0f;
    std::vector<HUDMinimapTask> tasks;
    std::vector<HUDMinimapSabotage> sabotages;
    // Filled when a match begins, unlike tasks and sabotages, which are rebuilt with the map.
    std::vector<HUDMinimapPlayer> players;
    HUDMiniMapVitalsTrigger vitals;
    HUDMiniMapAdminMapTrigger adminMap;
    HUDMiniMapCamerasRoomTrigger camerasRoom;
    engine::Ref<UIComponent> sabotageLabelObject;
    // True only during a Network sabotage; other kinds leave it unchanged.
    bool isSabotaged = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // The returned marker belongs to its layer; the caller stores it in a Ref and destroys it on
    // rebuild.
    ui::RectTransform* Entry(const char* path, ui::RectTransform* layer, engine::Vector3 world, bool active);
    void HideLayers();
    template <class Trigger>
    void RebuildSpecial(HUDMinimapSpecialEntry<Trigger>& entry, Trigger* trigger, const char* path);
    void OnMapUpdated(const GameMapUpdatedEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnRoundStarted(const GameRoundStartedEvent& e);
    void OnSabotageTriggered(const GameMapSabotageTriggeredEvent& e);
    void OnSabotageDeactivated(const GameMapSabotageDeactivatedEvent& e);
    void OnOpenAdminMap(const InputOpenAdminMapEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnInputBack(const InputBackEvent& e);
};
