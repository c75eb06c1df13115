#pragma once
// Card slots: drag each colour-coded card into the slot whose arrow and light show its code;
// a right card lights the slot and joins the display row, a wrong one is pushed back out.
#include <vector>

#include "minigames/pieces/HUDCardEntry.h"
#include "minigames/pieces/HUDCardEntryArea.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class InsertCardTaskWidget : public LocalTaskWidget, public ui::RectTransformDimensionsListener {
public:
    std::vector<int> IDS{0, 1, 2};
    std::vector<engine::Color> colorCodes;
    std::vector<std::shared_ptr<render::Sprite>> arrowEntrySprites, ledEntrySprites;
    engine::Ref<ui::RectTransform> insertCardMask;
    engine::Ref<ui::RectTransform> cardsContainer;
    std::vector<engine::Ref<HUDCardEntryArea>> entryAreas;
    std::vector<engine::Ref<HUDCardEntry>> cards;
    std::vector<engine::Ref<ui::Image>> correctCodesDisplay;
    bool isComplete = false;
    int correctCardsCount = 0;

    void ResetCardsAndEntries();
    void OnDragingCard(HUDDraggeableItem& card);
    void OnCorrectCardEntered(HUDCardEntry* card);
    void OnWrongCardEntered(HUDCardEntry* card);
    // The layout changed: the slot and bounds tests follow it.
    void OnRectTransformDimensionsChange() override;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnShown() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CatchCorners();
    struct CardBinding {
        engine::Ref<HUDCardEntry> card;
        int drag = 0;
    };
    struct SlotBinding {
        engine::Ref<HUDCardEntryArea> slot;
        int right = 0, out = 0;
    };
    std::vector<CardBinding> cardBindings_;
    std::vector<SlotBinding> slotBindings_;
};
