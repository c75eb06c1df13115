/*
 * Reads straight through the stored player pointer at the moment of each call, so nothing is
 * cached and two calls can differ if the player changed in between. Getters that return by value
 * fall back to a literal or default when the pointer is null, and those that return a reference
 * fall back to one of the constants below. The view does not own the player and must not be used
 * after it is destroyed.
 */
#include "match/LocalPlayerView.h"

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkClient.h"

namespace {
// A getter that returns a reference needs an object that outlives the call, since a temporary
// would dangle. These serve that purpose for every empty view.
const GamePlayerCooldowns kNoCooldowns;
const GamePlayerEffects kNoEffects;
const GamePlayerFishing kNoFishing;
const std::map<int32_t, std::unique_ptr<LocalPlayerTask>> kNoTasks;
const std::string kNoName;
}  // namespace

LocalPlayerView LocalPlayerView::Current() {
    GameRunner* runner = GameRunner::Current();
    return LocalPlayerView(runner ? runner->LocalPlayer() : nullptr);
}

uint8_t LocalPlayerView::Id() const { return player_ ? player_->id : 0; }
const std::string& LocalPlayerView::Name() const { return player_ ? player_->name : kNoName; }
engine::Color LocalPlayerView::Color() const { return player_ ? player_->looks.color : engine::Color::White(); }
GamePlayerRole LocalPlayerView::Role() const { return player_ ? player_->role : GamePlayerRole::None; }
bool LocalPlayerView::IsLeader() const { return player_ && player_->isLeader; }
bool LocalPlayerView::IsDead() const { return player_ && player_->isDead; }
bool LocalPlayerView::IsMovementLocked() const { return player_ && player_->isMovementLocked; }
bool LocalPlayerView::IsTurncloak() const { return player_ && player_->IsTurncloak(); }
bool LocalPlayerView::IsJester() const { return player_ && player_->IsJester(); }
bool LocalPlayerView::IsSheriff() const { return player_ && player_->IsSheriff(); }
bool LocalPlayerView::IsInVent() const { return player_ && player_->IsInVent(); }
uint8_t LocalPlayerView::InVentId() const { return player_ ? player_->inVentId : 0; }

engine::Vector3 LocalPlayerView::Position() const { return player_ ? player_->Position() : engine::Vector3{}; }

engine::Vector3 LocalPlayerView::DrawnPosition() const {
    if (!player_) return {};
    // The predicted state can be absent while the player exists, so its reference is tested before
    // use.
    if (auto* drawn = player_->statePredicted.Get()) return drawn->Position();
    return player_->Position();
}

const GamePlayerCooldowns& LocalPlayerView::Cooldowns() const { return player_ ? player_->cooldowns : kNoCooldowns; }
const GamePlayerEffects& LocalPlayerView::Effects() const { return player_ ? player_->effects : kNoEffects; }
const GamePlayerFishing& LocalPlayerView::Fishing() const { return player_ ? player_->fishing : kNoFishing; }

const std::map<int32_t, std::unique_ptr<LocalPlayerTask>>& LocalPlayerView::Tasks() const {
    return player_ ? player_->tasks : kNoTasks;
}

uint64_t LocalPlayerView::NetworkNow() const {
    if (!player_) return 0;
    auto client = player_->networkObject.Networker();
    // Because 0 also means there is no clock, a deadline compared with it seems to lie wholly in
    // the future.
    return client ? client->Clock().Now() : 0;
}
