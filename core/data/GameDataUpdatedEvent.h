#pragma once

#include <memory>

#include "core/GameEvent.h"
#include "core/data/GameDataDocument.h"

// A game data document has been taken in. The lists are the data service's own (not copies);
// document keeps them alive for as long as the event is held.
struct GameDataUpdatedEvent : GameEvent {
    std::shared_ptr<const GameDataDocument> document;
    const GameDataDocument::List<DataMap>* maps = nullptr;
    const GameDataDocument::List<DataColor>* colors = nullptr;
    const GameDataDocument::List<DataTask>* tasks = nullptr;
    const GameDataDocument::List<DataTaskAction>* taskActions = nullptr;
    const GameDataDocument::List<DataCosmetic>* cosmetics = nullptr;
    const GameDataDocument::List<DataEmoteDance>* emoteDances = nullptr;
    const GameDataDocument::List<DataPet>* pets = nullptr;
    const GameDataDocument::List<DataVentAnimation>* ventsAnimations = nullptr;
    const GameDataDocument::List<DataAvatar>* avatarImages = nullptr;
    const GameDataDocument::List<DataFishingItem>* fishingItems = nullptr;
    const GameConfigurationsData* gameConfigurations = nullptr;
    const DataFishingMinigameConfig* fishingMinigameConfig = nullptr;
    const GameDataDocument::List<DataFishingSpawnRate>* fishingSpawnRates = nullptr;
};
