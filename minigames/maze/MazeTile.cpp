/*
 * Keeps a tile's data apart from its look: SetTileType only records the type and marks the tile
 * dirty, and the next OnUpdate writes sprite, colour, size and rotation to the image and rectangle
 * cached by InitTile. A pointer entering the tile is passed on through OnAttempSelect, if one is
 * set.
 */
#include "minigames/maze/MazeTile.h"

#include "platform/engine/GameObject.h"

void MazeTile::InitTile() {
    Init();
    tileRectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    tileImage = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    SetTileType(tileType);
    visited = false;
}

// The size and rotation setters do not mark the tile dirty, so a change to them shows only with a
// redraw that a type change requests.
void MazeTile::SetTileType(HUDMazeTileFlag type) {
    tileType = type;
    MarkDirty(type);
}

void MazeTile::OnPointerEnter(ui::PointerEventData&) {
    if (OnAttempSelect) OnAttempSelect(*this);
}

void MazeTile::OnUpdate() {
    if (!IsDirty()) return;
    auto* image = tileImage.Get();
    auto* rect = tileRectTransform.Get();
    if (image && rect) {
        std::shared_ptr<render::Sprite> sprite;
        engine::Color color = engine::Color::White();
        float length = tileSize;
        switch (tileType) {
            case HUDMazeTileFlag::Empty:
                sprite = pathSprite;
                // An empty tile is hidden by alpha alone; its object stays active.
                color.a = 0;
                break;
            case HUDMazeTileFlag::Current:
                sprite = currentSprite;
                break;
            case HUDMazeTileFlag::Path:
                sprite = pathSprite;
                break;
            case HUDMazeTileFlag::Wall:
                sprite = wallSprite;
                // Only the length grows: a tile size of 32 gives a wall 48 by 32.
                length = 1.5f * tileSize;
                break;
            case HUDMazeTileFlag::Corner:
                sprite = cornerSprite;
                break;
            case HUDMazeTileFlag::Start:
            case HUDMazeTileFlag::PathCorner:
                sprite = startSprite;
                break;
            case HUDMazeTileFlag::End:
                sprite = endSprite;
                break;
            case HUDMazeTileFlag::Count:
                break;
        }
        image->sprite = sprite;
        image->color = color;
        rect->SetSizeDelta({length, tileSize});
        rect->SetLocalEulerAngles({0, 0, tileRotation});
    }
    // The mark is cleared even when image or rectangle is missing, so that redraw is not retried.
    MarkClean();
}
