/*
 * Drives the cosmetic room over small catalogues written by each test, covering grid order,
 * paging, choosing, the colour strip, hover thumbnails, opening and closing, and the worn ids. The
 * usual path is to fill the lock set, call Open with the items, press an entry or call the room
 * directly, let frames pass, and then read recorded events and widget state. Frames matter because
 * entries collect dirty flags and resolve them when stepped. The room reads its items and locks
 * through the shared DataService, so both must be in place before it is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GameRunnerEvents.h"
#include "meta/CosmeticItemEntry.h"
#include "meta/CosmeticPageEntriesManager.h"
#include "meta/CosmeticPaginationController.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "ui/CosmeticRoomOpenedEvent.h"
#include "meta/CosmeticRoomTemplates.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/CosmeticVariationPageManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "online/LocalPlayerOutfitUpdatedEvent.h"
#include "online/UserService.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/meta/MetaTestKit.h"
#include "tests/support/WindowInputKit.h"
#include "tests/support/UiTestKit.h"
#include "ui/PopupEvents.h"

using metatest::Recorder;

namespace {

using T = DataCosmeticType;
using R = DataRarity;
using G = DataCosmeticGender;

// Cosmetics whose ids are in the set are locked; pets, emotes and avatars are always owned. The
// service is given a pointer to this object, so a test can change the set while the room is open.
struct Locks : DataLockProvider {
    std::set<int32_t> cosmetics;
    bool IsDataCosmeticLocked(const DataCosmetic& c) const override { return cosmetics.count(c.id) != 0; }
    bool IsDataPetLocked(const DataPet&) const override { return false; }
    bool IsDataEmoteDanceLocked(const DataEmoteDance&) const override { return false; }
    bool IsDataAvatarLocked(const DataAvatar&) const override { return false; }
};

// A parentId of -1 makes the item the head of its own family; a variant names its head there.
// Without a colour the variation list stays empty. The default gender, Any, lets an item appear
// whichever body type the room shows.
std::shared_ptr<DataCosmetic> Cosmetic(int32_t id, T type, R rarity = R::Common, int32_t parentId = -1,
                                       const char* colour = nullptr, G gender = G::Any) {
    auto c = std::make_shared<DataCosmetic>();
    c->id = id;
    c->sku = "cos-" + std::to_string(id);
    c->name = "Item " + std::to_string(id);
    c->internalName = "Item" + std::to_string(id);
    c->type = type;
    c->rarity = rarity;
    c->parentId = parentId;
    c->gender = gender;
    if (colour) c->variation.push_back({colour, {}, {1, 1, 1}});
    return c;
}

// A room on an off-screen canvas over game data the test writes, with the locks it chooses.
class CosmeticRoomTest : public ::testing::Test {
protected:
    // The templates are registered here because Open instantiates the room from one of them. The
    // lock source is set after UserService has started, or the service's own locks would replace
    // the test's.
    void SetUp() override {
        testsupport::InstallUi(e, 1920, 1080);
        CharacterTemplates::Register(e);
        CosmeticRoomTemplates::Register(e);
        UserService::Instance();  // it installs its own locks when it starts
        DataService::Instance()->SetLockProviderSource([this] { return &locks; });
        canvas = testsupport::MakeCanvas(e);
    }
    // Loads the catalogue before the room exists, so that its first drawing already finds the
    // items. Locks that should affect the order of the grid have to be set before this call. Pets
    // get the ids 1 to petCount; with the default of 0 the catalogue has none.
    void Open(const std::vector<std::shared_ptr<DataCosmetic>>& cosmetics, int petCount = 0) {
        GameDataDocument doc;
        for (const auto& c : cosmetics) doc.cosmetics.push_back(c);
        for (int i = 1; i <= petCount; ++i) {
            auto pet = std::make_shared<DataPet>();
            pet->id = i;
            pet->sku = "pet-" + std::to_string(i);
            pet->internalName = "Pet" + std::to_string(i);
            doc.pets.push_back(pet);
        }
        DataService::Instance()->TakeIn(doc);
        e.Build(
            [&] { room = e.Instantiate<CosmeticRoomWidget>(CosmeticRoomWidget::kTemplate, &canvas->GetTransform()); });
        ASSERT_TRUE(room);
        Frames(2);
        room->Show(true);
        Frames(3);
    }
    void Frames(int n) { e.StepFrames(n, 1.0f / 60); }
    // Pages are made up with empty cells, which are in room->entries as well. Keeping the enabled
    // item entries leaves the cells that hold a cosmetic, in the order of the grid, so callers may
    // read their data without a null check.
    std::vector<CosmeticRoomEntry*> Filled() const {
        std::vector<CosmeticRoomEntry*> out;
        for (auto& ref : room->entries)
            if (auto* entry = dynamic_cast<CosmeticItemEntry*>(ref.Get()); entry && entry->entryEnabled)
                out.push_back(entry);
        return out;
    }
    std::vector<int32_t> GridIds() const {
        std::vector<int32_t> ids;
        for (auto* entry : Filled()) ids.push_back(entry->GetDataCosmetic()->id);
        return ids;
    }
    // Cells stand for families, so this finds heads and not their variants: with 601 a variant of
    // 600, asking for 601 gives null.
    CosmeticRoomEntry* EntryFor(int32_t id) const {
        for (auto* entry : Filled())
            if (entry->GetDataCosmetic()->id == id) return entry;
        return nullptr;
    }
    // Lists the pages now in the scroll container, in child order. Parked pages are elsewhere, so
    // comparing two results shows both which pages are in use and where they sit.
    std::vector<engine::GameObject*> GridPages() const {
        return room->cosmeticPageEntriesManager->horizontalScrollSnap->ChildObjects();
    }

    engine::Engine e;
    Locks locks;
    // Both pointers refer to objects living in e. The room stays null until Open has run.
    ui::Canvas* canvas = nullptr;
    CosmeticRoomWidget* room = nullptr;
};

TEST_F(CosmeticRoomTest, FamiliesWithAnOwnedMemberComeFirstThenByRarity) {
    // Family 540 is locked because its head and its variant 541 both are; one owned member would
    // move it to the front group. Within the owned and the locked group alike, rarity rises from
    // left to right.
    locks.cosmetics = {510, 540, 541};
    Open({Cosmetic(500, T::Hair, R::Rare), Cosmetic(510, T::Hair, R::Common), Cosmetic(520, T::Hair, R::Epic),
          Cosmetic(530, T::Hair, R::Common), Cosmetic(540, T::Hair, R::None), Cosmetic(541, T::Hair, R::None, 540),
          Cosmetic(550, T::Hair, R::Common, -1, nullptr, G::Female), Cosmetic(560, T::Hat, R::Common),
          Cosmetic(570, T::Hair, R::Legendary, -1, nullptr, G::Male)});
    // Owned: 530 (Common), 500 (Rare), 520 (Epic), 570 (Legendary); locked: 540 (None), 510
    // (Common). The female hair and the hat are not in the male hair tab.
    EXPECT_EQ(GridIds(), (std::vector<int32_t>{530, 500, 520, 570, 540, 510}));
    // The isLocked flag and the first lock object are checked on different entries, so both the
    // state and its drawing are covered for a locked and an owned family.
    EXPECT_TRUE(EntryFor(540)->isLocked) << "every member of its family is locked";
    EXPECT_FALSE(EntryFor(500)->isLocked);
    EXPECT_TRUE(EntryFor(510)->lockObjects[0]->ActiveSelf());
    EXPECT_FALSE(EntryFor(530)->lockObjects[0]->ActiveSelf());
}

TEST_F(CosmeticRoomTest, SixteenFamiliesMakeTwoPagesTheSecondWithOneItem) {
    std::vector<std::shared_ptr<DataCosmetic>> hair;
    // Each item keeps the default parentId of -1 and so counts as a family. A page has 15 cells,
    // which puts the sixteenth on a second page: 2 pages, 30 entries, of which the last 14 are
    // empty.
    for (int i = 0; i < 16; ++i) hair.push_back(Cosmetic(800 + i, T::Hair));
    Open(hair);
    // Pages fill a few entries a frame, as time allows: wait for both to be whole.
    for (int i = 0; i < 600 && room->entries.size() < 30u; ++i) Frames(1);
    Frames(2);
    const auto pages = GridPages();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(room->entries.size(), 30u);
    int filled = 0, empty = 0;
    for (auto& ref : room->entries) {
        auto* entry = dynamic_cast<CosmeticItemEntry*>(ref.Get());
        ASSERT_TRUE(entry);
        // The first page is full, so the counts below are taken from the second page alone,
        // recognised by the parent of the entry.
        if (entry->GetTransform().Parent() != &pages[1]->GetTransform()) continue;
        if (entry->entryEnabled)
            ++filled;
        else {
            ++empty;
            EXPECT_FALSE(entry->button->interactable) << "an empty slot cannot be pressed";
        }
    }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(empty, 14);
}

TEST_F(CosmeticRoomTest, ChoosingItemsEquipsOnlyWhatThePlayerOwns) {
    // Family 600 has its head and 602 locked but owns 601, so it can still be worn through that
    // variant. Family 610 has a single, locked member and can only open the panel.
    locks.cosmetics = {600, 602, 610};
    auto mohawk = Cosmetic(610, T::Hair, R::Epic);
    mohawk->internalName = "HairMohawk";  // a model the preview can build
    Open({Cosmetic(530, T::Hair, R::Common, -1, "#00FF00"), Cosmetic(600, T::Hair, R::Rare, -1, "#0000FF"),
          Cosmetic(601, T::Hair, R::Rare, 600, "#00FFFF"), Cosmetic(602, T::Hair, R::Rare, 600, "#FFFF00"), mohawk});
    Recorder<LocalPlayerCosmeticEquippedEvent> equipped;
    CosmeticRoomEntryInfo* info = room->GetEntryInfo();
    ASSERT_TRUE(info);

    struct Step {
        const char* name;
        int32_t press;
        std::vector<int32_t> announced;  // ids raised by this press
        int32_t worn;                    // the worn hair afterwards
        bool panelOpen;
        int32_t highlighted;  // the grid entry highlighted afterwards
    };
    // The rows run on one room, each starting from what the last one left. Pressing 600 announces
    // and wears 601 while the highlight sits on 600, the cell of the family. The two presses on
    // 610 then change the panel and nothing else: 601 stays worn and 600 stays lit.
    const Step steps[] = {
        {"an owned family head is worn", 530, {530}, 530, false, 530},
        {"the worn item again does nothing", 530, {}, 530, false, 530},
        {"a locked head with an owned variant wears the variant", 600, {601}, 601, false, 600},
        {"a locked family opens the panel and keeps the worn item", 610, {}, 601, true, 600},
        {"the same locked item again closes the panel", 610, {}, 601, false, 600},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        equipped.seen.clear();
        CosmeticRoomEntry* entry = EntryFor(s.press);
        ASSERT_TRUE(entry);
        entry->OnTriggerSelected();
        Frames(2);
        std::vector<int32_t> ids;
        for (const auto& ev : equipped.seen) ids.push_back(ev.id);
        EXPECT_EQ(ids, s.announced);
        EXPECT_EQ(room->GetPlayerEquipped(CosmeticRoomType::Hair), s.worn);
        EXPECT_EQ(info->IsVisible(), s.panelOpen);
        for (auto* other : Filled())
            EXPECT_EQ(other->isHighlighted, other->GetDataCosmetic()->id == s.highlighted)
                << other->GetDataCosmetic()->id;
        if (s.panelOpen) EXPECT_EQ(info->GetCurrentItemSku(), "cos-610");
    }
    // The last press was on 610, but as it was refused the selection still points at the cell of
    // family 600.
    EXPECT_EQ(CosmeticRoomWidget::LastCosmeticSelected(), EntryFor(600));

    // The highlighted entry's icon wears its white outline copy, of the outline material's own
    // thickness; the others wear none.
    auto* highlighted = dynamic_cast<CosmeticItemEntry*>(EntryFor(600));
    ASSERT_TRUE(highlighted && highlighted->outlineMaterialClone);
    ui::Image* icon = highlighted->entryImage.Get();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Material(), highlighted->outlineMaterialClone);
    const render::Material& outline = *highlighted->outlineMaterialClone;
    // The fallbacks passed here, black and -1, differ from the expected values, so a property
    // missing from the material fails the check instead of passing by default.
    EXPECT_EQ(outline.GetColor("_BorderColor", engine::Color::Black()), engine::Color::White());
    EXPECT_EQ(outline.GetFloat("_HighlightValue", -1), 0.0f);
    EXPECT_TRUE(outline.IsKeywordEnabled("_USEBREATHINGLIGHT_OFF"));
    EXPECT_FALSE(outline.IsKeywordEnabled("_USEBREATHINGLIGHT_ON"));
    EXPECT_GT(outline.GetFloat("_BorderThickness"), 0.0f);
    for (auto* other : Filled()) {
        auto* item = dynamic_cast<CosmeticItemEntry*>(other);
        // An icon left with the outline after losing the highlight would show up here, since 530
        // was highlighted earlier in the sequence.
        if (item && item != highlighted && item->entryImage) EXPECT_EQ(item->entryImage->Material(), nullptr);
    }
}

TEST_F(CosmeticRoomTest, AOneFrameClickOnAGridCellChoosesIt) {
    Open({Cosmetic(530, T::Hair, R::Common, -1, "#00FF00"), Cosmetic(540, T::Hair, R::Common, -1, "#0000FF")});
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    Recorder<LocalPlayerCosmeticEquippedEvent> equipped;
    // The second item is pressed after the first so that each click is a new choice; a click on
    // the item already worn would announce nothing.
    for (int32_t id : {540, 530}) {
        SCOPED_TRACE(id);
        CosmeticRoomEntry* entry = EntryFor(id);
        ASSERT_TRUE(entry);
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the cell:
        // with x at 100 and 300 the click goes to 200.
        auto c = entry->GetRectTransform()->GetWorldCorners();
        equipped.seen.clear();
        kit.Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        Frames(2);
        ASSERT_EQ(equipped.seen.size(), 1u) << "a press and release within one frame chooses the cell";
        EXPECT_EQ(equipped.seen[0].id, id);
    }
}

TEST_F(CosmeticRoomTest, AChosenHairTakesTheEyebrowsAlongOnlyInAnOwnedColour) {
    struct Case {
        const char* name;
        bool redBrowsLocked;
        std::vector<int32_t> announced;
    };
    const Case cases[] = {
        {"owned matching brows follow", false, {530, 10001}},
        {"locked matching brows stay as they are", true, {530}},
    };
    // 10001 is the red variant of the worn black brows 10000, and the hair 530 is red too, so the
    // hair's colour leads to that variant. The catalogue is opened once and both cases change the
    // locks afterwards.
    Open({Cosmetic(530, T::Hair, R::Common, -1, "#FF0000"), Cosmetic(10000, T::Eyebrows, R::Common, -1, "#000000"),
          Cosmetic(10001, T::Eyebrows, R::Common, 10000, "#FF0000")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        locks.cosmetics.clear();
        if (c.redBrowsLocked) locks.cosmetics.insert(10001);
        // Puts the worn items back before each case. Without this, 530 would already be worn in
        // the second case and choosing it again would announce nothing, whatever the locks.
        room->SetPlayerEquipped(CosmeticRoomType::Hair, 461);
        room->SetPlayerEquipped(CosmeticRoomType::Eyebrows, 10000);
        // Created after the reset, and anew for each case, so it holds what this one choice
        // raises: the hair first, then the brows if they follow.
        Recorder<LocalPlayerCosmeticEquippedEvent> equipped;
        room->OnCosmeticEntrySelected(DataService::Instance()->GetCosmeticById(530));
        std::vector<int32_t> ids;
        for (const auto& ev : equipped.seen) ids.push_back(ev.id);
        EXPECT_EQ(ids, c.announced);
        EXPECT_FALSE(room->GetEntryInfo()->IsVisible()) << "no panel for an item the player did not press";
    }
}

TEST_F(CosmeticRoomTest, TheStripShowsTheWornFamilysColoursOwnedFirst) {
    locks.cosmetics = {701};
    Open({Cosmetic(700, T::Hair, R::Common, -1, "#FF0000"), Cosmetic(701, T::Hair, R::Common, 700, "#00FF00"),
          Cosmetic(702, T::Hair, R::Common, 700, "#0000FF"), Cosmetic(710, T::Hair, R::Common, -1, "#FFFFFF")});
    // The menu avatar stores the choice and the user service announces the stored outfit.
    auto choose = [&](int32_t id) {
        room->OnCosmeticEntrySelected(DataService::Instance()->GetCosmeticById(id));
        EventManager::Instance()->Trigger(LocalPlayerOutfitUpdatedEvent{});
        Frames(3);
    };
    // A variant is chosen on purpose: the strip must show the whole family, head included, and not
    // just the chosen item. Within the owned members 700 comes before 702, and the locked 701
    // moves behind both although its id lies between theirs.
    choose(702);
    // Entries of a parked page remain in the list, so inactive ones are passed over to get what
    // the player sees.
    auto strip = [&] {
        std::vector<int32_t> ids;
        for (auto& ref : room->varaitionEntries)
            if (ref.Get() && ref->GetGameObject().ActiveSelf() && ref->GetDataCosmetic())
                ids.push_back(ref->GetDataCosmetic()->id);
        return ids;
    };
    EXPECT_EQ(strip(), (std::vector<int32_t>{700, 702, 701})) << "owned members first, then the locked one";
    EXPECT_EQ(room->cosmeticVariationPageManager->pagesInScroll.size(), 1u);
    metatest::Screenshot("cosmetics_room_variations");
    // A family of one member shows no strip; its page is parked.
    choose(710);
    EXPECT_TRUE(room->cosmeticVariationPageManager->pagesInScroll.empty());
    EXPECT_TRUE(strip().empty());
}

TEST_F(CosmeticRoomTest, PagesAreParkedAndReturnToTheirOldPlaces) {
    std::vector<std::shared_ptr<DataCosmetic>> items;
    // With 15 cells to a page, 40 families take three pages of 15, 15 and 10 items. The single hat
    // needs one page, so changing tabs forces two of the three to be parked.
    for (int i = 0; i < 40; ++i) items.push_back(Cosmetic(800 + i, T::Hair));
    items.push_back(Cosmetic(900, T::Hat));
    Open(items, 2);
    const auto hairPages = GridPages();
    ASSERT_EQ(hairPages.size(), 3u);
    auto* pagination = room->cosmeticPageEntriesManager->cosmeticPaginationController.Get();
    ASSERT_TRUE(pagination);
    // Returns the labels of the active page numbers and the label of the selected one. Unused
    // number entries are inactive and left out, which is how a shrinking page count shows.
    auto numbers = [&] {
        std::vector<std::string> texts;
        std::string selected;
        for (auto& ref : pagination->paginationEntries)
            if (ref.Get() && ref->GetGameObject().ActiveSelf()) {
                texts.push_back(ref->pageNumberText->GetText());
                if (ref->isSelected) selected = ref->pageNumberText->GetText();
            }
        return std::pair{texts, selected};
    };
    EXPECT_EQ(numbers().first, (std::vector<std::string>{"1", "2", "3"}));
    // Screens count from 0 and labels from 1, so screen 1 is the page labelled 2.
    room->cosmeticPageEntriesManager->horizontalScrollSnap->GoToScreen(1);
    room->cosmeticPageEntriesManager->UpdateLayout();
    EXPECT_EQ(numbers().second, "2");

    room->OnCosmeticTypeUpdated(CosmeticRoomType::Hat);
    Frames(2);
    ASSERT_EQ(GridPages().size(), 1u);
    // The hat tab reuses the first hair page in place of building a new one; the other two are
    // parked and must later return in their old order.
    EXPECT_EQ(GridPages()[0], hairPages[0]);
    EXPECT_EQ(numbers().first, (std::vector<std::string>{"1"}));
    room->OnCosmeticTypeUpdated(CosmeticRoomType::Hair);
    Frames(2);
    EXPECT_EQ(GridPages(), hairPages) << "the parked pages come back last parked first, each to its old place";

    room->OnCosmeticTypeUpdated(CosmeticRoomType::Pets);
    Frames(2);
    for (auto* page : GridPages())
        EXPECT_EQ(std::count(hairPages.begin(), hairPages.end(), page), 0) << "only pet pages in the container";
    room->OnCosmeticTypeUpdated(CosmeticRoomType::Hair);
    Frames(2);
    EXPECT_EQ(GridPages(), hairPages);
}

TEST_F(CosmeticRoomTest, EntryFlagsResolveInTheirFixedOrder) {
    Open({Cosmetic(530, T::Hair), Cosmetic(531, T::Hair)});
    CosmeticRoomEntry* entry = EntryFor(531);
    ASSERT_TRUE(entry);
    using F = CosmeticRoomEntryFlags;
    // Both flags are set before a single frame, once in each order. The same result both times
    // shows that the entry goes by its own fixed order and not by which flag was set first.
    for (auto order : {std::pair{F::Highlighted, F::UnHighlighted}, std::pair{F::UnHighlighted, F::Highlighted}}) {
        entry->MarkDirty(order.first);
        entry->MarkDirty(order.second);
        Frames(1);
        EXPECT_TRUE(entry->isHighlighted) << "highlighting wins";
        EXPECT_TRUE(entry->highlight->ActiveSelf());
    }
    entry->MarkDirty(F::Hovered);
    entry->MarkDirty(F::UnHovered);
    Frames(1);
    EXPECT_FALSE(entry->isHovered) << "leaving wins";
    // The lock state is set first and Data asks for it to be drawn. Disabled, resolved in the same
    // frame, adds its mark and hides the highlight won above, but leaves the button usable so that
    // a locked item can still be pressed.
    entry->SetIsLocked(true);
    entry->MarkDirty(F::Data);
    entry->MarkDirty(F::Disabled);
    Frames(1);
    EXPECT_TRUE(entry->lockObjects[0]->ActiveSelf()) << "the lock marks as drawn";
    EXPECT_TRUE(entry->lockObjects[1]->ActiveSelf()) << "plus the blocked mark";
    EXPECT_FALSE(entry->highlight->ActiveSelf());
    EXPECT_TRUE(entry->button->interactable);
}

TEST_F(CosmeticRoomTest, ThePointerRestingOnAnOwnedItemShowsItsThumbnail) {
    locks.cosmetics = {520};
    // The internal name None marks the empty item, which gets no thumbnail even though it is
    // owned.
    auto none = Cosmetic(530, T::Hair);
    none->internalName = "None";
    auto mohawk = Cosmetic(500, T::Hair);
    mohawk->internalName = "HairMohawk";
    auto lips = Cosmetic(900, T::Lips);
    Open({mohawk, Cosmetic(510, T::Hair), Cosmetic(520, T::Hair), none, lips});
    // Makes 510 the worn hair, which the second case relies on.
    room->OnCosmeticEntrySelected(DataService::Instance()->GetCosmeticById(510));
    Frames(2);
    struct Case {
        const char* name;
        CosmeticRoomType tab;
        int32_t id;
        bool thumbnail;
    };
    // One case should give a thumbnail and each of the others has one reason not to. The lips item
    // is owned and not worn, so it is its type that rules it out.
    const Case cases[] = {
        {"an owned item", CosmeticRoomType::Hair, 500, true},  {"the worn item", CosmeticRoomType::Hair, 510, false},
        {"a locked item", CosmeticRoomType::Hair, 520, false}, {"the empty item", CosmeticRoomType::Hair, 530, false},
        {"lips", CosmeticRoomType::Lips, 900, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->OnCosmeticTypeUpdated(c.tab);
        Frames(2);
        auto* entry = dynamic_cast<CosmeticItemEntry*>(EntryFor(c.id));
        ASSERT_TRUE(entry);
        // Stand-in art: give the icon a sprite so that the entry may take a thumbnail.
        entry->entryImage->sprite = render::Sprite::FromTexture(std::make_shared<render::Texture>(4, 4));
        entry->MarkDirty(CosmeticRoomEntryFlags::Hovered);
        // 17 steps of 0.05 s make 0.85 s, a little more than the 0.75 s that delay and fade take
        // together.
        e.StepFrames(17, 0.05f);  // the 0.3 s delay and the 0.45 s fade
        EXPECT_EQ(entry->mPreview.Get() != nullptr, c.thumbnail);
        EXPECT_NEAR(entry->entryImage->color.a, c.thumbnail ? 0.0f : 1.0f, 0.05f)
            << "the flat icon fades out only under a thumbnail";
        if (c.thumbnail) metatest::Screenshot("cosmetics_room_thumbnail");
        entry->MarkDirty(CosmeticRoomEntryFlags::UnHovered);
        // Half a second covers the fade back. The entry is left as it was found, so that the next
        // case starts with no thumbnail showing.
        e.StepFrames(10, 0.05f);
        EXPECT_FALSE(entry->mPreview.Get()) << "leaving gives the thumbnail back";
        EXPECT_NEAR(entry->entryImage->color.a, 1.0f, 0.05f);
    }
}

TEST_F(CosmeticRoomTest, OpensAndClosesWithTheMatchAndTheKeys) {
    Open({Cosmetic(530, T::Hair)});
    Recorder<CosmeticRoomOpenedEvent> opened;
    Recorder<CosmeticRoomClosedEvent> closed;
    // The input service keeps its own flag for the open room, which must change together with the
    // room's visibility and the preview character.
    InputService* input = InputService::Instance();
    EXPECT_TRUE(room->IsVisible());
    EXPECT_TRUE(input->isCosmeticRoomOpen);
    EXPECT_TRUE(room->fakeCharacterParent->ActiveSelf());

    struct Case {
        const char* name;
        std::function<void()> close;
    };
    GameStateUpdatedEvent inGame;
    inGame.current = GameState::InGame;
    // Three events that come from different places and must have the same effect: the room hides,
    // the input flag drops, the preview goes off and one closed event is raised.
    const Case cases[] = {
        {"back key", [] { EventManager::Instance()->Trigger(InputBackEvent{}); }},
        {"hide all popups", [] { EventManager::Instance()->Trigger(GameHideAllPopupsEvent{}); }},
        {"a match state other than the lobby", [&] { EventManager::Instance()->Trigger(inGame); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.seen.clear();
        closed.seen.clear();
        // Reopens the room that the previous case closed. In the first case it is still open from
        // the fixture, and showing it again must also raise one opened event.
        room->Show(true);
        Frames(1);
        EXPECT_EQ(opened.seen.size(), 1u);
        c.close();
        Frames(1);
        EXPECT_FALSE(room->IsVisible());
        EXPECT_FALSE(input->isCosmeticRoomOpen);
        EXPECT_FALSE(room->fakeCharacterParent->ActiveSelf());
        EXPECT_EQ(closed.seen.size(), 1u);
        // The closed count is still 1 from the case itself, so a second event raised by this key
        // would make it 2.
        EventManager::Instance()->Trigger(InputBackEvent{});
        EXPECT_EQ(closed.seen.size(), 1u) << "a hidden room ignores the back key";
    }

    opened.seen.clear();
    metatest::Match match(e);
    // The room is hidden at this point and the state now says that a match is being played. The
    // request to show must be refused outright, without even a brief opened event.
    match.runner->OnStateUpdated(1, 2, 0, 0, 0);
    room->Show(true);
    Frames(1);
    EXPECT_FALSE(room->IsVisible()) << "no wardrobe while a match is in play";
    EXPECT_TRUE(opened.seen.empty());
}

TEST_F(CosmeticRoomTest, WornIdsAreKeptOnlyForTheOutfitSlots) {
    Open({Cosmetic(530, T::Hair)});
    EXPECT_EQ(room->GetPlayerEquipped(CosmeticRoomType::Pets), -1);
    EXPECT_EQ(room->GetPlayerEquipped(CosmeticRoomType::Head), -1);
    // Writing to a type that has no outfit slot is ignored: the value 77 is dropped and reading
    // still gives -1, the answer for a type without a worn id.
    room->SetPlayerEquipped(CosmeticRoomType::Head, 77);
    EXPECT_EQ(room->GetPlayerEquipped(CosmeticRoomType::Head), -1);
    // The defaults, in dressing order.
    const std::vector<std::pair<CosmeticRoomType, int32_t>> defaults = {
        {CosmeticRoomType::Skin, 53},        {CosmeticRoomType::Hair, 461},   {CosmeticRoomType::Hat, 1000},
        {CosmeticRoomType::Torso, 2000},     {CosmeticRoomType::Pants, 4000}, {CosmeticRoomType::Shoes, 5000},
        {CosmeticRoomType::Backpack, 6000},  {CosmeticRoomType::Face, 7000},  {CosmeticRoomType::Mouth, 8000},
        {CosmeticRoomType::Eyebrows, 10000}, {CosmeticRoomType::Lips, 9500},  {CosmeticRoomType::Eyes, 9000},
    };
    // The slot types are compared as ordered lists, so a missing slot, an extra one or two in
    // exchanged places would each fail.
    std::vector<CosmeticRoomType> keys, expectedKeys;
    for (const auto& [k, id] : room->playerEquipped) keys.push_back(k);
    for (const auto& [k, id] : defaults) expectedKeys.push_back(k);
    EXPECT_EQ(keys, expectedKeys);
}

}  // namespace
