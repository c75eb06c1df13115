/*
 * Tells the rest of the match which features a game mode offers and takes the calls made when
 * players or the map act. The base class answers no to every feature and gives every hook an empty
 * body, so a mode class states only what differs. CreateModeHandler picks the class from the mode,
 * and callers then work through the IModeHandler interface. Handlers share the runner's data
 * through plain pointers, and Dispose uses that data to end a running operation.
 */
#pragma once
// The handlers of the four modes, and one for a mode the client does not know.
#include <memory>

#include "match/IModeHandler.h"

// Declared only, since this header does no more than store and pass pointers to them.
class GameRunner;
struct GameRunnerData;

// Common ground of the mode classes. A feature added to the interface needs an answer here, and it
// then stays off in each mode that doesn't override it.
class BaseModeHandler : public IModeHandler {
public:
    BaseModeHandler(GameRunner* runner, GameRunnerData* data) : runner(runner), data(data) {}
    // Each class derived below overrides this. A new mode class must do so too, or it would report
    // itself as Core.
    GameMode GetModeType() const override { return GameMode::Core; }
    bool DoesSupportLeaders() const override { return false; }
    bool DoesSupportTasks() const override { return false; }
    bool DoesSupportSabotages() const override { return false; }
    bool DoesSupportMurder() const override { return false; }
    bool DoesSupportBlinds() const override { return false; }
    bool DoesSupportMeetings() const override { return false; }
    bool DoesSupportVents() const override { return false; }
    bool DoesSupportCameras() const override { return false; }
    bool DoesSupportAdminMap() const override { return false; }
    bool DoesSupportVitalsMachine() const override { return false; }
    void Init() override {}
    void Update() override {}
    // Stops the running operation, if any.
    void Dispose() override;
    // The players' and the map's call hooks: nothing.
    void OnPlayerConnected(GamePlayer&) override {}
    void OnPlayerDisconnected(GamePlayer&) override {}
    void OnPlayerAuthenticated(GamePlayer&) override {}
    void OnPlayerStartRound(GamePlayer&) override {}
    void OnPlayerCompleteTask(GamePlayer&, int) override {}
    void OnPlayerMurderPlayer(GamePlayer&, GamePlayer&) override {}
    void OnPlayerUnstickPlayer(GamePlayer&, GamePlayer&) override {}
    void OnPlayerReportBody(GamePlayer&, uint8_t) override {}
    void OnPlayerCallMeeting(GamePlayer&) override {}
    void OnPlayerCastVote(GamePlayer&, uint8_t) override {}
    void OnPlayerEnterVent(GamePlayer&, uint8_t) override {}
    void OnPlayerLeaveVent(GamePlayer&) override {}
    void OnPlayerSendChatMessage(GamePlayer&, const std::string&) override {}
    void OnPlayerKickPlayer(GamePlayer&, GamePlayer&) override {}
    void OnPlayerBlindNearbyPlayers(GamePlayer&) override {}
    void OnPlayerCastFishingRod(GamePlayer&, const engine::Vector3&) override {}
    void OnPlayerPullFishingRod(GamePlayer&) override {}
    void OnPlayerCatchHookedFish(GamePlayer&) override {}
    void OnPlayerBuyFishingItem(GamePlayer&, uint8_t, int) override {}
    void OnPlayerSellFishingItem(GamePlayer&, uint8_t, float, int) override {}
    void OnPlayerEquipFishingItem(GamePlayer&, uint8_t) override {}
    void OnPlayerReleaseFish(GamePlayer&, uint8_t, float) override {}
    void OnPlayerClaimQuestRewards(GamePlayer&, int) override {}
    void OnMapActivateCameraNetwork(GamePlayer&, uint8_t) override {}
    void OnMapDeactivateCameraNetwork(GamePlayer&, uint8_t) override {}
    void OnMapTriggerSabotage(GamePlayer&, LocalMapSabotage&) override {}
    void OnMapDeactivateSabotageHeld(GamePlayer&, LocalMapSabotage&, uint8_t) override {}
    void OnMapDeactivateSabotageReleased(GamePlayer&, LocalMapSabotage&) override {}

protected:
    // Neither pointer is owned: no handler deletes them, so the runner and its data have to
    // outlive the handler. Dispose accepts null data and then does nothing.
    GameRunner* runner;
    GameRunnerData* data;
};

// Turns on all ten features the base class turns off, while the hooks keep their empty bodies.
class CoreModeHandler : public BaseModeHandler {
public:
    using BaseModeHandler::BaseModeHandler;
    GameMode GetModeType() const override { return GameMode::Core; }
    bool DoesSupportLeaders() const override { return true; }
    bool DoesSupportTasks() const override { return true; }
    bool DoesSupportSabotages() const override { return true; }
    bool DoesSupportMurder() const override { return true; }
    bool DoesSupportBlinds() const override { return true; }
    bool DoesSupportMeetings() const override { return true; }
    bool DoesSupportVents() const override { return true; }
    bool DoesSupportCameras() const override { return true; }
    bool DoesSupportAdminMap() const override { return true; }
    bool DoesSupportVitalsMachine() const override { return true; }
};

// Has leaders, tasks and murder. Meetings, sabotages, blinds, vents, cameras, the admin map and
// the vitals machine stay off through the base class.
class HideAndSeekModeHandler : public BaseModeHandler {
public:
    static constexpr int TURNCLOAK_UNLEASH_TIME = 360;
    using BaseModeHandler::BaseModeHandler;
    GameMode GetModeType() const override { return GameMode::HideAndSeek; }
    bool DoesSupportLeaders() const override { return true; }
    bool DoesSupportTasks() const override { return true; }
    bool DoesSupportMurder() const override { return true; }
};

// Differs from the base only in the mode it reports, so every feature is off.
class HangoutModeHandler : public BaseModeHandler {
public:
    using BaseModeHandler::BaseModeHandler;
    GameMode GetModeType() const override { return GameMode::Hangout; }
};

// Every feature query answers no here as well, and the fishing hooks, such as casting a rod or
// selling an item, are the empty ones of the base class.
class FishingModeHandler : public BaseModeHandler {
public:
    static constexpr int DEFAULT_ROD_ID = 1;
    static constexpr int DEFAULT_BACKPACK_ID = 37;
    using BaseModeHandler::BaseModeHandler;
    GameMode GetModeType() const override { return GameMode::Fishing; }
};

// A mode outside 1..4: every feature off, but a handler is always there to ask.
class UnknownModeHandler : public BaseModeHandler {
public:
    // Takes the mode as a third argument, unlike its siblings, which inherit the base constructor.
    // The value is kept as received: a mode of 9 is reported as 9 and not as Core, the answer of
    // the base class.
    UnknownModeHandler(GameRunner* runner, GameRunnerData* data, GameMode mode)
        : BaseModeHandler(runner, data), mode_(mode) {}
    GameMode GetModeType() const override { return mode_; }

private:
    GameMode mode_;
};

// Never returns null, because an unlisted mode gets an UnknownModeHandler. The caller owns the
// handler, while the runner and data are only borrowed and must stay alive as long as it does.
std::unique_ptr<IModeHandler> CreateModeHandler(GameMode mode, GameRunner* runner, GameRunnerData* data);
