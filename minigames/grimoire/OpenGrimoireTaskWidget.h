/*
 * Keeps the pieces of the keyhole game, which the template fills in, next to the progress of the
 * current run. Drag events lead to an insertion sequence, insertions raise a counter, and the
 * update loop turns a full counter into the opening sequence and routine. The stored sequences and
 * the routine handle let a disabled widget end whatever is still running.
 */
#pragma once
// Grimoire keys: drag each coloured key into the book's keyhole; its marker fades, and once
// every key is in the lock opens, the book opens and the step completes.
#include <vector>

#include "minigames/pieces/HUDGrimoireKey.h"
#include "minigames/pieces/HUDGrimoireMarker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class OpenGrimoireTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kBookLockSound = "Sounds/SFX/Minigames/Mansion/SFX_BookLock";
    static constexpr const char* kOpenLockSound = "Sounds/SFX/Minigames/Mansion/SFX_OpenLock";
    static constexpr const char* kOpenBookSound = "Sounds/SFX/Minigames/Mansion/SFX_OpenBookGhost";

    // Both positions are anchored positions in the parent shared by keys and keyhole. A key jumps
    // to enteringPosition and is then tweened to insidePosition.
    engine::Vector2 insidePosition{0, 0};
    engine::Vector2 enteringPosition{0, 0};
    float insideZRotation = 0;
    std::vector<engine::Ref<HUDGrimoireKey>> keys;
    std::vector<engine::Ref<HUDGrimoireMarker>> markers;
    engine::Ref<ui::RectTransform> keyHoleArea;
    engine::Ref<engine::GameObject> bookFrontHalf, bookBackHalf, bookUnlocked, bookOpen;
    engine::Ref<ui::Image> bookWithoutLock;
    engine::Ref<ui::Image> lockRenderer;
    bool isComplete = false;
    // Counts keys whose marker was found, at the end of their insertion; usedKeys already holds a
    // key when its insertion starts.
    int keysInserted = 0;
    std::vector<engine::Ref<HUDGrimoireKey>> usedKeys;
    engine::RoutineHandle bookOpening;
    tween::SequencePtr openBookSequence, insertKeySequence;

    bool IsKeyInsideKeyhole(HUDGrimoireKey* key) const;
    void OnDragginKey(HUDGrimoireKey* key);
    void CanDragKeys(bool value);
    void InsertKeyInKeyhole(HUDGrimoireKey* key);
    void UnlockMatchingMarker(HUDGrimoireKey* key);
    void StartOpenBook();
    void AnimateLockOpen();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine OpenBook();
    void TryKillOpenBook();
    void TryKillLockOpenSequence();
    void TryKillInsertKeySequence();
    void SetAge(float value);
    bool IsUsed(const HUDGrimoireKey* key) const;

    // Remembers the listener ids of one key, since removal needs the same key and the same ids.
    struct Binding {
        engine::Ref<HUDGrimoireKey> key;
        int beginDrag = 0, dragging = 0;
    };
    std::vector<Binding> bindings_;
};
