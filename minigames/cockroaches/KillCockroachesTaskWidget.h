#pragma once
// A couch spits out cockroaches that crawl to their places; the newspaper swats on every press
// and a cockroach pressed and still under the pointer when the swat lands takes a hit. Every
// cockroach in play dead completes the step. The couch laughs at hits and winces at kills.
#include <memory>

#include "minigames/pieces/HUDCockroach.h"
#include "minigames/pieces/HUDHammer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tasks/click/ClickElementsTaskWidget.h"

class KillCockroachesTaskWidget : public ClickElementsTaskWidget {
public:
    static constexpr const char* SPIT_COCKROACH_SFX = "Sounds/SFX/Minigames/Mansion/SFX_CouchTongue{0}";
    static constexpr const char* LAUGH_SFX = "Sounds/SFX/Minigames/Mansion/SFX_CouchLaugh{0}";

    float displayHurtTime = 0.25f;
    engine::Ref<ui::Image> couchRenderer;
    engine::Ref<HUDHammer> newsPaper;
    engine::Ref<engine::GameObject> spawnVFX;
    std::shared_ptr<render::Sprite> normalCouchSprite;
    std::shared_ptr<render::Sprite> openMouthCoachSprite;
    std::shared_ptr<render::Sprite> hurtOpenMouthCoachSprite;
    engine::RoutineHandle hurtCouchCoroutine;
    float nextLaughAt = 0;

    void GenerateClickables() override;
    void OnClickElement() override;
    void CheckCompletedTask() override;
    void OnNewsPaperSwingEnd();
    void TryPlayLaughSFX();
    void HurtCoach();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    engine::Routine HurtCoachSpriteSwitch();
    void ShowCouch(const std::shared_ptr<render::Sprite>& sprite);
    int swingListener_ = -1;
};
