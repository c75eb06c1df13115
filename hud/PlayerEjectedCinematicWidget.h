#pragma once
// The interlude after a vote, one instance per outcome: who was ejected and, when the match
// confirms votes, what they were.
#include <cstdint>
#include <string>

#include "hud/CinematicWidget.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

struct GameVoteResultEvent;
struct GameEventTriggeredEvent;
class GamePlayer;

enum class MeetingVoteResult : uint8_t { Unknown = 0, Nobody = 1, Turncloak = 2, Crewmate = 3, Jester = 4, Sheriff = 5 };

class UIDialogueAutoWriter;

class PlayerEjectedCinematicWidget : public CinematicWidget {
public:
    void Show(bool skipAnimation) override;
    // Writes the ejection text of the map; nothing for an unknown map.
    void LoadMapAnimation(int mapId);

    MeetingVoteResult resultFilter = MeetingVoteResult::Unknown;
    engine::Ref<UIDialogueAutoWriter> ejectedWriter;
    engine::Ref<UIDialogueAutoWriter> revealWriter;
    int currentMapId = -1;
    std::string playerName;
    MeetingVoteResult voteResult = MeetingVoteResult::Nobody;
    uint8_t voteResultTargetId = 0;
    engine::Ref<GamePlayer> playerEliminated;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnVoteResult(const GameVoteResultEvent& e);
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
};
