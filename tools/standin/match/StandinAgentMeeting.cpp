// Meetings: a line or two in the chat, and a vote for whoever was seen by a body or at a
// murder; without a suspect of its own a player follows the first accusation, or skips.
#include <algorithm>

#include "tools/standin/match/RefereeArgs.h"
#include "tools/standin/match/StandinAgent.h"

namespace standin {

namespace {

using Obj = RefereeMessage::Object;

constexpr const char* kIdleLines[] = {
    "Where?",           "I was doing my tasks.", "Not me.", "I didn't see anything.", "Skip?",
    "Who was near it?", "I was alone, sorry."};

std::string NameOf(const MatchReferee::Player& p) {
    // The configuration as the referee keeps it: updated, code, name, ...
    std::string name;
    if (!ArgAt(p.config, 2, name) || name.empty()) name = "player " + std::to_string(p.id);
    return name;
}

}  // namespace

uint8_t StandinAgent::Suspect(StandinContext& c, const Player& me) const {
    if (IsTurncloak(me)) return 0;
    uint8_t best = 0;
    float score = 1.0f;  // at least seen by a body once
    for (const auto& [id, s] : suspects_) {
        auto p = c.referee.Players().find(id);
        if (p == c.referee.Players().end() || p->second.dead || id == id_) continue;
        if (s >= score) score = s, best = id;
    }
    return best;
}

void StandinAgent::Meeting(StandinContext& c, const Player& me) {
    const MatchRules& rules = c.referee.Rules();
    if (meeting_ != c.world.meetings) {
        meeting_ = c.world.meetings;
        voted_ = false;
        const uint64_t opens = c.world.meetingStartedAt + uint64_t(std::max(0, rules.discussionDuration)) * 1000;
        voteAt_ = Later(1, 5, opens);
        chatAt_ = Later(1.5f, std::max(2.0f, float(rules.discussionDuration) * 0.8f), c.world.meetingStartedAt);
        chatted_ = !std::bernoulli_distribution(0.6)(random_);
        const float wait = std::clamp(float(rules.voteDuration) / 2, 3.0f, 20.0f);
        undecidedUntil_ = Later(wait, wait + 3, opens);
        // Whoever reports a body was near it for a reason: less suspect for that.
        if (c.referee.CurrentState() == MatchReferee::State::MeetingReport)
            if (auto s = suspects_.find(c.world.meetingBy); s != suspects_.end())
                s->second = std::max(0.0f, s->second - 2.5f);
    }
    if (me.dead) return;
    const auto& players = c.referee.Players();
    if (!chatted_ && c.now >= chatAt_) {
        chatted_ = true;
        std::string line;
        if (const uint8_t s = Suspect(c, me); s && players.count(s))
            line = "I saw " + NameOf(players.at(s)) + " by the body.";
        else
            line = kIdleLines[std::uniform_int_distribution<size_t>(0, std::size(kIdleLines) - 1)(random_)];
        c.send(Obj::Player, "SendChatMessage", {line});
        return;
    }
    if (voted_ || me.vote) {
        voted_ = true;
        return;
    }
    if (c.now < voteAt_) return;
    uint8_t target = Suspect(c, me);
    if (!target) {
        // The first accusation that makes sense to this player.
        for (const auto& [voter, accused] : c.world.votes) {
            auto a = players.find(accused);
            if (!accused || a == players.end() || a->second.dead) continue;
            if (IsTurncloak(me) && (accused == id_ || IsTurncloak(a->second))) {
                // A Turncloak turns on the accuser of its own.
                auto v = players.find(voter);
                if (v != players.end() && !v->second.dead && voter != id_ && !IsTurncloak(v->second)) target = voter;
                if (target) break;
                continue;
            }
            if (accused == id_) continue;
            target = accused;
            break;
        }
        if (!target && c.now < undecidedUntil_) return;
    }
    c.send(Obj::Player, "CastVote", {target});
    // A vote the referee refused (not open yet) is tried again shortly.
    auto after = c.referee.Players().find(id_);
    if (after != c.referee.Players().end() && after->second.vote)
        voted_ = true;
    else
        voteAt_ = c.now + 1000;
}

}  // namespace standin
