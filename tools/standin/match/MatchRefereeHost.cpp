#include "tools/standin/match/MatchRefereeHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace standin {

MatchRefereeHost::MatchRefereeHost() = default;
MatchRefereeHost::~MatchRefereeHost() { Stop(); }

bool MatchRefereeHost::Start(const Options& options, std::string& error) {
  std::map<int32_t, std::vector<int32_t>> tasks;
  if (!options.gameData.empty()) {
    tasks = ReadTasksByMap(options.gameData, error);
    if (!error.empty()) return false;
  }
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
  referee_->SetTasks(std::move(tasks));
  if (!options.gameData.empty()) {
    std::string folder = options.mapsFolder;
    if (folder.empty())
      folder = (std::filesystem::path(options.gameData).parent_path().parent_path().parent_path() / "Maps").string();
    StandinMaps maps = ReadMaps(options.gameData, folder, error);
    if (!error.empty()) return false;
    referee_->SetSabotages(std::move(maps.sabotages));
    referee_->SetSpawns(std::move(maps.spawns));
    auto catalogue = ReadFishingCatalogue(options.gameData, error);
    if (!error.empty()) return false;
    referee_->Angling().SetCatalogue(catalogue);
    referee_->Fishing().SetCatalogue(std::move(catalogue));
  }
  referee_->Angling().SetBites(options.fishingBites);
  standinsWanted_ = options.standins;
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
  server_.SetObserver(observer);
  if (!server_.Start(options.server, error)) return false;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void MatchRefereeHost::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
  }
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
      if (stopping_) return;
      batch.swap(events_);
    }
    // The queue's lock is not held here: the networking thread never waits on the referee.
    std::lock_guard<std::mutex> lock(refereeMutex_);
    for (const Event& e : batch) Handle(e, server_.NetworkTime());
    referee_->Tick(server_.NetworkTime());
  }
}

void MatchRefereeHost::Handle(const Event& e, uint64_t now) {
  if (e.kind == Event::Kind::Closed) {
    auto it = idOfConnection_.find(e.connection);
    if (it == idOfConnection_.end()) return;
    const uint8_t id = it->second;
    idOfConnection_.erase(it);
    connectionOfId_.erase(id);
    objectOfId_.erase(id);
    referee_->Leave(id, now);
    return;
  }
  if (e.kind == Event::Kind::Accepted) {
    if (idOfConnection_.count(e.connection) || nextId_ == 0) return;
    const uint8_t id = nextId_++;
    idOfConnection_[e.connection] = id;
    connectionOfId_[id] = e.connection;
    objectOfId_[id] = e.object;
    server_.Send(e.object, "OnPlayerId", {id, true}, net::Receivers::Only(e.connection));
    server_.Send(e.object, "OnPlayerId", {id, false}, net::Receivers::AllBut(e.connection));
    for (auto& [other, object] : objectOfId_)
      if (other != id) server_.Send(object, "OnPlayerId", {other, false}, net::Receivers::Only(e.connection));
    referee_->Join(id, now);
    AddStandins(now);
    return;
  }
  const auto& r = e.call;
  auto it = idOfConnection_.find(r.connection);
  if (it == idOfConnection_.end()) return;
  RefereeMessage::Object object = RefereeMessage::Object::Player;
  if (r.object == "GameRunner") object = RefereeMessage::Object::Runner;
  else if (r.object == "GameMap") object = RefereeMessage::Object::Map;
  else if (r.object != "GamePlayer" || r.networkId != objectOfId_[it->second]) return;  // only one's own object
  referee_->OnCall(it->second, object, r.call, r.args, now);
  // Stand-in players vote as the first real voter did; one named skips.
  if (object == RefereeMessage::Object::Player && r.call == "CastVote" && !r.args.empty())
    if (const uint8_t* target = std::get_if<uint8_t>(&r.args[0]))
      for (uint8_t s : standins_) referee_->OnCall(s, object, "CastVote", {s == *target ? uint8_t(0) : *target}, now);
}

void MatchRefereeHost::AddStandins(uint64_t now) {
  while (standinsWanted_ > 0 && nextId_ != 0) {
    --standinsWanted_;
    const uint8_t id = nextId_++;
    const uint32_t object = server_.CreateServerPlayer();
    objectOfId_[id] = object;
    standins_.insert(id);
    server_.Send(object, "OnPlayerId", {id, false});
    referee_->Join(id, now);
    // A name and a colour, so that the others see who they are.
    // The default outfit: skin, hair, hat, torso, pants, shoes, back, face, mouth, eyes, lips,
    // eyebrows; pet 0 is no pet.
    net::Values config{std::string("Stand-in ") + std::to_string(id), uint8_t(id % 12), uint8_t(0), uint8_t(53)};
    for (int32_t item : {461, 1000, 2000, 4000, 5000, 6000, 7000, 8000, 9000, 9500, 10000, 0}) config.push_back(item);
    referee_->OnCall(id, RefereeMessage::Object::Player, "UpdateConfig", config, now);
  }
}

void MatchRefereeHost::Deliver(const RefereeMessage& m) {
  uint32_t object = 0;
  switch (m.object) {
    case RefereeMessage::Object::Runner: object = server_.RunnerId(); break;
    case RefereeMessage::Object::Map: object = server_.MapId(); break;
    case RefereeMessage::Object::Player: {
      auto it = objectOfId_.find(m.player);
      if (it == objectOfId_.end()) return;
      object = it->second;
      break;
    }
  }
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
  if (m.call.empty()) server_.SetFields(object, m.fields);
  else server_.Send(object, m.call, m.args, to);
}

MatchReferee::State MatchRefereeHost::State() {
  std::lock_guard<std::mutex> lock(refereeMutex_);
  return referee_ ? referee_->CurrentState() : MatchReferee::State::Lobby;
}

std::map<uint8_t, MatchReferee::Player> MatchRefereeHost::Players() {
  std::lock_guard<std::mutex> lock(refereeMutex_);
  return referee_ ? referee_->Players() : std::map<uint8_t, MatchReferee::Player>{};
}

uint8_t MatchRefereeHost::PlayerIdOf(uint32_t connection) {
  std::lock_guard<std::mutex> lock(refereeMutex_);
  auto it = idOfConnection_.find(connection);
  return it == idOfConnection_.end() ? 0 : it->second;
}

}  // namespace standin
