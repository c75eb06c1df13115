#pragma once
// Connect the start tile to the end tile by dragging a path through a maze that is generated
// anew at every opening: a random depth-first walk keeps one route open, the other wall places
// are filled at random.
#include <vector>

#include "minigames/maze/MazeTile.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class MazeConectTaskWidget : public LocalTaskWidget, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    static constexpr const char* kDrawSound = "Sounds/SFX/SFX_Labyrinth";

    float tileSize = 32;
    MazeGridPosition mazeSize{16, 8};
    MazeGridPosition mazeStart, mazeEnd;
    float wallGenetaionFactor = 0.5f;  // a candidate becomes a wall when a random value exceeds it
    bool isDraging = false;
    // grid[x][y]
    std::vector<std::vector<engine::Ref<MazeTile>>> grid;
    MazeGridPosition currentPosition;
    engine::Ref<MazeTile> currentTile;
    engine::Ref<ui::RectTransform> mazeContainer;
    std::vector<engine::Ref<MazeTile>> path;  // newest last
    engine::Vector2 lastMovmentDirrection{1, 0};

    MazeConectTaskWidget();

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void CheckSelectTile(MazeTile& tile);

    MazeTile* TileAt(MazeGridPosition p) const;
    bool IsValidIndex(MazeGridPosition p) const;
    engine::Vector2 GridToWorldPosition(int x, int y) const;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    void SetTile(MazeTile& tile, int x, int y);
    void GanerateMaze();
    void SetMazeBase();
    MazeTile* GetRandomNeighbor(MazeGridPosition p);
    bool IsValidTile(MazeGridPosition p) const;
    bool IsNextToStartOrEnd(MazeGridPosition p) const;
    bool IsNeigborOf(MazeGridPosition a, MazeGridPosition b) const;
    void SetTileRotation(MazeTile& tile);
    void RotateTileTowards(MazeTile& tile, bool inverse, const std::vector<HUDMazeTileFlag>& types);
    std::vector<MazeTile*> GetNeighborsOfTypes(MazeTile& tile, const std::vector<HUDMazeTileFlag>& types);
    void CalculatePathRotation(MazeGridPosition newPosition);
    void AdvanceTo(MazeTile& tile);
    bool IsOnPath(const MazeTile& tile) const;
    void ResetPath();
    void ClearMaze();
};
