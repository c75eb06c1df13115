/*
 * Generates a maze on a grid of existing tiles and lets the player draw a path from start to end
 * by dragging. OnSetup places the tiles and hooks their select callbacks, and OnOpen carves a new
 * maze into them. While the pointer is down, CheckSelectTile extends the path by one neighbouring
 * tile at a time through AdvanceTo. Releasing early wipes the path, and reaching the end completes
 * the task. currentPosition, currentTile and path describe the same drawn line and must change
 * together.
 */
#include "minigames/maze/MazeConectTaskWidget.h"

#include <algorithm>
#include <cmath>

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/ui/ContentSizeFitter.h"
#include "tasks/TaskSound.h"

namespace {
bool IsOneOf(HUDMazeTileFlag t, const std::vector<HUDMazeTileFlag>& types) {
    return std::find(types.begin(), types.end(), t) != types.end();
}
}  // namespace

MazeConectTaskWidget::MazeConectTaskWidget() {
    autoHideOnCompleted = true;
    delayToHide = 0.7f;
}

void MazeConectTaskWidget::OnSetup() {
    auto* found = TransformExtensions::FindRecursive(&GetGameObject().GetTransform(), "MazeContainer");
    auto* container = found ? found->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
    mazeContainer = engine::Ref<ui::RectTransform>(container);
    if (!container) return;
    std::vector<MazeTile*> tiles = container->GetGameObject().GetComponentsInChildren<MazeTile>(true);
    // The layout is brought up to date first because the tile size is derived from the container's
    // width just below.
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    if (mazeSize.x <= 0 || mazeSize.y <= 0) return;
    // Cells are square and sized from the width alone, so a 500 wide container with 5 columns
    // gives 100.
    tileSize = container->GetRect().width / static_cast<float>(mazeSize.x);
    // Detaches the callbacks of an earlier grid before its refs are overwritten.
    if (!grid.empty()) ClearMaze();
    grid.assign(static_cast<size_t>(mazeSize.x), std::vector<engine::Ref<MazeTile>>(static_cast<size_t>(mazeSize.y)));
    engine::Ref<MazeConectTaskWidget> self(this);
    for (int y = 0; y < mazeSize.y; ++y)
        for (int x = 0; x < mazeSize.x; ++x) {
            // Tiles are taken row by row while the grid is indexed by column first: with 5
            // columns, tile 7 becomes x = 2, y = 1.
            const size_t i = static_cast<size_t>(x + y * mazeSize.x);
            if (i >= tiles.size()) continue;  // too few tiles: the missing cells stay empty
            MazeTile& tile = *tiles[i];
            tile.SetTileSize(tileSize);
            SetTile(tile, x, y);
            tile.OnAttempSelect = [self](MazeTile& t) {
                if (auto* w = self.Get()) w->CheckSelectTile(t);
            };
            grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = engine::Ref<MazeTile>(&tile);
        }
}

// The stored grid position matters beyond layout, because neighbour checks and the maze walk read
// it back from the tile.
void MazeConectTaskWidget::SetTile(MazeTile& tile, int x, int y) {
    if (auto* rt = tile.GetGameObject().GetComponent<ui::RectTransform>())
        rt->SetAnchoredPosition(GridToWorldPosition(x, y));
    tile.SetTileRotation(0);
    tile.SetPosition({x, y});
    tile.InitTile();
}

// Returns the centre of a cell, with x counted from the left edge and y negative below the top.
// For 5 x 5 cells of 100 in a rect starting at (-250, -250), cell (0, 0) gives (50, -450) and cell
// (4, 4) gives (450, -50), so y grows upwards.
engine::Vector2 MazeConectTaskWidget::GridToWorldPosition(int x, int y) const {
    auto* c = mazeContainer.Get();
    const engine::Rect r = c ? c->GetRect() : engine::Rect{};
    const float s = tileSize;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float nx = static_cast<float>(mazeSize.x), ny = static_cast<float>(mazeSize.y);
    return {r.x + s * fx + s / 2 + nx * s / 2, r.y + s * fy + s / 2 - s * ny + ny * s / 2};
}

void MazeConectTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    GanerateMaze();
}

// Null means outside the grid or a cell that got no tile, so callers can probe neighbours without
// their own range check.
MazeTile* MazeConectTaskWidget::TileAt(MazeGridPosition p) const {
    if (!IsValidIndex(p) || grid.empty()) return nullptr;
    return grid[static_cast<size_t>(p.x)][static_cast<size_t>(p.y)].Get();
}

// Tests the real grid as well as mazeSize, since the grid is empty until OnSetup has built it.
bool MazeConectTaskWidget::IsValidIndex(MazeGridPosition p) const {
    return p.x >= 0 && p.y >= 0 && p.x < mazeSize.x && p.y < mazeSize.y && static_cast<size_t>(p.x) < grid.size() &&
           static_cast<size_t>(p.y) < grid[static_cast<size_t>(p.x)].size();
}

// Lays out the blank board. Cells with two even coordinates become corner posts that the walk
// can't enter, which leaves the cells between them as possible walls or passages. Start and end
// take precedence over a post on the same cell.
void MazeConectTaskWidget::SetMazeBase() {
    for (int x = 0; x < mazeSize.x; ++x)
        for (int y = 0; y < mazeSize.y; ++y) {
            MazeTile* t = TileAt({x, y});
            if (!t) continue;
            const MazeGridPosition p{x, y};
            if (p == mazeStart)
                t->SetTileType(HUDMazeTileFlag::Start);
            else if (p == mazeEnd)
                t->SetTileType(HUDMazeTileFlag::End);
            else
                t->SetTileType(x % 2 == 0 && y % 2 == 0 ? HUDMazeTileFlag::Corner : HUDMazeTileFlag::Empty);
            t->SetTileRotation(0);
        }
}

bool MazeConectTaskWidget::IsValidTile(MazeGridPosition p) const {
    MazeTile* t = TileAt(p);
    if (!t || t->GetVisited()) return false;
    const auto type = t->GetMazeTileType();
    return type != HUDMazeTileFlag::Wall && type != HUDMazeTileFlag::Corner;
}

// Picks among the unvisited, enterable neighbours, but takes the end as soon as it is adjacent.
// Null tells the walk that it is in a dead end.
MazeTile* MazeConectTaskWidget::GetRandomNeighbor(MazeGridPosition p) {
    std::vector<MazeTile*> valid;
    for (MazeGridPosition d :
         {MazeGridPosition{-1, 0}, MazeGridPosition{1, 0}, MazeGridPosition{0, 1}, MazeGridPosition{0, -1}}) {
        const MazeGridPosition n = p + d;
        if (!IsValidTile(n)) continue;
        if (n == mazeEnd) return TileAt(n);
        valid.push_back(TileAt(n));
    }
    if (valid.empty()) return nullptr;
    return valid[static_cast<size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(valid.size())))];
}

bool MazeConectTaskWidget::IsNextToStartOrEnd(MazeGridPosition p) const {
    return IsNeigborOf(p, mazeStart) || IsNeigborOf(p, mazeEnd);
}

// True for cells sharing an edge. Diagonal cells and the cell itself do not count.
bool MazeConectTaskWidget::IsNeigborOf(MazeGridPosition a, MazeGridPosition b) const {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

// Walks depth first from the start until it meets the end, then fills the remaining cells with
// random walls. The cells on the walk's stack are kept open, so whenever the end was reached a
// route to it exists.
void MazeConectTaskWidget::GanerateMaze() {
    SetMazeBase();
    std::vector<MazeTile*> stack;
    MazeTile* current = TileAt(mazeStart);
    if (current) {
        current->SetVisited(true);
        stack.push_back(current);
    }
    while (!stack.empty()) {
        MazeTile* next = GetRandomNeighbor(current->GetPosition());
        if (next) {
            next->SetVisited(true);
            // Pushed before the break, so the last tile ahead of the end is also on the stack and
            // stays open.
            stack.push_back(current);
            if (next->GetPosition() == mazeEnd) break;
            current = next;
        } else {
            // Dead end: step back one tile and try its other neighbours. If the stack runs empty,
            // the end was not reached and no route is recorded.
            current = stack.back();
            stack.pop_back();
        }
    }
    auto& random = GetEngine().GetRandom();
    for (int y = 0; y < mazeSize.y; ++y)
        for (int x = 0; x < mazeSize.x; ++x) {
            MazeTile* t = TileAt({x, y});
            if (!t) continue;
            // Cleared ahead of the continue below, so posts, start and end are included. The next
            // generation relies on nothing being marked.
            t->SetVisited(false);
            const auto type = t->GetMazeTileType();
            if (type == HUDMazeTileFlag::Corner || type == HUDMazeTileFlag::Start || type == HUDMazeTileFlag::End)
                continue;
            const bool onRoute = std::find(stack.begin(), stack.end(), t) != stack.end();
            // Three groups never become walls: the found route, cells with two odd coordinates,
            // and the cells beside start and end.
            if (onRoute || (x % 2 == 1 && y % 2 == 1) || IsNextToStartOrEnd({x, y})) {
                t->SetTileType(HUDMazeTileFlag::Empty);
                continue;
            }
            // A higher factor means fewer walls: at 0.3, a draw of 0.5 builds a wall and a draw of
            // 0.2 leaves the cell open.
            t->SetTileType(random.Value() > wallGenetaionFactor ? HUDMazeTileFlag::Wall : HUDMazeTileFlag::Empty);
            // Has to follow the type change, because the rotation depends on whether the tile is
            // empty.
            SetTileRotation(*t);
        }
    path.clear();
    currentPosition = mazeStart;
    currentTile = engine::Ref<MazeTile>(TileAt(mazeStart));
}

void MazeConectTaskWidget::SetTileRotation(MazeTile& tile) {
    if (tile.GetMazeTileType() == HUDMazeTileFlag::Empty) {
        tile.SetTileRotation(0);
        return;
    }
    RotateTileTowards(tile, false, {HUDMazeTileFlag::Corner});
}

std::vector<MazeTile*> MazeConectTaskWidget::GetNeighborsOfTypes(MazeTile& tile,
                                                                 const std::vector<HUDMazeTileFlag>& types) {
    std::vector<MazeTile*> out;
    // The order matters, as RotateTileTowards uses the first match.
    for (MazeGridPosition d :
         {MazeGridPosition{1, 0}, MazeGridPosition{0, 1}, MazeGridPosition{-1, 0}, MazeGridPosition{0, -1}}) {
        MazeTile* n = TileAt(tile.GetPosition() + d);
        if (n && IsOneOf(n->GetMazeTileType(), types)) out.push_back(n);
    }
    return out;
}

// Turns the tile towards its first neighbour of the given types, or away from it if inverse is
// set. A wall with a post to its right gets 0 degrees, and one whose first post is at y + 1 gets
// 90. With no match the rotation is 0.
void MazeConectTaskWidget::RotateTileTowards(MazeTile& tile, bool inverse, const std::vector<HUDMazeTileFlag>& types) {
    auto neighbours = GetNeighborsOfTypes(tile, types);
    if (neighbours.empty()) {
        tile.SetTileRotation(0);
        return;
    }
    MazeGridPosition d = neighbours.front()->GetPosition() - tile.GetPosition();
    if (inverse) d = {-d.x, -d.y};
    tile.SetTileRotation(std::atan2(static_cast<float>(d.y), static_cast<float>(d.x)) * engine::Mathf::Rad2Deg);
    tile.MarkDirty(tile.GetMazeTileType());
}

void MazeConectTaskWidget::OnPointerDown(ui::PointerEventData&) { isDraging = true; }

void MazeConectTaskWidget::OnPointerUp(ui::PointerEventData&) {
    isDraging = false;
    // A finished path stays visible. Letting go anywhere else starts the drawing over.
    if (currentPosition == mazeEnd) return;
    ResetPath();
}

// path holds the tiles entered after the start, so the start is not emptied here and gets its type
// back separately at the end.
void MazeConectTaskWidget::ResetPath() {
    while (!path.empty()) {
        if (auto* t = path.back().Get()) {
            t->SetTileType(HUDMazeTileFlag::Empty);
            t->SetTileRotation(0);
        }
        path.pop_back();
    }
    currentPosition = mazeStart;
    currentTile = engine::Ref<MazeTile>(TileAt(mazeStart));
    if (auto* start = currentTile.Get()) start->SetTileType(HUDMazeTileFlag::Start);
}

bool MazeConectTaskWidget::IsOnPath(const MazeTile& tile) const {
    return std::any_of(path.begin(), path.end(), [&](const engine::Ref<MazeTile>& t) { return t.Get() == &tile; });
}

// Accepts a tile only during a drag and only next to the head of the path. Walls, posts and tiles
// already drawn fall to the default case, so the line can't cross itself or be retraced.
void MazeConectTaskWidget::CheckSelectTile(MazeTile& tile) {
    if (!isDraging || !IsNeigborOf(tile.GetPosition(), currentPosition)) return;
    switch (tile.GetMazeTileType()) {
        case HUDMazeTileFlag::Empty:
            if (IsOnPath(tile)) return;
            AdvanceTo(tile);
            TaskSound::Play(kDrawSound);
            PlayHaptic(haptics::HapticType::LightImpact);
            break;
        case HUDMazeTileFlag::End:
            AdvanceTo(tile);
            // Ends the drag before completing, so later tile events are ignored even while the
            // pointer is still down.
            isDraging = false;
            TaskSound::Play(kStepDoneSound);
            CompletedTask();
            break;
        default:
            break;
    }
}

// The order matters. The old head becomes a plain path tile first, because CalculatePathRotation
// may then turn it into a corner, and currentPosition moves last because that method still needs
// the old head's position.
void MazeConectTaskWidget::AdvanceTo(MazeTile& tile) {
    if (auto* head = currentTile.Get()) head->SetTileType(HUDMazeTileFlag::Path);
    tile.SetTileType(HUDMazeTileFlag::Current);
    CalculatePathRotation(tile.GetPosition());
    path.emplace_back(&tile);
    currentTile = engine::Ref<MazeTile>(&tile);
    currentPosition = tile.GetPosition();
}

void MazeConectTaskWidget::CalculatePathRotation(MazeGridPosition newPosition) {
    const MazeGridPosition d = newPosition - currentPosition;
    // A step right gives 0 degrees and a step to y + 1 gives 90. The new head is turned a further
    // 90.
    const float angle = std::atan2(static_cast<float>(d.y), static_cast<float>(d.x)) * engine::Mathf::Rad2Deg;
    MazeTile* head = TileAt(currentPosition);
    if (head) head->SetTileRotation(angle);
    if (MazeTile* next = TileAt(newPosition)) next->SetTileRotation(angle + 90);
    const engine::Vector2 dv{static_cast<float>(d.x), static_cast<float>(d.y)};
    // A zero dot product means a right-angle turn: after (1, 0), a step of (0, 1) gives 0 and
    // makes a corner, while another (1, 0) gives 1 and stays straight.
    if (head && dv.x * lastMovmentDirrection.x + dv.y * lastMovmentDirrection.y == 0)
        head->SetTileType(HUDMazeTileFlag::PathCorner);
    lastMovmentDirrection = dv;
}

// The tiles themselves are not destroyed, so their callbacks are removed before the refs are
// dropped.
void MazeConectTaskWidget::ClearMaze() {
    for (auto& column : grid)
        for (auto& cell : column) {
            if (auto* t = cell.Get()) t->OnAttempSelect = nullptr;
            cell.Reset();
        }
    grid.clear();
}

void MazeConectTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    ClearMaze();
}
