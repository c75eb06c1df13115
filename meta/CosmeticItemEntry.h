/*
 * Declares the cell as a room entry that also receives pointer events. Those handlers only set a
 * flag through MarkDirty; the work is done in OnHover and OnUnHover. The handles of whatever a
 * hover has under way are kept in fields, so that leaving, disabling or closing the room can stop
 * it.
 */
#pragma once
// An entry of the outfit grid: the item's icon, an outline while worn, and, while the pointer
// rests on an owned item, a tilting 3D thumbnail of it in the colour the user wears.
#include <memory>

#include "characters/CosmeticPreview.h"
#include "meta/CosmeticRoomEntry.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

struct CosmeticRoomClosedEvent;

class CosmeticItemEntry : public CosmeticRoomEntry, public ui::IPointerEnterHandler, public ui::IPointerExitHandler {
public:
    static constexpr const char* kIconPath = "Textures/Cosmetic/{0}/{1}";
    // Seconds, shared by the icon's fade and the thumbnail so that both begin together.
    static constexpr float kHoverDelay = 0.3f;

    void OnInit() override;
    void Render() override;
    void SetEmptyEntry() override;
    void OnHighlight() override;
    void OnUnHighlight() override;
    void OnHover() override;
    void OnUnHover() override;
    void OnPointerEnter(ui::PointerEventData&) override { MarkDirty(CosmeticRoomEntryFlags::Hovered); }
    void OnPointerExit(ui::PointerEventData&) override { MarkDirty(CosmeticRoomEntryFlags::UnHovered); }
    void SetCursorRoutine(bool on);
    void TryHillHoverCoroutine();
    void TryKillHoverTween();

    std::shared_ptr<render::Material> outlineMaterialReference;
    engine::Color outlineColor{1, 1, 1, 1};
    engine::Ref<ui::Image> entryImage;
    std::shared_ptr<render::Sprite> defaulImage;
    std::shared_ptr<render::Material> outlineMaterialClone;
    // Set while a thumbnail is held; OnUnHover resets it after releasing the object.
    engine::Ref<ThumbnailPreview> mPreview;
    engine::Vector2 initialPreviewSizeDelta;
    // False until Render has filled the cell and again once it is emptied, which blocks hovering.
    bool entryEnabled = false;
    engine::RoutineHandle currentCursorRoutine;
    engine::RoutineHandle hoverCoroutine;
    tween::TweenPtr hoverEntryTween;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanHover() const;
    void ShowThumbnail();
    engine::Routine CursorDetection();
    void OnCosmeticRoomClosed(const CosmeticRoomClosedEvent&) { OnUnHover(); }
    bool listening_ = false;
};
