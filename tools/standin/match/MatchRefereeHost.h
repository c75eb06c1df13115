#pragma once
// Runs a MatchReferee behind a StandinMatchServer: gives each accepted connection the next
// player id (the client answers it with its key), feeds the referee the calls, closes and timer ticks on one thread of its own, and
// turns the referee's answers into calls and field changes. Stand-in players kept by the server
// fill the lobby and play (StandinCrew).
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/StandinCrew.h"
#include "tools/standin/match/StandinMatchServer.h"

namespace standin {

class MatchRefereeHost {
public:
    struct Options {
        StandinMatchServer::Options server;
        MatchRules rules;
        // Stand-in players added as soon as the first client has its id.
        int standins = 0;
        uint32_t seed = 1;
        // The packaged game data ("game.json"), for the maps' tasks; none: no tasks.
        std::string gameData;
        // When not empty, only these of the maps' tasks are handed out (a known mini-game for tests).
        std::vector<int32_t> onlyTasks;
        // The folder of the maps' layout documents (sabotage points, spawn points); empty: the
        // "Maps" folder of the resources holding the game data.
        std::string mapsFolder;
        // The first bites of the fishing mode (fish id, weight), in order; random ones after.
        std::vector<std::pair<uint8_t, float>> fishingBites;
        // The reach of a body report.
        float reportDistance = MatchReach::kReportDistance;
        // How far outside a console's use volume a task completion is taken.
        float useReach = MatchReach::kUseReach;
        // A private lobby, and the share code the gateway joins it by.
        bool privateLobby = false;
        std::string shareCode;
    };

    MatchRefereeHost();
    ~MatchRefereeHost();
    bool Start(const Options& options, std::string& error);
    void Stop();
    StandinMatchServer& Server() { return server_; }

    // A copy of the referee's view, for tests.
    MatchReferee::State State();
    MatchRules Rules();
    std::map<uint8_t, MatchReferee::Player> Players();
    // Player id of a connection (0: none yet).
    uint8_t PlayerIdOf(uint32_t connection);

private:
    struct Event {
        enum class Kind { Accepted, Call, Closed } kind;
        StandinMatchServer::Received call;
        uint32_t connection = 0;
        uint32_t object = 0;  // the player object of an accepted connection
    };
    void Loop();
    void Handle(const Event& e, uint64_t now);
    void Deliver(const RefereeMessage& m);
    void AddStandins(uint64_t now);

    StandinMatchServer server_;
    std::unique_ptr<MatchReferee> referee_;
    std::unique_ptr<StandinCrew> crew_;
    std::mutex mutex_;  // the event queue
    std::mutex refereeMutex_;
    std::condition_variable wake_;
    std::deque<Event> events_;
    bool stopping_ = false;
    std::thread thread_;
    int standinsWanted_ = 0;
    uint8_t nextId_ = 1;
    std::map<uint32_t, uint8_t> idOfConnection_;
    std::map<uint8_t, uint32_t> connectionOfId_;
    std::map<uint8_t, uint32_t> objectOfId_;
};

// Each map's sabotage kinds by sabotage id and spawn points by room, read by the client's own
// layout reader from the maps of the game data.
struct StandinMaps {
    std::map<int32_t, std::map<uint8_t, MatchReferee::SabotageKind>> sabotages;
    std::map<int32_t, MatchReferee::Spawns> spawns;
    std::map<int32_t, std::shared_ptr<const MapLayout>> layouts;
};
StandinMaps ReadMaps(const std::string& gameDataPath, const std::string& mapsFolder, std::string& error);

// Task ids by map id from the game data's "tasks" (sabotage tasks left out); empty on failure.
std::map<int32_t, std::vector<int32_t>> ReadTasksByMap(const std::string& gameDataPath, std::string& error);

}  // namespace standin
