#pragma once
// One row of the vitals screen: a player's name, avatar and status icon, in alive or dead looks;
// a living player's icon beats like a heart.
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

class GamePlayer;
namespace tween {
class Sequence;
}
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class HUDVitalsEntry : public engine::Component {
public:
    static constexpr float kBeatDelay = 1.0f, kBeatTime = 0.15f, kBeatScale = 1.25f;

    engine::Ref<ui::RectTransform> rectTransform;
    // The row's own image, tinted by state.
    engine::Ref<ui::Image> background;
    engine::Ref<engine::Transform> avatar;
    engine::Ref<engine::Transform> status;
    engine::Ref<engine::Transform> playerNameText;
    engine::Color aliveEntryColor = engine::Color::White();
    engine::Color deadEntryColor = engine::Color::White();
    std::string aliveStatusSprite, deadStatusSprite, aliveAvatarSprite, deadAvatarSprite;
    engine::Ref<GamePlayer> player;

    // What the row shows now.
    engine::Color backgroundColor = engine::Color::White();
    std::string statusSprite, avatarSprite, nameText;

    void InitializeEntry();
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    void SetAnchoredPosition(engine::Vector2 position);
    void SetPlayer(GamePlayer* value);
    void Render();
    void SetAlive(bool alive);
    void AnimateHeart();
    void TryKillHeartbeatSequence();
    bool IsBeating() const;

protected:
    void OnDisable() override { TryKillHeartbeatSequence(); }
    void OnDestroy() override { TryKillHeartbeatSequence(); }

private:
    std::shared_ptr<tween::Sequence> heartbeat_;
};
