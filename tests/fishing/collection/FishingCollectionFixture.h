/*
 * Builds the scene that the shop and inventory screen tests share and offers short ways to fill
 * and read it. A test passes its items to Angler, which hands them to the data service while the
 * scene is being set up, then starts a fishing match with one local player. Update plays the part
 * of arriving server data, and TextOf, Active and HasToast read back what the screens show.
 */
#pragma once
// The game scene in the fishing mode with a local angler and a small fishing catalogue.
#include <memory>
#include <string>
#include <vector>

#include "core/SceneLoadedEvent.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/FishingItems.h"
#include "ui/PopupMessage.h"

namespace collectiontest {

// Rods and baskets leave both weights at 0, which means no weight range. The name may be a
// localization key or plain text.
inline std::shared_ptr<DataFishingItem> Item(uint8_t id, DataFishingType type, DataRarity rarity, const char* name,
                                             int minWeight = 0, int maxWeight = 0) {
    auto item = testsupport::FishingItem(id, type, name);
    item->rarity = rarity;
    item->name = name;
    item->minWeight = minWeight;
    item->maxWeight = maxWeight;
    return item;
}

// The document shares the item objects with the list it is made from, so a change to an item shows
// in both.
inline GameDataDocument Catalogue(const std::vector<std::shared_ptr<DataFishingItem>>& items) {
    GameDataDocument doc;
    doc.fishingItems.assign(items.begin(), items.end());
    return doc;
}

struct Angler {
    // Must stay above the game screen: members are built in the order of declaration, and the
    // screen's setup callback already reads this document.
    GameDataDocument doc;
    // The game data are in before the scene is built, as the client has them by then.
    hudtest::GameScreen s;
    GamePlayer* local = nullptr;

    explicit Angler(const std::vector<std::shared_ptr<DataFishingItem>>& items)
        : doc(Catalogue(items)), s({}, false, [this](engine::Engine&) { DataService::Instance()->TakeIn(doc); }) {
        // The app announces the scene, which picks the game's input context.
        SceneLoadedEvent loaded;
        loaded.name = ClientSceneTemplates::kGameScene;
        RaiseEvent(loaded);
        s.Configure(GameMode::Fishing);
        local = s.match->AddPlayer(1, "Angler", true);
        // The runner has to know the local player before the match goes into play.
        s.Runner().localPlayer = local;
        s.State(GameState::InGame);
        s.Frames(3);
    }

    // The server's fishing data arriving for the local player.
    void Update(std::vector<LocalPlayerFishingInventoryItem> stacks, int credits = 0, int level = 1) {
        // The records are written before the event is raised, because the event only points at
        // them and listeners read them at once. The fish limit and the equipped items stay as they
        // were, while credits and level fall back to 0 and 1 when left out.
        local->fishing.fishingInventory.items = std::move(stacks);
        local->fishing.fishingCredits = credits;
        local->fishing.fishingLevel = level;
        LocalPlayerFishingUpdatedEvent e;
        e.fishingLevel = level;
        e.fishingCredits = credits;
        e.fishingInventory = &local->fishing.fishingInventory;
        e.fishingEquipped = &local->fishing.fishingEquipped;
        e.fishingCollection = &local->fishing.fishingCollection;
        RaiseEvent(e);
    }

    // Collects the texts of the popups found in the scene, including ones from earlier steps that
    // still exist. Popups without a label are passed over.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (auto* t : s.e.FindObjectsOfType<PopupMessage>(true))
            if (auto* label = t->messageLabel.Get()) out.push_back(label->GetText());
        return out;
    }
    bool HasToast(const std::string& text) {
        for (const auto& t : Toasts())
            if (t == text) return true;
        return false;
    }
};

// Takes the first object of that name, nearest to the root. When the object or its text is absent,
// the result names it, so a comparison fails with a readable message instead of a crash.
inline std::string TextOf(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    ui::Text* text = t ? t->GetGameObject().GetComponent<ui::Text>() : nullptr;
    return text ? text->GetText() : std::string("<missing ") + name + ">";
}
// An object counts as active only when its parents are active too. An absent object gives false,
// the same as a hidden one.
inline bool Active(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return t && t->GetGameObject().ActiveInHierarchy();
}

}  // namespace collectiontest
