#pragma once
// The tutorials of play, per role and mode, each remembered on the device under its own key once
// completed or skipped. A meeting or the lobby ends a running one without remembering it.
#include <string>

#include "hud/HintSystem.h"
#include "match/MatchTypes.h"

struct GameStateUpdatedEvent;
struct GameConfigUpdatedEvent;
struct GameRoundStartingEvent;

// Whether the stored key exists, and storing it.
namespace SeenHints {
bool Has(const std::string& key);
void Store(const std::string& key);
}  // namespace SeenHints

class InGameHints : public HintSystem {
public:
    void OnInit() override;
    bool hasSeenTutorial = false;

protected:
    void OnDestroy() override;
    void OnCompleted() override;
    void OnSkipped() override { OnCompleted(); }
    virtual std::string Key() const = 0;
    // Seen, no runner, no local player, or another mode or state or role: false.
    bool Applies(GameMode mode, bool turncloak) const;

private:
    void OnGameStateUpdate(const GameStateUpdatedEvent& e);
};

class CrewMemberHints : public InGameHints {
public:
    bool ShouldShow() const override { return Applies(GameMode::Core, false); }

protected:
    std::string Key() const override { return "seenHintsCrewMember"; }
};

class TurncloakHints : public InGameHints {
public:
    bool ShouldShow() const override { return Applies(GameMode::Core, true); }

protected:
    std::string Key() const override { return "seenHintsTurncloak"; }
};

class HideAndSeekTurncloakHints : public InGameHints {
public:
    bool ShouldShow() const override { return Applies(GameMode::HideAndSeek, true); }

protected:
    std::string Key() const override { return "seenHintsTurncloakHideAndSeek"; }
};

class HideAndSeekCrewMemberHints : public InGameHints {
public:
    static constexpr const char* TASK_REVEALED_KEY = "seenHintsCrewMemberHideAndSeekRevealedTasks";
    static constexpr const char* TASK_NOT_REVEALED_KEY = "seenHintsCrewMemberHideAndSeekHidenTasks";

    void OnInit() override;
    bool ShouldShow() const override { return Applies(GameMode::HideAndSeek, false); }
    bool tasksReveled = false;

protected:
    void OnDestroy() override;
    std::string Key() const override { return tasksReveled ? TASK_REVEALED_KEY : TASK_NOT_REVEALED_KEY; }

private:
    void OnGameConfigUpdated(const GameConfigUpdatedEvent& e);
};

// The lobby tutorial, for players waiting for the leader.
class LobbyHints : public HintSystem {
public:
    static constexpr const char* KEY = "seenHintsLobby";

    void OnInit() override;
    bool ShouldShow() const override;
    bool hasSeenTutorial = false;
    bool isRoundStarting = false;

protected:
    void OnDestroy() override;
    void OnCompleted() override;
    void OnSkipped() override { OnCompleted(); }

private:
    void OnGameRoundStarting(const GameRoundStartingEvent& e);
    void OnGameStateUpdate(const GameStateUpdatedEvent& e);
};
