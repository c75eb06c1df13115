#include "tools/standin/match/MatchRefereeHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace standin {

MatchRefereeHost::MatchRefereeHost() = default;
// Stop joins the thread, without which destroying a running std::thread would end the process. On
// a host that never started there is nothing to join.
MatchRefereeHost::~MatchRefereeHost() { Stop(); }

// On failure returns false with the reason in error, and the thread is not started. The readers
// report failure only by putting text into error, so pass it in empty.
bool MatchRefereeHost::Start(const Options& options, std::string& error) {
    std::map<int32_t, std::vector<int32_t>> tasks;
    if (!options.gameData.empty()) {
        tasks = ReadTasksByMap(options.gameData, error);
        if (!error.empty()) return false;
    }
    // Keeps only the listed ids: a map with tasks 3, 5 and 9 and onlyTasks of 5 is left with 5. A
    // map that loses all its tasks stays in the table with an empty list.
    if (!options.onlyTasks.empty())
        for (auto& [map, ids] : tasks)
            ids.erase(std::remove_if(ids.begin(), ids.end(),
                                     [&](int32_t id) {
                                         return std::find(options.onlyTasks.begin(), options.onlyTasks.end(), id) ==
                                                options.onlyTasks.end();
                                     }),
                      ids.end());
    referee_ = std::make_unique<MatchReferee>([this](const RefereeMessage& m) { Deliver(m); }, options.seed);
    referee_->SetRules(options.rules);
    referee_->SetLobby(options.privateLobby, options.shareCode);
    referee_->SetReportDistance(options.reportDistance);
    referee_->SetUseReach(options.useReach);
    referee_->SetLog([](const std::string& line) { std::fprintf(stderr, "referee: %s\n", line.c_str()); });
    referee_->SetTasks(std::move(tasks));
    if (!options.gameData.empty()) {
        // Without a folder of its own, the path goes up three levels from the game data file:
        // "res/a/b/game.json" leads to "res/Maps".
        std::string folder = options.mapsFolder;
        if (folder.empty())
            folder =
                (std::filesystem::path(options.gameData).parent_path().parent_path().parent_path() / "Maps").string();
        StandinMaps maps = ReadMaps(options.gameData, folder, error);
        if (!error.empty()) return false;
        referee_->SetSabotages(std::move(maps.sabotages));
        referee_->SetSpawns(std::move(maps.spawns));
        referee_->SetLayouts(std::move(maps.layouts));
        auto catalogue = ReadFishingCatalogue(options.gameData, error);
        if (!error.empty()) return false;
        // The angling gets a copy first, because the next line moves the catalogue away.
        referee_->Angling().SetCatalogue(catalogue);
        referee_->Fishing().SetCatalogue(std::move(catalogue));
    }
    // The stand-in players.
    crew_ = std::make_unique<StandinCrew>(*referee_, options.seed);
    if (!options.gameData.empty()) {
        std::string folder = options.mapsFolder;
        if (folder.empty())
            folder =
                (std::filesystem::path(options.gameData).parent_path().parent_path().parent_path() / "Maps").string();
        auto plans = LoadMapPlans(options.gameData, folder, error);
        if (!error.empty()) return false;
        std::map<int32_t, std::map<int32_t, std::vector<engine::Vector2>>> consoles;
        std::vector<RefereeFishing::Water> waters;
        // Consoles and waters are collected before SetPlans below moves the plans away. A map can
        // have a null plan, which adds nothing.
        for (const auto& [map, plan] : plans) {
            if (plan) consoles[map] = plan->taskSteps;
            if (plan && plan->lake)
                waters.push_back({plan->lake->at.x, plan->lake->at.y, plan->lake->size.x, plan->lake->size.y});
        }
        referee_->Angling().SetWaters(std::move(waters));
        referee_->SetTaskConsoles(std::move(consoles));
        crew_->SetPlans(std::move(plans));
        crew_->SetLooks(StandinLooks::Load(options.gameData));
    }
    referee_->Angling().SetBites(options.fishingBites);
    // Only noted here; AddStandins creates them once the first connection has its id.
    standinsWanted_ = options.standins;
    // The callbacks do no more than queue an event and wake the loop, so the referee is never
    // touched from the server's side. A received call is copied into its event, since it is
    // handled after the callback has returned.
    StandinMatchServer::Observer observer;
    observer.accepted = [this](uint32_t c, uint32_t object) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(Event{Event::Kind::Accepted, {}, c, object});
        wake_.notify_all();
    };
    observer.call = [this](const StandinMatchServer::Received& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(Event{Event::Kind::Call, r, r.connection, 0});
        wake_.notify_all();
    };
    observer.closed = [this](uint32_t c) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(Event{Event::Kind::Closed, {}, c, 0});
        wake_.notify_all();
    };
    // The observer must be in place before the server starts, so that no early connection is
    // missed. Events that come in before the thread runs wait in the queue.
    server_.SetObserver(observer);
    if (!server_.Start(options.server, error)) return false;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

void MatchRefereeHost::Stop() {
    {
        // Set under the lock, so the loop can't miss it between testing its condition and going to
        // sleep. Nothing sets stopping_ back, so a host runs only once.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    // Joined before the server stops, as the loop still uses the server until it ends.
    if (thread_.joinable()) thread_.join();
    server_.Stop();
}

void MatchRefereeHost::Loop() {
    for (;;) {
        std::deque<Event> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Timers are checked every 20 ms or at the next event.
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_ || !events_.empty(); });
            if (stopping_) break;
            // Taking the whole queue at once lets new events come in while this batch is handled.
            // Events still queued when stopping are dropped.
            batch.swap(events_);
        }
        // The queue's lock is not held here: the networking thread never waits on the referee.
        std::lock_guard<std::mutex> lock(refereeMutex_);
        // The batch goes before the ticks, so timers are judged with the latest calls counted in,
        // and the crew acts on the state the referee has just reached.
        for (const Event& e : batch) Handle(e, server_.NetworkTime());
        referee_->Tick(server_.NetworkTime());
        crew_->Tick(server_.NetworkTime());
    }
    // The movement's engine lives on this thread.
    std::lock_guard<std::mutex> lock(refereeMutex_);
    referee_->ReleaseMovement();
}

void MatchRefereeHost::Handle(const Event& e, uint64_t now) {
    if (e.kind == Event::Kind::Closed) {
        auto it = idOfConnection_.find(e.connection);
        if (it == idOfConnection_.end()) return;
        const uint8_t id = it->second;
        // The id is taken out of the maps before Leave, so whatever the referee sends on the
        // leaver's own object finds no entry in Deliver and is dropped.
        idOfConnection_.erase(it);
        connectionOfId_.erase(id);
        objectOfId_.erase(id);
        referee_->Leave(id, now);
        return;
    }
    if (e.kind == Event::Kind::Accepted) {
        // Ids are never reused. After 255 the uint8_t wraps to 0, which stays the mark for no
        // player, and from then on no connection gets an id.
        if (idOfConnection_.count(e.connection) || nextId_ == 0) return;
        const uint8_t id = nextId_++;
        idOfConnection_[e.connection] = id;
        connectionOfId_[id] = e.connection;
        objectOfId_[id] = e.object;
        // The flag tells a client whether the id is its own. The newcomer hears its own id, the
        // others hear the newcomer's, and the loop then tells the newcomer about everyone already
        // there.
        server_.Send(e.object, "OnPlayerId", {id, true}, net::Receivers::Only(e.connection));
        server_.Send(e.object, "OnPlayerId", {id, false}, net::Receivers::AllBut(e.connection));
        for (auto& [other, object] : objectOfId_)
            if (other != id) server_.Send(object, "OnPlayerId", {other, false}, net::Receivers::Only(e.connection));
        // Comes after the maps are filled and the ids announced, as Deliver needs the entries for
        // anything Join sends.
        referee_->Join(id, now);
        AddStandins(now);
        return;
    }
    const auto& r = e.call;
    auto it = idOfConnection_.find(r.connection);
    // A connection without an id, because it has closed or was never given one, has its calls
    // dropped.
    if (it == idOfConnection_.end()) return;
    RefereeMessage::Object object = RefereeMessage::Object::Player;
    if (r.object == "GameRunner")
        object = RefereeMessage::Object::Runner;
    else if (r.object == "GameMap")
        object = RefereeMessage::Object::Map;
    else if (r.object != "GamePlayer" || r.networkId != objectOfId_[it->second])
        return;  // only one's own object
    referee_->OnCall(it->second, object, r.call, r.args, now);
}

void MatchRefereeHost::AddStandins(uint64_t now) {
    while (standinsWanted_ > 0 && nextId_ != 0) {
        --standinsWanted_;
        const uint8_t id = nextId_++;
        const uint32_t object = server_.CreateServerPlayer();
        objectOfId_[id] = object;
        server_.Send(object, "OnPlayerId", {id, false});
        referee_->Join(id, now, true);
        crew_->Add(id, now);
    }
}

void MatchRefereeHost::Deliver(const RefereeMessage& m) {
    // The crew sees every message, also those meant for one player or dropped below. The test is
    // needed because the referee exists before the crew does.
    if (crew_) crew_->Observe(m);
    uint32_t object = 0;
    switch (m.object) {
        case RefereeMessage::Object::Runner:
            object = server_.RunnerId();
            break;
        case RefereeMessage::Object::Map:
            object = server_.MapId();
            break;
        case RefereeMessage::Object::Player: {
            auto it = objectOfId_.find(m.player);
            if (it == objectOfId_.end()) return;
            object = it->second;
            break;
        }
    }
    // Handled ahead of the rest, since a kick carries neither a call nor fields.
    if (m.disconnect) {
        auto c = connectionOfId_.find(m.player);
        if (c != connectionOfId_.end()) server_.Disconnect(c->second, "Kicked");
        return;
    }
    net::Receivers to = net::Receivers::All();
    if (m.onlyTo) {
        auto c = connectionOfId_.find(*m.onlyTo);
        if (c == connectionOfId_.end()) return;  // a stand-in player has no connection
        to = net::Receivers::Only(c->second);
    }
    if (m.call.empty())
        server_.SetFields(object, m.fields);
    else
        server_.Send(object, m.call, m.args, to);
}

// This and the getters below wait until the loop has finished its current round. Don't call them
// from within Deliver or anything else the loop runs: the mutex is already held there and isn't
// recursive. Before Start they return defaults.
MatchReferee::State MatchRefereeHost::State() {
    std::lock_guard<std::mutex> lock(refereeMutex_);
    return referee_ ? referee_->CurrentState() : MatchReferee::State::Lobby;
}

MatchRules MatchRefereeHost::Rules() {
    std::lock_guard<std::mutex> lock(refereeMutex_);
    return referee_ ? referee_->Rules() : MatchRules{};
}

std::map<uint8_t, MatchReferee::Player> MatchRefereeHost::Players() {
    std::lock_guard<std::mutex> lock(refereeMutex_);
    return referee_ ? referee_->Players() : std::map<uint8_t, MatchReferee::Player>{};
}

uint8_t MatchRefereeHost::PlayerIdOf(uint32_t connection) {
    std::lock_guard<std::mutex> lock(refereeMutex_);
    auto it = idOfConnection_.find(connection);
    // 0 can't be mistaken for a player, as ids start at 1.
    return it == idOfConnection_.end() ? 0 : it->second;
}

}  // namespace standin
