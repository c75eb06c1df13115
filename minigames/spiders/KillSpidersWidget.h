#pragma once
// Spiders lower themselves on threads down a panel; slashing across a thread drops its spider
// and adds its points to the score, and reaching the top score completes the step. A new spider
// appears at a free spawn point at a fixed interval.
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/pieces/HUDSpider.h"
#include "minigames/pieces/HUDSpiderWeb.h"
#include "minigames/pieces/SpiderCuttingArea.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"

class KillSpidersWidget : public LocalTaskWidget {
public:
    static constexpr const char* SCORE_FORMAT = "{0}/<color=\"red\">{1}</color>";
    static constexpr const char* SPIDER_PREFAB = "Prefabs/Tasks/KillSpiders/";
    static constexpr const char* WEB_PREFAB = "Prefabs/Tasks/KillSpiders/HUDSpiderWeb";
    static constexpr const char* FLOATING_SCORE_PREFAB = "Prefabs/Tasks/KillSpiders/ScoreFloatingText";
    static constexpr engine::Vector2 FLOATING_OFFSET{35, 35};

    uint8_t maxScore = 10;
    float timeBetweenSpawns = 5;
    float initialSpawnTime = 0.25f;
    // Object names of the spider kinds; each is its pool resource under SPIDER_PREFAB.
    std::vector<std::string> spiderPrefabs;
    std::vector<engine::Ref<ui::RectTransform>> spawnPositions;
    engine::Ref<ui::RectTransform> spidersContainer;
    engine::Ref<SpiderCuttingArea> cuttingArea;
    engine::Ref<ui::Text> scoreEntry;
    bool isCompleted = false;
    float currentSpawnTimer = 0;
    int currentScore = 0;
    std::vector<int> activeSpawns;
    std::vector<engine::Ref<HUDSpider>> spawnedSpiders, activeSpiders;
    std::vector<engine::Ref<HUDSpiderWeb>> spawnedWebs, activeWebs;

    void OnSpiderScored(HUDSpider& spider);
    void OnSpiderDestroy(HUDSpider& spider);
    void OnSpiderReleased(HUDSpider& spider);
    void OnSpiderWebDestroy(HUDSpiderWeb& web);
    void OnSpiderWebCutted(HUDSpiderWeb& web);
    void OnWebReleased(HUDSpiderWeb& web);
    void OnCutting();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct SpiderListeners {
        int scored = 0, destroy = 0, released = 0;
    };
    struct WebListeners {
        int destroy = 0, cutted = 0, released = 0;
    };
    void CreateSpiderAndWeb();
    void CheckWebsCutting();
    void UpdateScoreText();
    void TryKillOldSpiders();
    void FreeSpawn(int index);
    SpiderListeners& ListenersOf(HUDSpider& s);
    WebListeners& ListenersOf(HUDSpiderWeb& w);
    void Forget(HUDSpider& s, bool scored, bool destroy, bool released);
    void Forget(HUDSpiderWeb& w, bool destroy, bool cutted, bool released);

    std::vector<std::pair<engine::Ref<HUDSpider>, SpiderListeners>> spiderListeners_;
    std::vector<std::pair<engine::Ref<HUDSpiderWeb>, WebListeners>> webListeners_;
    int cuttingListener_ = 0;
};
