/*
 * Builds widget trees in code and registers the builders under template paths, which a popup
 * registry then maps from popup types. Register and AddTo both walk the list from Entries, so a
 * popup added there gets its template and its registry entry together. The HUD leaderboard row has
 * no popup type, so Register handles it separately and AddTo leaves it out.
 */
#include "fishing/FishingPopupTemplates.h"

#include <vector>

#include "fishing/FishCaughtPopup.h"
#include "fishing/HUDFishingLeaderboard.h"
#include "fishing/HUDLeaderboardEntry.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "platform/engine/GameObject.h"

using engine::GameObject;
using engine::Transform;
using namespace layout;
using namespace metaparts;

namespace {

// Paired by index with kRarityGlow: entry i names the glow that takes colour i. The build loop
// runs to this array's size, so a new rarity needs a colour at the same position, or the colour
// array is read past its end.
const char* const kRarities[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
const engine::Color kRarityGlow[] = {{0.8f, 0.8f, 0.8f, 0.5f},
                                     {0.3f, 0.8f, 0.3f, 0.5f},
                                     {0.3f, 0.5f, 1, 0.5f},
                                     {0.7f, 0.3f, 0.9f, 0.5f},
                                     {1, 0.7f, 0.1f, 0.5f}};
const engine::Color kRarityBand{0.16f, 0.17f, 0.24f, 1};

void BuildFishCaught(GameObject& root) {
    auto* popup = root.AddComponent<FishCaughtPopup>();
    Transform& panel = Frame(root, *popup, "", {560, 560});
    // One glow per rarity behind the fish; the popup switches on the one of the shown fish.
    auto* glows = Child(panel, "RarityEffects");
    // The glow area, the rarity backing and the fish share the centre {0, 90} and shrink in that
    // order. At 300x220 against 240x170, the glow shows 30 units at each side of the backing and
    // 25 above and below.
    Position(glows, kCentre, {0, 90}, {300, 220});
    for (size_t i = 0; i < std::size(kRarities); ++i) {
        auto* glow = Child(glows->GetTransform(), kRarities[i]);
        Stretch(glow);
        Fill(glow, kRarityGlow[i])->raycastTarget = false;
        // Each glow starts inactive, so a fresh popup shows none until one is chosen.
        glow->GetGameObject().SetActive(false);
    }
    // The popup gets the container of all the glows as one group, not each glow on its own.
    popup->vfxGroups.emplace_back(&glows->GetGameObject());
    auto* rarityBack = Child(panel, "RarityFishImage");
    Position(rarityBack, kCentre, {0, 90}, {240, 170});
    Fill(rarityBack, kWhite)->raycastTarget = false;
    auto* fish = Child(panel, "FishImage");
    Position(fish, kCentre, {0, 90}, {200, 120});
    Fill(fish, {0.25f, 0.5f, 0.7f, 1})->raycastTarget = false;
    Label(panel, "NameText", {0, -40}, {500, 50}, 38, kInk, "");
    // The rarity word takes the rarity's colour, light ones too: it sits on a dark band.
    auto* rarityBand = Child(panel, "RarityBand");
    Position(rarityBand, kCentre, {0, -85}, {260, 42});
    Fill(rarityBand, kRarityBand)->raycastTarget = false;
    Label(panel, "RarityText", {0, -85}, {500, 34}, 28, kInk, "");
    Label(panel, "WeightText", {0, -130}, {500, 36}, 30, kInk, "");
    auto* isNew = Child(panel, "IsNew");
    Position(isNew, kCentre, {-190, 230}, {130, 44});
    Fill(isNew, {0.9f, 0.25f, 0.3f, 1});
    Label(isNew->GetTransform(), "IsNewLabel", {0, 0}, {130, 44}, 26, kWhite, "NEW!");
    auto* record = Child(panel, "NewRecord");
    Position(record, kCentre, {170, 230}, {170, 44});
    Fill(record, {0.95f, 0.7f, 0.15f, 1});
    Label(record->GetTransform(), "NewRecordLabel", {0, 0}, {170, 44}, 24, kInk, "RECORD!");
    auto* ribbon = Child(panel, "Ribbon");
    Position(ribbon, kCentre, {0, 180}, {300, 36});
    Fill(ribbon, {0.75f, 0.15f, 0.2f, 1});
    Label(ribbon->GetTransform(), "RibbonLabel", {0, 0}, {300, 36}, 22, kWhite, "MAX WEIGHT");
    // The button's callback holds a Ref instead of the raw pointer, so a click that comes after
    // the popup is gone finds null and does nothing.
    engine::Ref<FishCaughtPopup> self(popup);
    LabelButton(panel, "CloseButton", "OK", {0, -220}, {220, 64}, kConfirm, [self] {
        if (auto* p = self.Get()) p->Hide(false);
    });
}

// "PlayerRankLabel", "PlayerNameLabel", "ValueLabel".
void BuildHudLeaderboardEntry(GameObject& root) {
    // The columns fit the 260 wide row, measured from its centre: rank spans -125 to -85, name -85
    // to 75 and value 85 to 125. Widening one means moving its neighbours.
    auto* rt = Rect(root);
    rt->SetSizeDelta({260, 32});
    Fill(rt, {0, 0, 0, 0.35f})->raycastTarget = false;
    Label(root.GetTransform(), "PlayerRankLabel", {-105, 0}, {40, 30}, 20, kWhite, "");
    Label(root.GetTransform(), "PlayerNameLabel", {-5, 0}, {160, 30}, 20, kWhite, "");
    Label(root.GetTransform(), "ValueLabel", {105, 0}, {40, 30}, 20, kWhite, "");
    Animated<HUDLeaderboardEntry>(rt, UIComponent::AnimationType::None);
}

struct Entry {
    PopupType type;
    const char* path;
    engine::Engine::TemplateBuilder build;
};

// Returned by value, so each caller gets a fresh list. Register relies on this when it moves the
// builders out of the entries.
std::vector<Entry> Entries() {
    return {{PopupType::FishCaught, FishingPopupTemplates::kFishCaughtPopup, BuildFishCaught}};
}

}  // namespace

void FishingPopupTemplates::Register(engine::Engine& e) {
    for (auto& entry : Entries())
        if (!e.HasTemplate(entry.path)) e.RegisterTemplate(entry.path, std::move(entry.build));
    if (!e.HasTemplate(HUDFishingLeaderboard::kEntryTemplate))
        e.RegisterTemplate(HUDFishingLeaderboard::kEntryTemplate, BuildHudLeaderboardEntry);
}

void FishingPopupTemplates::AddTo(PopupDataAsset& registry) {
    for (const auto& entry : Entries())
        if (!registry.popupsData.count(entry.type)) registry.popupsData[entry.type] = entry.path;
}
