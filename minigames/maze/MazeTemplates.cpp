/*
 * Registers a template whose builder makes the maze panel from code: title, background and a
 * container with one object per cell of a 16 by 8 grid. TileSprite first paints six small
 * pictures, and every tile shares them; MazeTile later picks one by its type. The tiles are all
 * created at the same spot with no grid position, so placing them is left to the widget. The
 * widget is attached last and gets the grid size and the start and end cells.
 */
#include "minigames/maze/MazeTemplates.h"

#include <memory>
#include <string>

#include "minigames/maze/MazeConectTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace MazeTemplates {

namespace {
// Both the number of tile objects and the widget's mazeSize come from these, so the two agree.
// With kTile 60 the container is 960 by 480 and the background 980 by 500.
constexpr int kColumns = 16, kRows = 8;
constexpr float kTile = 60;

enum class Look { Disc, Fill, Bar, Post, Start, End };

// Small procedural pictures of the tile types, drawn white-tinted as the tiles show them.
std::shared_ptr<render::Sprite> TileSprite(Look look, render::Pixel ink, const char* name) {
    constexpr int kN = 16;
    auto tex = std::make_shared<render::Texture>(kN, kN, render::Pixel{0, 0, 0, 0});
    for (int row = 0; row < kN; ++row)
        for (int x = 0; x < kN; ++x) {
            // 7.5 is the midpoint of pixels 0 to 15, so offsets run from -7.5 to 7.5 and the round
            // shapes come out symmetric.
            const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(row) - 7.5f;
            const float r2 = dx * dx + dy * dy;
            bool on = false;
            switch (look) {
                case Look::Disc:
                    // The limits are squared radii, which saves a square root: 36 is a radius of 6
                    // pixels, and the End ring keeps 16 to 56, about 4 to 7.5 pixels.
                    on = r2 <= 36;
                    break;
                case Look::Fill:
                    on = row >= 4 && row < 12;
                    break;  // a band along the tile's x axis
                case Look::Bar:
                    on = row >= 5 && row < 11;
                    break;  // wall plank, stretched 1.5x
                case Look::Post:
                    on = x >= 3 && x < 13 && row >= 3 && row < 13;
                    break;
                case Look::Start:
                    on = r2 <= 56;
                    break;
                case Look::End:
                    on = r2 <= 56 && r2 >= 16;
                    break;
            }
            // Pixels not set here keep the transparent fill the texture was created with.
            if (on) tex->Set(x, row, ink);
        }
    return render::Sprite::FromTexture(tex, name);
}
}  // namespace

void Register(engine::Engine& e) {
    const std::string path = std::string("Prefabs/Tasks/") + kName;
    // A repeated call leaves the first registration in place.
    if (e.HasTemplate(path)) return;
    e.RegisterTemplate(path, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_maze", 36);
        FilledRect(panel, "MazeBackground", {0, -20}, {kTile * kColumns + 20, kTile * kRows + 20},
                   {0.07f, 0.08f, 0.1f, 1})
            .raycastTarget = false;
        auto& container = Centred(panel, "MazeContainer", {0, -20}, {kTile * kColumns, kTile * kRows});
        const auto current = TileSprite(Look::Disc, {255, 220, 60, 255}, "MazeCurrent");
        const auto pathLook = TileSprite(Look::Fill, {90, 200, 255, 255}, "MazePath");
        const auto wall = TileSprite(Look::Bar, {200, 205, 215, 255}, "MazeWall");
        const auto corner = TileSprite(Look::Post, {150, 155, 165, 255}, "MazeCorner");
        const auto start = TileSprite(Look::Start, {80, 220, 110, 255}, "MazeStart");
        const auto end = TileSprite(Look::End, {255, 120, 80, 255}, "MazeEnd");
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                auto& image = FilledRect(container, "Tile_" + std::to_string(x) + "_" + std::to_string(y), {0, 0},
                                         {kTile, kTile}, engine::Color::White());
                // Anchored at the container's top-left corner, as the grid formula lays them out.
                auto* rt = image.GetGameObject().GetComponent<ui::RectTransform>();
                // Both anchors are the same point, so the size delta MazeTile writes on redraw is
                // the tile's real size, not an addition to the container's.
                rt->SetAnchors({0, 1}, {0, 1});
                auto* tile = image.GetGameObject().AddComponent<MazeTile>();
                tile->currentSprite = current;
                tile->pathSprite = pathLook;
                tile->wallSprite = wall;
                tile->cornerSprite = corner;
                tile->startSprite = start;
                tile->endSprite = end;
            }
        auto* w = root.AddComponent<MazeConectTaskWidget>();
        // Cells count from zero, so x must stay within 0 to 15 and y within 0 to 7; the start lies
        // in the first column and the end in the last.
        w->mazeSize = {kColumns, kRows};
        w->mazeStart = {0, 1};
        w->mazeEnd = {15, 5};
    });
}

}  // namespace MazeTemplates
