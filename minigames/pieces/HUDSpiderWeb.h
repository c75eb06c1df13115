#pragma once
// A pooled thread from its anchor down to its spider, drawn as a line in its own frame; a slash
// across it between anchor and spider cuts it loose.
#include <cstdint>

#include "core/pools/PoolableObject.h"
#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILineRenderer.h"
#include "ui/tweens/GraphicFader.h"

class HUDSpider;

class HUDSpiderWeb : public PoolableObject {
public:
    static constexpr const char* kSwordSoundFormat = "Sounds/SFX/Minigames/Mansion/SFX_SpiderSword";
    static constexpr const char* kHitVFX = "Prefabs/VFX/UI/SpiderWebHit";
    static constexpr const char* kSlashVFX = "Prefabs/VFX/UI/SlashVFX";

    ListenerList<HUDSpiderWeb&> onDestroy, onCutted, onReleased;
    engine::Ref<ui::UILineRenderer> webRenderer;
    uint8_t points = 0;
    uint8_t numberOfSegments = 2;
    engine::Ref<HUDSpider> spiderReference;
    engine::Ref<GraphicFader> fader;
    engine::Ref<ui::RectTransform> rectTransform;

    void SetSpiderReference(HUDSpider& spider);
    void ClearSpiderReference();
    void OnInit();
    void StickToPosition(engine::Vector3 worldPosition);
    void CheckCutting(engine::Vector2 cutPosition, engine::Vector2 cutOrigin);
    void CreateHitVFX(engine::Vector2 cutPosition);
    void CreateSlashVFX(engine::Vector2 cutPosition, engine::Vector2 cutOrigin);
    void ReleaseWeb();
    ui::RectTransform* GetRecTransform() const { return rectTransform.Get(); }
    // Back in the pool: no spider, no fade.
    void Reset() override;

protected:
    void OnCreate() override;

private:
    void FollowSpider(HUDSpider& spider);
    void OnSpiderDestroyed(HUDSpider& spider);
    void FadeOut();
    engine::Vector2 HitPosition(engine::Vector2 cutPosition) const;
    int movementListener_ = 0, destroyListener_ = 0;
};
