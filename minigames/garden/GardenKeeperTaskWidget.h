#pragma once
// Things pop up from behind the graves for a few seconds; tapping one scores its points (some
// lower the score); the target score completes the step.
#include <string>
#include <vector>

#include "minigames/pieces/GardenItemData.h"
#include "minigames/pieces/HUDTombstone.h"
#include "minigames/wastedisposal/WasteDisposalTaskWidget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

class GardenKeeperTaskWidget : public WasteDisposalTaskWidget {
public:
    static constexpr const char* SCORE_FORMAT = "{0}/{1}";

    std::vector<GardenItemData> gardenItemDatas;
    engine::Ref<engine::Transform> tombstonesContainer;
    engine::Ref<ui::Text> scoreText;                    // optional
    std::vector<engine::Ref<HUDTombstone>> tombstones;  // the free ones
    engine::Ref<engine::GameObject> shootVFX;           // optional
    engine::Ref<engine::GameObject> onHitVFX;           // optional

    void SpawnItem() override;
    void OnShoot() override;
    float GetScoreFillValue() override;
    void CompletedTask() override;
    void OnItemCliked(HUDGardenKeeperItem* item);
    void AddTombstone(HUDTombstone& tombstone);
    void RemoveTombstone(HUDTombstone& tombstone);

protected:
    void OnSetup() override;
    void OnOpen() override;

private:
    void WriteScore();
    static void Restart(engine::GameObject* vfx, engine::Vector3 at);
    std::vector<engine::Ref<HUDTombstone>> graves_;  // every grave, free or not
};
