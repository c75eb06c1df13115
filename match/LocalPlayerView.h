#pragma once
// The HUD's read-only window on the local player's match state. A view over no player (no match,
// or no local player yet) answers the values of a new player and says so through Exists().
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "match/GamePlayerCooldowns.h"
#include "match/GamePlayerEffects.h"
#include "match/GamePlayerFishing.h"
#include "match/MatchTypes.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
class LocalPlayerTask;

class LocalPlayerView {
public:
    // The current runner's local player.
    static LocalPlayerView Current();
    explicit LocalPlayerView(const GamePlayer* player) : player_(player) {}

    bool Exists() const { return player_ != nullptr; }
    explicit operator bool() const { return Exists(); }
    // Whether this view shows that player object.
    bool Is(const GamePlayer* player) const { return player_ && player_ == player; }

    uint8_t Id() const;
    const std::string& Name() const;
    engine::Color Color() const;
    GamePlayerRole Role() const;
    bool IsLeader() const;
    bool IsDead() const;
    bool IsMovementLocked() const;
    bool IsTurncloak() const;
    bool IsJester() const;
    bool IsSheriff() const;
    bool IsInVent() const;
    uint8_t InVentId() const;
    // The movement handler's position.
    engine::Vector3 Position() const;
    // Where the player is drawn (its predicted state), else Position().
    engine::Vector3 DrawnPosition() const;
    const GamePlayerCooldowns& Cooldowns() const;
    const GamePlayerEffects& Effects() const;
    const GamePlayerFishing& Fishing() const;
    const std::map<int32_t, std::unique_ptr<LocalPlayerTask>>& Tasks() const;
    // The match's network clock in milliseconds; 0 without a player or a connection.
    uint64_t NetworkNow() const;

private:
    const GamePlayer* player_;
};
