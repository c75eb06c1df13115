#pragma once
// One square of the maze: its type is also its dirty flag, and it redraws the look of that type
// (sprite, visibility, length, rotation) in its next frame. A pointer entering it asks the widget
// whether the drawn path may grow onto it.
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

enum class HUDMazeTileFlag {
    Empty = 0,
    Current = 1,
    Path = 2,
    Wall = 3,
    Corner = 4,
    Start = 5,
    End = 6,
    PathCorner = 7,
    Count
};

// Integer grid position.
struct MazeGridPosition {
    int x = 0, y = 0;
    bool operator==(const MazeGridPosition&) const = default;
    MazeGridPosition operator+(MazeGridPosition o) const { return {x + o.x, y + o.y}; }
    MazeGridPosition operator-(MazeGridPosition o) const { return {x - o.x, y - o.y}; }
};

class MazeTile : public UIComponentOf<HUDMazeTileFlag>, public ui::IPointerEnterHandler {
public:
    std::shared_ptr<render::Sprite> currentSprite, pathSprite, wallSprite, cornerSprite, startSprite, endSprite;
    HUDMazeTileFlag tileType = HUDMazeTileFlag::Empty;
    engine::Ref<ui::Image> tileImage;
    engine::Ref<ui::RectTransform> tileRectTransform;
    MazeGridPosition position;
    bool visited = false;
    float tileRotation = 0;  // degrees about the screen axis
    float tileSize = 32;
    std::function<void(MazeTile&)> OnAttempSelect;

    // Caches rectangle and image, redraws its present type, not visited.
    void InitTile();
    void SetTileType(HUDMazeTileFlag type);
    HUDMazeTileFlag GetMazeTileType() const { return tileType; }
    bool GetVisited() const { return visited; }
    void SetVisited(bool v) { visited = v; }
    MazeGridPosition GetPosition() const { return position; }
    void SetPosition(MazeGridPosition p) { position = p; }
    void SetTileSize(float s) { tileSize = s; }
    void SetTileRotation(float degrees) { tileRotation = degrees; }

    void OnPointerEnter(ui::PointerEventData& e) override;

protected:
    void OnUpdate() override;
};
