#pragma once
// A card slot: tells whether a card is over its entry, slides an inserted card in, then lights
// its LED for the right card or pushes a wrong one back out.
#include <array>
#include <memory>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class HUDCardEntry;

class HUDCardEntryArea : public engine::Component {
public:
    static constexpr const char* kInsert = "Sounds/SFX/SFX_InsertCard";
    static constexpr const char* kSuccess = "Sounds/SFX/SFX_KeypadSuccess";
    static constexpr const char* kFail = "Sounds/SFX/SFX_KeypadFail";
    static constexpr const char* kReject = "Sounds/SFX/SFX_InsertCardReject";

    bool isMatched = false;
    bool isInitialized = false;
    int entryId = -1;
    std::array<engine::Vector3, 4> worldCorners{};
    engine::Ref<ui::Image> arrow;
    engine::Ref<ui::Image> led;
    engine::Ref<ui::RectTransform> entryArea;
    tween::SequencePtr movementSequence;

    int AddOnCorrectCardEntered(std::function<void(HUDCardEntry&)> l) {
        return onCorrectCardEntered_.Add(std::move(l));
    }
    void RemoveOnCorrectCardEntered(int id) { onCorrectCardEntered_.Remove(id); }
    int AddOnWrongCardOut(std::function<void(HUDCardEntry&)> l) { return onWrongCardOut_.Add(std::move(l)); }
    void RemoveOnWrongCardOut(int id) { onWrongCardOut_.Remove(id); }

    // Once.
    void Initialize();
    void SetEntryId(int id) { entryId = id; }
    void SetLedSprite(std::shared_ptr<render::Sprite> sprite);
    void SetArrowSprite(std::shared_ptr<render::Sprite> sprite);
    ui::RectTransform* GetRectTransform() const;
    ui::RectTransform* GetEntryArea() const { return entryArea.Get(); }
    bool GetIsMatched() const { return isMatched; }
    // Reads the entry's world corners again (after a layout change).
    void CatchWorldCorners();
    bool IsInEntryZone(const HUDCardEntry* card) const;
    void InsertCard(HUDCardEntry* card);
    void ResetEntryArea();

protected:
    void OnDisable() override { KillMovement(); }

private:
    void KillMovement();

    ListenerList<HUDCardEntry&> onCorrectCardEntered_;
    ListenerList<HUDCardEntry&> onWrongCardOut_;
};
