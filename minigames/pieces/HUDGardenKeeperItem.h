#pragma once
// An item that pops out of a grave for a while and scores when tapped; a tap hides it at once.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "minigames/pieces/IClickable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

class HUDGardenKeeperItem : public engine::Component, public IClickable, public ui::IPointerDownHandler {
public:
    std::array<std::string, 3> showUpSounds{};
    engine::Ref<ui::Image> itemImage;
    engine::Vector2 hidePosition{0, 0};
    engine::Vector2 showPosition{0, 0};
    float showDuration = 0;
    tween::SequencePtr showItemSequence;
    std::function<void()> OnSequenceCompleted;
    int points = 10;
    std::string pointsSFX;
    Callback onClicked;

    int GetPoints() const { return points; }
    void SetShowDuration(float duration) { showDuration = duration; }
    void SetClickablePoints(int value) { points = value; }
    void SetClickableSFX(std::string sfx) { pointsSFX = std::move(sfx); }
    void SetSprite(std::shared_ptr<render::Sprite> sprite);
    void ShowItem(std::function<void()> onSequenceCompleted);
    void OnHide();
    void ForceHideItem() { TryKillTweenSequence(); }
    // A running sequence ends at once at the hide position (its completion runs), then is dropped.
    void TryKillTweenSequence();

    void AddOnClicked(Callback) override {}
    void RemoveOnClicked(Callback) override {}
    void OnClicked() override;
    void OnPointerDown(ui::PointerEventData&) override { OnClicked(); }

protected:
    void OnDisable() override { TryKillTweenSequence(); }
    void OnDestroy() override { TryKillTweenSequence(); }
};
