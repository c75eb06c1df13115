#pragma once
// The interlude after a vote, one instance per outcome: who was ejected and, when the match
// confirms votes, what they were.
#include <cstdint>
#include <string>
#include <vector>

#include "hud/CinematicWidget.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

struct GameVoteResultEvent;
struct GameEventTriggeredEvent;
class GamePlayer;

enum class MeetingVoteResult : uint8_t {
    Unknown = 0,
    Nobody = 1,
    Turncloak = 2,
    Crewmate = 3,
    Jester = 4,
    Sheriff = 5
};

class UIDialogueAutoWriter;

class PlayerEjectedCinematicWidget : public CinematicWidget {
public:
    static constexpr const char* kAnimationPath = "Prefabs/Splash/Ejected/{0}/{1}";
    // The stage in an ejection animation that films the ejected player's body, and the body.
    static constexpr const char* kStageName = "EjectedStage";
    static constexpr const char* kBodyName = "EjectedBody";

    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // Writes the ejection text of the map and loads its animation; nothing for an unknown map.
    void LoadMapAnimation(int mapId);
    // "EjectedNobody" for the skipped vote, "Ejected" for the others.
    const char* AnimationName() const;

    MeetingVoteResult resultFilter = MeetingVoteResult::Unknown;
    engine::Ref<animation::PlayableDirector> director;
    engine::Ref<UIDialogueAutoWriter> ejectedWriter;
    engine::Ref<UIDialogueAutoWriter> revealWriter;
    engine::Ref<engine::Transform> ejectedContainer;
    int currentMapId = -1;
    engine::Ref<engine::GameObject> currentEjectedAnimation;
    std::string playerName;
    std::vector<engine::Ref<audio::AudioSource>> audios;
    MeetingVoteResult voteResult = MeetingVoteResult::Nobody;
    uint8_t voteResultTargetId = 0;
    engine::Ref<GamePlayer> playerEliminated;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnVoteResult(const GameVoteResultEvent& e);
    void OnGameEventTriggered(const GameEventTriggeredEvent& e);
    // Dresses the animation's body as the ejected player (a default body for a guest) and films
    // only its stage, which sits away from the map.
    void DressEjectedBody();
};
