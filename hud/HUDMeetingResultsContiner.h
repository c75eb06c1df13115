/*
 * Declares the component that holds a frame's votes and the measures of its grid. Init comes
 * first, AddVote fills the frame one voter at a time, and CleanVotes empties it, also on
 * destruction.
 */
#pragma once
// The frame beside a voted player's character in the meeting room, filled with one avatar per
// voter in columns of three.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/SpriteRenderer.h"

class GamePlayer;
class HUDAvatarPlayerVoted;

class HUDMeetingResultsContiner : public engine::Component {
public:
    static constexpr const char* kAvatar = "Prefabs/UI/HUD/Meeting/HUDVotePlayerAvatar";
    static constexpr float VOTE_CONTINER_MARGIN = 0.15f;
    static constexpr float VOTE_ICON_SIZE = 0.4f;
    // Distance from one icon's position to the next; with icons of 0.4 it leaves 0.15 between
    // neighbours.
    static constexpr float VOTE_ICON_SPACING = 0.55f;

    void Init(GamePlayer* player, engine::Vector3 spawnPosition, engine::Quaternion spawnRotation);
    void AddVote(uint8_t playerId);
    void PlaceVoteIcons();
    engine::Vector2 GridToWorldPosition(int column, int row) const;
    void CleanVotes();

    // The index decides the cell: vote i sits in column i / 3, row i % 3.
    std::vector<engine::Ref<HUDAvatarPlayerVoted>> votes;
    engine::Ref<render::SpriteRenderer> continerRender;
    engine::Ref<GamePlayer> playerOwner;
    // Not a unit vector: its length scales the frame's distance from the body.
    engine::Vector3 displacementDirection;

protected:
    void OnDestroy() override { CleanVotes(); }

private:
    void PlaceFrame();
};
