#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataAvatar.h"
#include "core/data/DataColor.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataFishingItem.h"
#include "core/data/DataFishingMinigameConfig.h"
#include "core/data/DataFishingSpawnRate.h"
#include "core/data/DataMap.h"
#include "core/data/DataPack.h"
#include "core/data/DataPet.h"
#include "core/data/DataTask.h"
#include "core/data/DataTaskAction.h"
#include "core/data/DataVentAnimation.h"
#include "core/data/GameConfigurationsData.h"

// The game data document, as the backend sends it and as it is packaged with the client.
// Records are shared and read-only once taken in, so earlier references stay valid.
struct GameDataDocument {
    template <class T>
    using List = std::vector<std::shared_ptr<const T>>;

    std::string version;
    List<DataMap> maps;
    List<DataColor> colors;
    List<DataTask> tasks;
    List<DataTask> sabotageTask;
    List<DataTaskAction> taskActions;
    List<DataCosmetic> cosmetics;
    List<DataEmoteDance> emoteDances;
    List<DataPet> pets;
    List<DataPack> packs;
    List<DataVentAnimation> ventsAnimations;
    List<DataAvatar> avatarImages;
    List<DataFishingItem> fishingItems;
    GameConfigurationsData gameConfigurations;
    DataFishingMinigameConfig fishingMinigameConfig;
    List<DataFishingSpawnRate> fishingSpawnRates;

    // Reads a document from JSON text; raises JsonReadError for malformed text or a member of
    // the wrong kind. Null entries of the lists are dropped.
    static GameDataDocument Parse(std::string_view json);
    // Removes null entries from every list (a document read by other code may hold them).
    void DropNullEntries();

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("version", s.version);
        v("maps", s.maps);
        v("colors", s.colors);
        v("tasks", s.tasks);
        v("sabotageTask", s.sabotageTask);
        v("taskActions", s.taskActions);
        v("cosmetics", s.cosmetics);
        v("emoteDances", s.emoteDances);
        v("pets", s.pets);
        v("packs", s.packs);
        v("ventsAnimations", s.ventsAnimations);
        v("avatarImages", s.avatarImages);
        v("fishingItems", s.fishingItems);
        v("gameConfigurations", s.gameConfigurations);
        v("fishingMinigameConfig", s.fishingMinigameConfig);
        v("fishingSpawnRates", s.fishingSpawnRates);
    }
};
