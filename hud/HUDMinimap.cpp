/*
 * Creates minimap markers when the map, match or round changes, then on each visible frame decides
 * which of them show, where the player markers sit and how far each sabotage cooldown has run. A
 * map update has to store mapData before it creates markers, because their positions are worked
 * out from it. The handlers and OnUpdate share two flags: isOpenAsAdmin picks the admin view, and
 * isSabotaged blanks out much of the map. Clicking a sabotage marker raises an input event and
 * does not start the sabotage here.
 */
#include "hud/HUDMinimap.h"

#include <algorithm>
#include <cmath>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/assets/AssetManager.h"
#include "core/HapticsService.h"
#include "core/data/DataMap.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/MatchNetworkTime.h"
#include "hud/MinimapOpenEvent.h"
#include "match/GameMap.h"
#include "match/LocalPlayerView.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "ui/PopupEvents.h"
#include "platform/render/Sprite.h"
#include "world/LocalMapAdminMinimapTrigger.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMapVitalsMachineTrigger.h"

namespace {
// A path with no child gives an empty Ref, so a layout that lacks a part leaves that part idle.
// Code using these fields has to test Get() first.
template <class T>
engine::Ref<T> At(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? engine::Ref<T>(t->GetGameObject().GetComponent<T>()) : engine::Ref<T>();
}
engine::GameObject* ObjectAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? &t->GetGameObject() : nullptr;
}
// SetActive is called only when the state would change, so OnUpdate can ask for the same state on
// every frame. A null object is ignored.
void Activate(engine::GameObject* g, bool on) {
    if (g && g->ActiveSelf() != on) g->SetActive(on);
}
void Activate(ui::RectTransform* rt, bool on) {
    if (rt) Activate(&rt->GetGameObject(), on);
}
}  // namespace

void HUDMinimap::OnInit() {
    UIWidgetOf::OnInit();
    engine::Transform& root = GetTransform();
    baseNormalImage = ObjectAt(root, "Content/MapBase/BaseNormal");
    baseTurncloakImage = ObjectAt(root, "Content/MapBase/BaseTurncloak");
    baseAdminImage = ObjectAt(root, "Content/MapBase/BaseAdmin");
    playersRect = At<ui::RectTransform>(root, "Content/Players");
    tasksRect = At<ui::RectTransform>(root, "Content/Tasks");
    sabotagesRect = At<ui::RectTransform>(root, "Content/Sabotages");
    specialInteractablesRect = At<ui::RectTransform>(root, "Content/SpecialInteractables");
    sabotageLabelObject = At<UIComponent>(root, "Content/SabotageMessage");
    // Each listener added here has a matching removal in OnDestroy. A new handler must go in both
    // lists, or events would still be sent to a destroyed widget.
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDMinimap::OnMapUpdated);
        events->AddListener(this, &HUDMinimap::OnOpenAdminMap);
        events->AddListener(this, &HUDMinimap::OnHideAllPopups);
        events->AddListener(this, &HUDMinimap::OnGameStateUpdated);
        events->AddListener(this, &HUDMinimap::OnInputBack);
        events->AddListener(this, &HUDMinimap::OnRoundStarted);
        events->AddListener(this, &HUDMinimap::OnSabotageTriggered);
        events->AddListener(this, &HUDMinimap::OnSabotageDeactivated);
    }
}

void HUDMinimap::OnDestroy() {
    UIWidgetOf::OnDestroy();
    // The event manager may be gone before this widget at shutdown, so its existence is checked
    // before it is asked for.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDMinimap::OnMapUpdated);
        events->RemoveListener(this, &HUDMinimap::OnOpenAdminMap);
        events->RemoveListener(this, &HUDMinimap::OnHideAllPopups);
        events->RemoveListener(this, &HUDMinimap::OnGameStateUpdated);
        events->RemoveListener(this, &HUDMinimap::OnInputBack);
        events->RemoveListener(this, &HUDMinimap::OnRoundStarted);
        events->RemoveListener(this, &HUDMinimap::OnSabotageTriggered);
        events->RemoveListener(this, &HUDMinimap::OnSabotageDeactivated);
    }
}

void HUDMinimap::Show(bool skipAnimation) {
    UIWidgetOf::Show(skipAnimation);
    // The input service is told before the event goes out, so a listener that asks it whether the
    // map is open gets the new state.
    if (auto* input = InputService::Instance()) input->SetIsMinimapOpen(true);
    MinimapOpenEvent e;
    RaiseEvent(e);
}

void HUDMinimap::Hide(bool skipAnimation) {
    UIWidgetOf::Hide(skipAnimation);
    // If the input service no longer exists, the widget still hides and leaves admin mode; only
    // the input flags are skipped.
    auto* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    if (input) input->SetIsMinimapOpen(false);
    // OnOpenAdminMap is what raised the task flag, so it is lowered only for an admin map.
    // Lowering it after a normal map could clear a flag that an open task had set.
    if (isOpenAsAdmin) {
        isOpenAsAdmin = false;
        MarkDirty(HUDMinimapFlag::Mode);
        if (input) input->SetIsTaskOpen(false);
    }
}

// Picks the nearest minimap area and applies its offset and scale. World x and z become map x and
// y, so the y members of worldOffset and worldToLocal go with world z. Without map data or areas,
// x and z pass through unchanged.
engine::Vector2 HUDMinimap::ConvertFromWorldToLocal(engine::Vector3 world) const {
    if (!mapData || mapData->minimap.empty()) return {world.x, world.z};
    const DataMapMinimap* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& area : mapData->minimap) {
        // World height counts towards the distance, with every area taken to lie at height 0. On a
        // tie the later area wins, because the test below is <=.
        const float d = std::hypot(world.x - area.worldOffset.x, world.y, world.z - area.worldOffset.y);
        if (!best || d <= bestDistance) {
            best = &area;
            bestDistance = d;
        }
    }
    // A scale of 0 is read as 1, which keeps the division below defined.
    const float sx = best->worldToLocal.x != 0.0f ? best->worldToLocal.x : 1.0f;
    const float sz = best->worldToLocal.y != 0.0f ? best->worldToLocal.y : 1.0f;
    // With world (12, 0, 8), worldOffset (2, 3), worldToLocal (2, 5) and localOffset (10, -4), the
    // division gives (5, 1) and the result is (15, -3).
    return engine::Vector2{(world.x - best->worldOffset.x) / sx, (world.z - best->worldOffset.y) / sz} +
           best->localOffset;
}

// Creates one marker under a layer and places it by world position. It returns null if the layer,
// the template or the RectTransform is missing, and callers then keep no record for that marker.
ui::RectTransform* HUDMinimap::Entry(const char* path, ui::RectTransform* layer, engine::Vector3 world, bool active) {
    auto& e = engine::Engine::Current();
    if (!layer || !e.HasTemplate(path)) return nullptr;
    engine::GameObject* g = e.Instantiate(path, &layer->GetTransform());
    auto* rt = g ? g->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt) return nullptr;
    rt->SetAnchoredPosition(ConvertFromWorldToLocal(world));
    g->SetActive(active);
    return rt;
}

template <class Trigger>
void HUDMinimap::RebuildSpecial(HUDMinimapSpecialEntry<Trigger>& entry, Trigger* trigger, const char* path) {
    // The old marker goes before the new trigger is checked, so a map without this machine does
    // not keep the marker of the previous map.
    if (ui::RectTransform* old = entry.mainRect.Get()) engine::Destroy(&old->GetGameObject());
    entry = {};
    if (!trigger) return;
    if (ui::RectTransform* rt = Entry(path, specialInteractablesRect.Get(), trigger->GetTransform().Position(), true))
        entry = {rt, trigger};
}

void HUDMinimap::SetMinimapImages(int mapId) {
    AssetManager* assets = AssetManager::Instance();
    // Each picture is paired with its path pattern, and {0} takes the map id: map 2 loads
    // "Textures/Minimap/2/minimap_crew" for the normal base.
    for (auto [object, format] :
         {std::pair{baseNormalImage.Get(), kCrewPicture}, std::pair{baseTurncloakImage.Get(), kTurncloakPicture},
          std::pair{baseAdminImage.Get(), kAdminPicture}}) {
        ui::Image* image = object ? object->GetComponent<ui::Image>() : nullptr;
        if (!image || !assets) continue;
        image->sprite = assets->GetAsset<render::Sprite>(StringFormat(format, mapId));
        // The tint is reset to white only when a sprite was found, so the picture shows in its own
        // colours.
        if (image->sprite) image->color = engine::Color::White();
    }
}

namespace {
// These strings become the last part of an icon's asset path, so they must match the asset names
// exactly. A new sabotage type needs a case here.
const char* SabotageTypeName(GameSabotageType type) {
    switch (type) {
        case GameSabotageType::Door:
            return "Door";
        case GameSabotageType::Lights:
            return "Lights";
        case GameSabotageType::AlienAbduction:
            return "AlienAbduction";
        case GameSabotageType::ParticleAccelerator:
            return "ParticleAccelerator";
        case GameSabotageType::StickyBugs:
            return "StickyBugs";
        case GameSabotageType::Network:
            return "Network";
    }
    return "";
}
// A sprite for an image when the asset exists; the template's look stays otherwise.
void SetSprite(ui::Image* image, std::shared_ptr<render::Sprite> sprite) {
    if (!image || !sprite) return;
    image->sprite = std::move(sprite);
    image->color = engine::Color::White();
}
}  // namespace

// StickyBugs on map 3 gives "Textures/Minimap/MinimapIcons/3/StickyBugs", while Door gives
// "Textures/Minimap/MinimapIcons/Shared/Door" on every map.
std::string HUDMinimap::IconPathForSabotage(GameSabotageType type, int mapId) {
    const std::string name = SabotageTypeName(type);
    if (name.empty()) return {};
    switch (type) {
        case GameSabotageType::Door:
        case GameSabotageType::Lights:
        case GameSabotageType::Network:
            return StringFormat("Textures/Minimap/MinimapIcons/Shared/{0}", name);
        default:
            return StringFormat("Textures/Minimap/MinimapIcons/{0}/{1}", mapId, name);
    }
}

// Gives null when there is no asset manager or no path. SetSprite ignores null, so the marker then
// keeps the look of its template.
std::shared_ptr<render::Sprite> HUDMinimap::GetIconForSabotage(GameSabotageType type, int mapId) {
    AssetManager* assets = Singleton<AssetManager>::HasInstance() ? AssetManager::Instance() : nullptr;
    const std::string path = IconPathForSabotage(type, mapId);
    return assets && !path.empty() ? assets->GetAsset<render::Sprite>(path) : nullptr;
}

void HUDMinimap::OnMapUpdated(const GameMapUpdatedEvent& e) {
    if (!e.map) return;
    mapData = DataService::Instance() ? DataService::Instance()->GetMapById(e.map->Id()) : nullptr;
    // Only the layer is hidden here. The player markers live on across map updates and are rebuilt
    // by OnGameStateUpdated.
    Activate(playersRect.Get(), false);
    // Markers are destroyed before the lists are cleared, because the records hold the references
    // needed to reach them.
    for (auto& t : tasks)
        if (auto* rt = t.mainRect.Get()) engine::Destroy(&rt->GetGameObject());
    for (auto& s : sabotages)
        if (auto* rt = s.mainRect.Get()) engine::Destroy(&rt->GetGameObject());
    tasks.clear();
    sabotages.clear();
    // Task markers start inactive. OnUpdate turns on those whose task can be used at that moment.
    for (const auto& [name, ref] : e.map->TaskTriggers())
        if (LocalMapTaskTrigger* trigger = ref.Get())
            if (auto* rt = Entry(kTaskEntry, tasksRect.Get(), trigger->GetTransform().Position(), false)) {
                if (trigger->IsForSabotageTask() && Singleton<AssetManager>::HasInstance())
                    SetSprite(rt->GetGameObject().GetComponent<ui::Image>(),
                              AssetManager::Instance()->GetAsset<render::Sprite>(kSabotageTaskIcon));
                tasks.push_back({rt, trigger});
            }
    for (const auto& [id, ref] : e.map->Sabotages()) {
        LocalMapSabotage* s = ref.Get();
        auto* rt = s ? Entry(kSabotageEntry, sabotagesRect.Get(), s->GetTransform().Position(), false) : nullptr;
        if (!rt) continue;
        // The cooldown image starts empty and stays so if the template has no "Cooldown" child;
        // OnUpdate tests for that.
        HUDMinimapSabotage entry{rt, rt->GetGameObject().GetComponent<ui::Button>(), s, {}};
        if (engine::Transform* cd = rt->GetTransform().Find("Cooldown"))
            entry.cooldownIcon = cd->GetGameObject().GetComponent<ui::Image>();
        if (engine::Transform* icon = rt->GetTransform().Find("EntryIcon"))
            SetSprite(icon->GetGameObject().GetComponent<ui::Image>(),
                      GetIconForSabotage(s->sabotageType, e.map->Id()));
        if (ui::Button* b = entry.mainButton.Get()) {
            // The button cannot be pressed until OnUpdate has found the cooldown to be over.
            b->interactable = false;
            // The id and the door test are copied into the click handler, so a click does not have
            // to reach back to the sabotage object.
            const uint8_t sabotageId = s->id;
            const bool door = s->sabotageType == GameSabotageType::Door;
            b->onClick.AddListener([sabotageId, door] {
                PlayHaptic(door ? haptics::HapticType::LightImpact : haptics::HapticType::MediumImpact);
                InputTriggerSabotageEvent ev;
                ev.sabotageId = sabotageId;
                RaiseEvent(ev);
            });
        }
        // Door markers keep the size of their template; the other kinds are set to 43 by 43.
        if (s->sabotageType != GameSabotageType::Door) rt->SetSizeDelta({43, 43});
        sabotages.push_back(entry);
    }
    RebuildSpecial(vitals, e.map->Vitals(), kVitalsEntry);
    RebuildSpecial(adminMap, e.map->AdminMap(), kAdminMapEntry);
    RebuildSpecial(camerasRoom, e.map->CamerasRoom(), kCamerasEntry);
}

void HUDMinimap::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    // Player markers are built only on the step from lobby to game. Coming back from a meeting is
    // a different change and leaves the existing markers alone.
    if (!(e.previous == GameState::Lobby && e.current == GameState::InGame)) return;
    isSabotaged = false;
    for (auto& p : players)
        if (auto* rt = p.mainRect.Get()) engine::Destroy(&rt->GetGameObject());
    players.clear();
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    // The markers start hidden at a placeholder position; OnUpdate moves, colours and shows them.
    for (const auto& [id, ref] : runner->Players())
        if (auto* rt = Entry(kPlayerEntry, playersRect.Get(), {}, false)) players.push_back({rt, id});
}

void HUDMinimap::OnRoundStarted(const GameRoundStartedEvent&) {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    // The flag is cleared here too, so a Network sabotage left over from the previous round does
    // not blank the new one.
    isSabotaged = false;
    SetMinimapImages(runner->MapId());
}

void HUDMinimap::OnSabotageTriggered(const GameMapSabotageTriggeredEvent& e) {
    // Only Network sets the flag. While it is set, OnUpdate hides the task markers, shows the
    // notice to those who are not Turncloaks and hides their own marker from them.
    if (e.sabotage && e.sabotage->sabotageType == GameSabotageType::Network) isSabotaged = true;
}

void HUDMinimap::OnSabotageDeactivated(const GameMapSabotageDeactivatedEvent& e) {
    // The type is tested again so that the end of, say, a Lights sabotage does not lift a Network
    // one that is still running.
    if (e.sabotage && e.sabotage->sabotageType == GameSabotageType::Network) isSabotaged = false;
}

// Works out how much of the cooldown is left as a share from 0 to 1. Times are in thousandths of
// the unit used for durations: with now 10000, available 25000 and a length of 30, 15000 / 30000
// gives a fill of 0.5.
float HUDMinimap::SabotageCooldownFill(const LocalMapSabotage& s, uint64_t turncloakAvailableAt, int32_t configured,
                                       uint64_t now, bool* ready) {
    // Two cooldowns apply, the player's own and the sabotage's, and the later end decides.
    const uint64_t available = std::max(turncloakAvailableAt, s.cooldownEndsAt);
    if (available == 0 || now >= available) {
        *ready = true;
        return 0.0f;
    }
    *ready = false;
    // A running sabotage shows a full bar instead of one that drains.
    if (s.isActive) return 1.0f;
    // The length must belong to the cooldown that ends last, or the share would be wrong. If both
    // end together, the sabotage's own length is used. A length of 0 or less gives a full bar and
    // avoids a division by zero.
    const int32_t length = available == s.cooldownEndsAt ? s.cooldownDuration : configured;
    if (length <= 0) return 1.0f;
    // The subtraction is done on the whole numbers first, since large timestamps would lose
    // precision as floats. It cannot wrap, because now is below available here.
    const float left = static_cast<float>(static_cast<double>(available - now));
    return std::clamp(left / (static_cast<float>(length) * 1000.0f), 0.0f, 1.0f);
}

// The widget itself stays visible, so OnUpdate keeps running and brings the layers back once there
// is a local player and a mode.
void HUDMinimap::HideLayers() {
    for (ui::RectTransform* rt :
         {playersRect.Get(), tasksRect.Get(), sabotagesRect.Get(), specialInteractablesRect.Get()})
        Activate(rt, false);
    if (UIComponent* notice = sabotageLabelObject.Get()) notice->Hide(true);
}

void HUDMinimap::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (!IsVisible()) return;
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    // The mode is null whenever the runner is, so the check on mode below also covers the later
    // uses of runner.
    IModeHandler* mode = runner ? runner->LocalModeHandler() : nullptr;
    if (!local || !mode) {
        HideLayers();
        return;
    }
    Activate(tasksRect.Get(), !isOpenAsAdmin);
    Activate(sabotagesRect.Get(), !isOpenAsAdmin);
    Activate(specialInteractablesRect.Get(), !isOpenAsAdmin);
    Activate(playersRect.Get(), true);
    const bool turncloak = local.IsTurncloak();
    if (UIComponent* notice = sabotageLabelObject.Get()) {
        if (isSabotaged && !turncloak)
            notice->Show(false);
        else
            notice->Hide(false);
    }
    // At most one of the three base pictures is on: the admin one wins, otherwise the player's
    // side decides.
    Activate(baseAdminImage.Get(), isOpenAsAdmin);
    Activate(baseTurncloakImage.Get(), !isOpenAsAdmin && turncloak);
    Activate(baseNormalImage.Get(), !isOpenAsAdmin && !turncloak);
    const bool showTasks = mode->DoesSupportTasks() && runner->ShouldRevealTasks() && !isSabotaged;
    for (auto& t : tasks) {
        LocalMapTaskTrigger* trigger = t.task.Get();
        Activate(t.mainRect.Get(), showTasks && trigger && trigger->IsInteractable());
    }
    // The time is read once, so all sabotages in this frame are measured against the same moment.
    const uint64_t now = MatchNetworkTime::Now();
    for (auto& s : sabotages) {
        LocalMapSabotage* sabotage = s.sabotage.Get();
        const bool shown = sabotage && mode->DoesSupportSabotages() && turncloak;
        Activate(s.mainRect.Get(), shown);
        if (!shown) continue;
        bool ready = false;
        const float fill = SabotageCooldownFill(*sabotage, local.Cooldowns().turncloakSabotageAvailableAt,
                                                runner->SabotageCooldown(), now, &ready);
        if (ui::Button* b = s.mainButton.Get()) b->interactable = ready;
        if (ui::Image* c = s.cooldownIcon.Get()) c->SetFillAmount(fill);
    }
    // These markers depend on the mode alone. If the map has no such machine, mainRect is empty
    // and the call does nothing.
    Activate(vitals.mainRect.Get(), mode->DoesSupportVitalsMachine());
    Activate(adminMap.mainRect.Get(), mode->DoesSupportAdminMap());
    Activate(camerasRoom.mainRect.Get(), mode->DoesSupportCameras());
    bool update = true;
    // The normal view refreshes on every frame, the admin view in steps. From 1.5 with frames of
    // 0.5 s, the timer reaches 0 on the third frame, which refreshes and starts the count again.
    if (isOpenAsAdmin) {
        updateAdminPositionsIn -= engine::Engine::Current().GetTime().DeltaTime();
        update = updateAdminPositionsIn <= 0.0f;
        if (update) updateAdminPositionsIn = ADMIN_REFRESH;
    }
    std::vector<size_t> gone;
    for (size_t i = 0; i < players.size(); ++i) {
        auto it = runner->Players().find(players[i].playerId);
        GamePlayer* p = it != runner->Players().end() ? it->second.Get() : nullptr;
        if (!p) {
            gone.push_back(i);
            continue;
        }
        // The skip comes after the lookup, so players who have left are dropped even between two
        // admin refreshes.
        if (!update) continue;
        bool visible;
        // The Network sabotage is tested first and so overrides the admin view: even there, only a
        // Turncloak sees a marker, and only their own.
        if (isSabotaged)
            visible = local.Is(p) && turncloak;
        else if (isOpenAsAdmin)
            visible = !p->isDead;
        else
            visible = local.Is(p);
        Activate(players[i].mainRect.Get(), visible);
        if (ui::RectTransform* rt = players[i].mainRect.Get()) {
            rt->SetAnchoredPosition(ConvertFromWorldToLocal(p->Position()));
            if (auto* image = rt->GetGameObject().GetComponent<ui::Image>())
                image->color = {p->looks.color.r, p->looks.color.g, p->looks.color.b, 1};
        }
    }
    // Indices were collected in rising order and are erased from the back. With 1 and 3 gone,
    // erasing 1 first would move the player at 3 to 2, and the wrong entry would go.
    for (auto i = gone.rbegin(); i != gone.rend(); ++i) {
        if (auto* rt = players[*i].mainRect.Get()) engine::Destroy(&rt->GetGameObject());
        players.erase(players.begin() + static_cast<long>(*i));
    }
}

// Works as a toggle: if the map is already visible, in either view, it closes. Otherwise the admin
// flag is set before Show, so the first update already draws the admin view.
void HUDMinimap::OnOpenAdminMap(const InputOpenAdminMapEvent&) {
    if (IsVisible()) {
        Hide(false);
        return;
    }
    isOpenAsAdmin = true;
    MarkDirty(HUDMinimapFlag::Mode);
    // Turned on at once instead of waiting for the next OnUpdate.
    Activate(baseAdminImage.Get(), true);
    if (auto* input = InputService::Instance()) input->SetIsTaskOpen(true);
    Show(false);
}

// Closing goes through Hide, so admin mode and the input flags are reset as well.
void HUDMinimap::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }

void HUDMinimap::OnInputBack(const InputBackEvent&) { Hide(false); }
