#pragma once
// A pooled spider that lowers itself on its thread; once the thread is cut it scores, wriggles
// and drops out of the play area, then returns to its pool.
#include <string>

#include "core/pools/PoolableObject.h"
#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "tasks/pieces/ImageHighligter.h"

class HUDSpiderWeb;

class HUDSpider : public PoolableObject {
public:
    static constexpr const char* kScoreSoundFolder = "Sounds/SFX/Minigames/Mansion/";

    ListenerList<HUDSpider&> onDestroy, onMovement, onScored, onReleased;
    bool highlight = false;
    int points = 0;
    float movementSpeed = 1;  // UI units per second
    float fallingSpeed = 1;
    float verticalDestroyOffset = 0;
    float rotationValue = 45;  // degrees
    std::string scoreSFX;
    bool canMove = false;
    int index = -1;
    float currentSpeedValue = 0;
    engine::Ref<HUDSpiderWeb> webReference;
    engine::Ref<ImageHighligter> highligter;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<ui::RectTransform> container;
    tween::SequencePtr rotationSequence;

    void OnInit();
    void SetWebReference(HUDSpiderWeb& web);
    void ClearWebReference();
    void SetContainer(ui::RectTransform* c) { container = engine::Ref<ui::RectTransform>(c); }
    void SetIndex(int i) { index = i; }
    int GetIndex() const { return index; }
    int GetPoints() const { return points; }
    ui::RectTransform* GetRecTransform() const { return rectTransform.Get(); }
    bool IsOutOfBounds() const;
    void ReleaseSpider();
    void AnimateSpider();
    void ScoreSpider();
    void TryKillRotationSequence();
    // Back in the pool: no thread, no wriggle, still.
    void Reset() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void OnWebCutted(HUDSpiderWeb& web);
    int webCutListener_ = 0;
};
