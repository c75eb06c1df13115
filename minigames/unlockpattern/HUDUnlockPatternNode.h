#pragma once
// One node of the unlock board: its picture (reached or not), the lock and signal marks of the
// start and end nodes, and a colour flicker when a trace is judged.
#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"
#include "platform/engine/Component.h"

class HUDUnlockPatternNode : public engine::Component, public ui::IPointerDownHandler {
public:
    ui::UIEvent<> OnNodeClicked;
    engine::Ref<engine::GameObject> lockedLock;
    engine::Ref<engine::GameObject> unlockedLock;
    engine::Ref<engine::GameObject> nodeSignaler;
    engine::Ref<ui::Image> nodeImg;
    std::shared_ptr<render::Sprite> nodeNotReached;
    std::shared_ptr<render::Sprite> nodeReached;
    int nodeIndex = -1;
    engine::Ref<ui::RectTransform> rectTransform;
    tween::SequencePtr flickerSequence;

    void Init();
    ui::RectTransform* GetRect() const { return rectTransform.Get(); }
    ui::Image* GetNode() const { return nodeImg.Get(); }
    int GetNodeIndex() const { return nodeIndex; }
    void SetNodeIndex(int value) { nodeIndex = value; }
    // Whether the pointer is inside the node's rectangle.
    bool ReachedNode() const;
    void OnNodeReached();
    void ResetNode();
    void ToggleLockedLockObj(bool on);
    void ToggleUnLockedLockObj(bool on);
    void ToggleNodeSignaler(bool on);
    void ColorFlicker(engine::Color target, std::function<void()> onComplete);
    void OnPatternCorrect();
    void OnPatternIncorrect(bool resetNode);
    void TryKillFlicker();

    void OnPointerDown(ui::PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSprite(const std::shared_ptr<render::Sprite>& sprite);
};
