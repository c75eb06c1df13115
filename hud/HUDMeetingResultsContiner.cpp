/*
 * Shows who voted for a player as a grid of pooled avatars on a frame that grows with the votes.
 * Init ties the frame to its owner and sets the direction it is pushed away from the body. Each
 * AddVote then appends an avatar and lays out the whole grid again. CleanVotes hands the avatars
 * back to the pool.
 */
#include "hud/HUDMeetingResultsContiner.h"

#include <algorithm>

#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "hud/HUDAvatarPlayerVoted.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"

using engine::Vector2;
using engine::Vector3;

void HUDMeetingResultsContiner::Init(GamePlayer* player, Vector3, engine::Quaternion spawnRotation) {
    continerRender = GetGameObject().GetComponent<render::SpriteRenderer>();
    playerOwner = player;
    // The direction is the rotated backward axis, so it also carries a length. A yaw of 0 gives
    // (0, 0, -1), while a yaw of 180 gives (0, 0, 1) stretched to (0, 0, 2.5).
    Vector3 d = spawnRotation * Vector3{0, 0, -1};
    if (spawnRotation.EulerAngles().y == 180.0f) d = d * 2.5f;
    displacementDirection = d;
    PlaceFrame();
    if (auto* r = continerRender.Get()) {
        const int n = static_cast<int>(votes.size());
        r->size = Vector2{static_cast<float>(std::min(n, 4)), static_cast<float>(std::min((n - 1) / 4 + 1, 3))} *
                      VOTE_ICON_SPACING +
                  Vector2{0.3f, 0.3f};
    }
}

void HUDMeetingResultsContiner::PlaceFrame() {
    GamePlayer* owner = playerOwner.Get();
    render::SpriteRenderer* r = continerRender.Get();
    if (!owner) return;
    const Vector2 s = r ? r->size : Vector2{0, 0};
    const Vector3 d = displacementDirection;
    // Half the frame's size is added along the direction, so a larger frame moves further out.
    // With direction z 2.5 and height 1.95, the extra shift is 1.95 * 2.5 / 2.5 * 0.5 = 0.975,
    // half the height. With z -1 it is only -0.39.
    GetTransform().SetPosition(owner->GetBodyCenter() + d + Vector3{s.x * d.x, 0, s.y * d.z / 2.5f} * 0.5f);
}

void HUDMeetingResultsContiner::AddVote(uint8_t playerId) {
    auto* pool = PoolManager::Instance();
    engine::GameObject* g = pool ? pool->GetObject(kAvatar, &GetTransform()) : nullptr;
    auto* avatar = g ? g->GetComponent<HUDAvatarPlayerVoted>() : nullptr;
    GameRunner* runner = GameRunner::Current();
    if (!avatar || !runner) return;
    auto it = runner->Players().find(playerId);
    GamePlayer* voter = it != runner->Players().end() ? it->second.Get() : nullptr;
    if (!voter) return;
    // In an anonymous vote all avatars get the same colour and the id -1, so neither tells who
    // voted.
    if (runner->IsAnonymousVote())
        avatar->Initialize(DataService::Instance()->GetAnonymousVoteColor(), -1);
    else
        avatar->Initialize(voter->looks.color, voter->id);
    avatar->SetSize(VOTE_ICON_SIZE, true);
    votes.push_back(avatar);
    PlaceVoteIcons();
}

// Five votes need (5 - 1) / 3 + 1 = 2 columns and 3 rows, so the frame becomes 2 * 0.55 + 0.3 =
// 1.4 wide and 1.95 high. All icons are placed again, because their positions depend on the
// frame's size.
void HUDMeetingResultsContiner::PlaceVoteIcons() {
    const int n = static_cast<int>(votes.size());
    render::SpriteRenderer* r = continerRender.Get();
    if (r)
        r->size = Vector2{static_cast<float>(std::min((n - 1) / 3 + 1, 4)), static_cast<float>(std::min(n, 3))} *
                      VOTE_ICON_SPACING +
                  Vector2{0.3f, 0.3f};
    // Has to follow the resize, since the frame's offset is computed from the renderer's current
    // size.
    PlaceFrame();
    for (int i = 0; i < n; ++i) {
        HUDAvatarPlayerVoted* a = votes[i].Get();
        if (!a) continue;
        const Vector2 p = GridToWorldPosition(i / 3, i % 3);
        a->GetTransform().SetLocalPosition({p.x, p.y, 0});
    }
}

Vector2 HUDMeetingResultsContiner::GridToWorldPosition(int column, int row) const {
    const Vector2 s = continerRender.Get() ? continerRender.Get()->size : Vector2{0, 0};
    // Subtracting half the size makes the position relative to the frame's centre. In a 1.4 by
    // 1.95 frame, column 1, row 1 gives 0.7 - 0.7 = 0 and 0.7 - 0.975 = -0.275.
    return Vector2{VOTE_CONTINER_MARGIN + column * VOTE_ICON_SPACING, VOTE_CONTINER_MARGIN + row * VOTE_ICON_SPACING} -
           s * 0.5f;
}

void HUDMeetingResultsContiner::CleanVotes() {
    // During shutdown the pool may already be gone; then the references are just dropped.
    if (Singleton<PoolManager>::HasInstance())
        if (auto* pool = PoolManager::Instance())
            for (auto& v : votes)
                if (HUDAvatarPlayerVoted* a = v.Get()) pool->ReleaseObject(&a->GetGameObject());
    votes.clear();
}
