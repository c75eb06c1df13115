/*
 * Builds the cosmetics room's object trees in code and registers each builder with the engine
 * under a template path. BuildRoom puts together the whole screen and links the page managers to
 * their scroll views, parking places and page numbers. Pages, entries and page numbers are
 * templates of their own, so they can be instantiated by path as the grid needs them. Components
 * that look each other up on one object have to be added to the same object, which fixes where
 * several of them go.
 */
#include "meta/CosmeticRoomTemplates.h"

#include <memory>
#include <string>
#include <type_traits>

#include "frontend/MainMenuWidget.h"
#include "characters/CharacterBody.h"
#include "characters/LocalPlayerPet.h"
#include "core/data/DataCosmeticType.h"
#include "meta/CosmeticItemEntry.h"
#include "meta/CosmeticPageEntriesManager.h"
#include "meta/CosmeticPaginationController.h"
#include "meta/CosmeticPaginationEntry.h"
#include "meta/CosmeticRoomEmoteEntry.h"
#include "meta/CosmeticRoomEmotesController.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "meta/CosmeticRoomPetEntry.h"
#include "meta/CosmeticRoomPetsController.h"
#include "meta/CosmeticRoomTab.h"
#include "ui/layout/ShrinkTextToFit.h"
#include "meta/CosmeticRoomVariationPage.h"
#include "meta/CosmeticRoomWidget.h"
#include "meta/CosmeticVariationEntry.h"
#include "meta/CosmeticVariationPageManager.h"
#include "meta/HorizontalScrollSnap.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "world/MenuInteractableShowWidget.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Toggle.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace layout;
using namespace metaparts;

namespace {

const engine::Color kSlot{0.82f, 0.84f, 0.9f, 1};
const engine::Color kHighlight{1.0f, 0.8f, 0.2f, 1};
const engine::Color kTab{0.32f, 0.36f, 0.48f, 1};
const engine::Color kTabSelected{0.95f, 0.65f, 0.2f, 1};
// Room for five columns of 190 and three rows of 180 with gaps of 16: 5 * 190 + 4 * 16 = 1014 of
// 1040 across, and 3 * 180 + 2 * 16 = 572 of 600 down. A larger cell or gap needs a larger grid.
constexpr Vector2 kGridSize{1040, 600};
// Twelve swatches of 72 with eleven gaps of 16 fill the width exactly: 864 + 176 = 1040.
constexpr Vector2 kStripSize{1040, 96};
// The preview character's stage, far from every other stage.
constexpr engine::Vector3 kStagePosition{-1000, 0, 0};

// Makes a small texture of one colour. Adding 0.5 before the cast rounds to the nearest byte, so
// 0.5 becomes 127.5 + 0.5 = 128. Channels have to lie between 0 and 1, or the result does not fit
// a byte.
std::shared_ptr<render::Sprite> SolidSprite(engine::Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); };
    auto texture = std::make_shared<render::Texture>(4, 4, render::Pixel{byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    return render::Sprite::FromTexture(texture);
}

// A paged container: a masked viewport holding a content rect, and a parking place beside it.
HorizontalScrollSnap* ScrollSnap(Transform& parent, const char* name, Vector2 position, Vector2 size,
                                 ui::RectTransform** parking) {
    auto* view = Child(parent, name);
    Position(view, kCentre, position, size);
    Fill(view, {0, 0, 0, 0.06f});
    // Clips the pages that lie outside the view, since the content may be wider than the viewport.
    view->GetGameObject().AddComponent<ui::RectMask2D>();
    auto* content = Child(view->GetTransform(), "Content");
    // Stretched over the view's height and pinned to its left edge, with the pivot there too, so a
    // wider content extends to the right and its x of 0 shows the first page.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({size.x, 0});
    content->SetAnchoredPosition({0, 0});
    auto* snap = view->GetGameObject().AddComponent<HorizontalScrollSnap>();
    snap->content = content;
    // The parking place is a sibling of the view, not a child, and is inactive: whatever is moved
    // under it stops showing without a change to its own active flag.
    auto* park = Child(parent, (std::string(name) + "Removed").c_str());
    Position(park, kCentre, position, size);
    park->GetGameObject().SetActive(false);
    *parking = park;
    return snap;
}

void BuildTabs(Transform& panel) {
    struct Tab {
        CosmeticRoomType type;
        const char* label;
    };
    const Tab tabs[] = {
        {CosmeticRoomType::Hair, "Hair"},   {CosmeticRoomType::Hat, "Hat"},
        {CosmeticRoomType::Torso, "Torso"}, {CosmeticRoomType::Pants, "Pants"},
        {CosmeticRoomType::Shoes, "Shoes"}, {CosmeticRoomType::Backpack, "Backpack"},
        {CosmeticRoomType::Skin, "Skin"},   {CosmeticRoomType::Face, "Face"},
        {CosmeticRoomType::Eyes, "Eyes"},   {CosmeticRoomType::Eyebrows, "Brows"},
        {CosmeticRoomType::Mouth, "Mouth"}, {CosmeticRoomType::Lips, "Lips"},
        {CosmeticRoomType::Pets, "Pets"},   {CosmeticRoomType::Emotes, "Emotes"},
    };
    auto* row = Child(panel, "Tabs");
    Position(row, kCentre, {250, 370}, {1200, 70});
    // The first centre lies half a step in from the row's left edge, at -557, and the next at
    // -471. A step of 86 leaves 6 between tabs 80 wide.
    float x = -600 + 43;
    for (const Tab& t : tabs) {
        auto* rt = Child(row->GetTransform(), (std::string("Tab") + t.label).c_str());
        Position(rt, kCentre, {x, 0}, {80, 64});
        x += 86;
        ui::Image* image = Fill(rt, kWhite);
        // CosmeticRoomTab finds the button and the switch sprites on its own object at init, so
        // both are added before it.
        rt->GetGameObject().AddComponent<ui::Button>();
        Group(rt);
        auto* sprites = rt->GetGameObject().AddComponent<UIButtonSwitchSprites>();
        sprites->targetImage = image;
        sprites->baseSprite = SolidSprite(kTab);
        sprites->selectedSprite = SolidSprite(kTabSelected);
        rt->GetGameObject().AddComponent<CosmeticRoomTab>()->type = t.type;
        ui::Text* label = Label(rt->GetTransform(), "Label", {0, 0}, {80, 60}, 16, kWhite, t.label);
        // Keeps the label out of raycasts, so a click lands on the tab's image.
        label->raycastTarget = false;
        TranslateNamed(rt->GetTransform(), {"Label"});
        // The longer translations of a tab's name take a smaller font.
        label->GetGameObject().AddComponent<UI::ShrinkTextToFit>()->text = label;
    }
}

void BuildPreviewCharacter(Transform& panel, CosmeticRoomWidget& room) {
    auto* holder = Child(panel, "FakeCharacterParent");
    Position(holder, kCentre, {-620, -20}, {480, 760});
    Fill(holder, {0.2f, 0.22f, 0.3f, 1});
    auto* imageRect = Child(holder->GetTransform(), "PreviewImage");
    Stretch(imageRect);
    auto* image = imageRect->GetGameObject().AddComponent<ui::RawImage>();
    image->raycastTarget = false;
    GameObject* stage = GameObject::Create("Stage", &holder->GetTransform());
    // A world position, so the stage stays far off wherever its parent, the holder on the panel,
    // is placed.
    stage->GetTransform().SetPosition(kStagePosition);
    GameObject* cameraObject = GameObject::Create("Camera", &stage->GetTransform());
    cameraObject->GetTransform().SetLocalPosition({0, 1.0f, -10});
    auto* camera = cameraObject->AddComponent<render::Camera>();
    camera->orthographic = true;
    // Half the visible height: the camera at y 1 sees 2.6 units, from -0.3 to 2.3. Being
    // orthographic, it shows the character at the same size whatever its distance.
    camera->orthographicSize = 1.3f;
    camera->backgroundColor = {0.2f, 0.22f, 0.3f, 1};
    // The texture has nearly the shape of the holder, 512 / 810 against 480 / 760, both about
    // 0.632, so the stretched image does not distort the character. Change the two sizes together.
    auto texture = std::make_shared<render::RenderTexture>(512, 810, 16, "CosmeticRoomCharacter");
    camera->SetTargetTexture(texture);
    image->SetTexture(texture);
    GameObject* character = GameObject::Create("FakeCharacter", &stage->GetTransform());
    room.fakeCharacterBody = character->AddComponent<CharacterBody>();
    // The pets controller looks for this component on the body's own object, so the two have to
    // stay together.
    character->AddComponent<LocalPlayerPet>();
    room.fakeCharacterParent = &holder->GetGameObject();
}

void BuildInfoPanel(Transform& parent) {
    auto* holder = Child(parent, "ItemEntryInfoHolder");
    Position(holder, kCentre, {250, 0}, kGridSize);
    auto* panel = Child(holder->GetTransform(), "ItemEntryInfo");
    // Anchored to the middle of the holder's left edge, so the panel's x counts from there, while
    // the centre pivot makes it the x of the panel's middle. The holder has the grid's width and
    // x, so positions along the grid carry over to the panel.
    panel->SetAnchors({0, 0.5f}, {0, 0.5f});
    panel->SetPivot({0.5f, 0.5f});
    panel->SetSizeDelta({360, 480});
    Fill(panel, {0.12f, 0.13f, 0.2f, 0.96f});
    Animated<CosmeticRoomEntryInfo>(panel, UIComponent::AnimationType::PopInOut);
    Transform& t = panel->GetTransform();
    Label(t, "ItemName", {0, 200}, {340, 50}, 30, kWhite, "");
    auto* rarity = Child(t, "ItemRarity");
    Position(rarity, kCentre, {0, 160}, {300, 14});
    Fill(rarity, kWhite);
    auto* preview = Child(t, "ItemPreview");
    Position(preview, kCentre, {0, -40}, {320, 360});
    Label(t, "LockedLabel", {0, -215}, {340, 40}, 22, {1, 0.8f, 0.4f, 1}, "locked");
    // Translation goes by object name. The item's name is left out of the list because its text
    // belongs to the item shown.
    TranslateNamed(t, {"LockedLabel"});
}

void BuildRoom(GameObject& root) {
    auto* room = root.AddComponent<CosmeticRoomWidget>();
    Transform& panel = ScreenFrame(root, *room, "wardrobe", {1840, 1000});
    BuildPreviewCharacter(panel, *room);
    BuildTabs(panel);

    auto* grid = root.AddComponent<CosmeticPageEntriesManager>();
    // Used for both scroll views: the second ScrollSnap call overwrites it, so the grid has to
    // take its parking place before the strip is built.
    ui::RectTransform* parking = nullptr;
    HorizontalScrollSnap* gridSnap = ScrollSnap(panel, "ItemsScrollSnap", {250, 10}, kGridSize, &parking);
    grid->horizontalScrollSnap = gridSnap;
    grid->cosmeticsContainer = gridSnap->content;
    grid->pagesRemovedContainer = parking;

    auto* numbersView = Child(panel, "PaginationView");
    Position(numbersView, kCentre, {250, -320}, {600, 56});
    numbersView->GetGameObject().AddComponent<ui::RectMask2D>();
    auto* numbers = Child(numbersView->GetTransform(), "Pagination");
    numbers->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The row's left edge sits at the view's centre and is then moved left by half an entry, which
    // puts the first page number in the middle of the view.
    numbers->SetPivot({0, 0.5f});
    numbers->SetSizeDelta({0, 52});
    numbers->SetAnchoredPosition({-CosmeticPaginationEntry::kWidth * 0.5f, 0});
    auto* numbersRow = numbers->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    numbersRow->spacing = 8;
    numbersRow->childAlignment = ui::TextAnchor::MiddleLeft;
    // Gives the row the width its numbers need. With the pivot on the left edge, added numbers
    // extend it to the right and the first one stays in place.
    auto* fitter = numbers->GetGameObject().AddComponent<ui::ContentSizeFitter>();
    fitter->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    numbers->GetGameObject().AddComponent<ui::ToggleGroup>();
    auto* pagination = gridSnap->GetGameObject().AddComponent<CosmeticPaginationController>();
    pagination->paginationEntriesParent = numbers;
    grid->cosmeticPaginationController = pagination;

    auto* strip = root.AddComponent<CosmeticVariationPageManager>();
    HorizontalScrollSnap* stripSnap = ScrollSnap(panel, "VariationsScrollSnap", {250, -410}, kStripSize, &parking);
    strip->horizontalScrollSnap = stripSnap;
    strip->cosmeticsContainer = stripSnap->content;
    strip->pagesRemovedContainer = parking;

    BuildInfoPanel(panel);
    // The pets controller finds both page managers with GetComponent on its own object, so it
    // belongs on the root beside them.
    root.AddComponent<CosmeticRoomPetsController>();
    root.AddComponent<CosmeticRoomEmotesController>();

    // The button handlers hold a Ref instead of the raw pointer, so a click that comes after the
    // room is gone does nothing.
    engine::Ref<CosmeticRoomWidget> self(room);
    auto gender = [self] {
        if (CosmeticRoomWidget* r = self.Get()) r->OnGenderTypeUpdated();
    };
    // The male and female buttons lie on the same spot and run the same handler, which is not told
    // which one was pressed. The room keeps both objects so that it can switch between them.
    room->maleButton =
        &LabelButton(panel, "MaleButton", "male", {-740, -440}, {200, 64}, {0.25f, 0.45f, 0.8f, 1}, gender)
             ->GetGameObject();
    room->femaleButton =
        &LabelButton(panel, "FemaleButton", "female", {-740, -440}, {200, 64}, {0.8f, 0.35f, 0.6f, 1}, gender)
             ->GetGameObject();
    LabelButton(panel, "RandomOutfitButton", "random", {-500, -440}, {220, 64}, kConfirm, [self] {
        if (CosmeticRoomWidget* r = self.Get()) r->OnSetRandomOutfit();
    });
    LabelButton(panel, "CloseButton", "close", {820, 440}, {160, 64}, kCancel, [self] {
        if (CosmeticRoomWidget* r = self.Get()) LeaveMainMenuScreen(*r);
    });
    TranslateNamed(panel, {"Title", "MaleButton", "FemaleButton", "RandomOutfitButton", "CloseButton"});
}

// The page of the grid: five columns and three rows of entries from its top-left corner.
void BuildPage(GameObject& root, Vector2 size, Vector2 cell, int columns) {
    auto* rt = Rect(root);
    // Anchor and pivot both lie at the middle of the left edge, so a page's x in the content is
    // the place of its left side.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta(size);
    Group(rt);
    auto* layout = root.AddComponent<ui::GridLayoutGroup>();
    // The layout group sizes each child to this cell, whatever size the child's own builder gave
    // it.
    layout->cellSize = cell;
    layout->spacing = {16, 16};
    // Only the columns are fixed and the rows follow from the number of entries: 15 entries in 5
    // columns make 3 rows.
    layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = columns;
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
}

// The common parts of an entry: card, button, highlight frame, icon, two lock marks, rarity tag.
template <class E>
E* BuildEntry(GameObject& root, Vector2 size) {
    auto* rt = Rect(root);
    rt->SetSizeDelta(size);
    Fill(rt, kSlot);
    root.AddComponent<ui::Button>();
    Transform& t = root.GetTransform();
    // Children draw in the order they are added. The frame covers the whole entry and the card
    // then lies over it, 6 in from each side, so an active frame shows as a border 6 wide. Adding
    // the card first would let the frame hide it.
    auto* frame = Child(t, "Highlight");
    Stretch(frame);
    Fill(frame, kHighlight)->raycastTarget = false;
    frame->GetGameObject().SetActive(false);
    auto* inner = Child(t, "Card");
    Position(inner, kCentre, {0, 0}, {size.x - 12, size.y - 12});
    Fill(inner, kSlot)->raycastTarget = false;
    auto* icon = Child(t, "Icon");
    Position(icon, kCentre, {0, 8}, {size.x - 40, size.y - 50});
    ui::Image* iconImage = Fill(icon, kWhite);
    iconImage->raycastTarget = false;
    Label(icon->GetTransform(), "IconLabel", {0, 0}, {size.x - 44, size.y - 54}, 18, kInk, "")->raycastTarget = false;
    auto* rarity = Child(t, "RarityTag");
    // The tag's centre lies 14 above the bottom edge, which is y -76 in an entry 180 high.
    Position(rarity, kCentre, {0, -size.y / 2 + 14}, {size.x - 24, 10});
    Fill(rarity, kWhite)->raycastTarget = false;
    Group(rt);
    auto* entry = root.AddComponent<E>();
    entry->highlight = &frame->GetGameObject();
    // Lock is a square of 32 centred 22 in from the top right corner, at {73, 68} in an entry of
    // 190 by 180; Blocked is a translucent sheet the size of the card. Both start hidden and go
    // into lockObjects together.
    for (const char* name : {"Lock", "Blocked"}) {
        auto* lock = Child(t, name);
        const bool padlock = std::string(name) == "Lock";
        Position(lock, kCentre, padlock ? Vector2{size.x / 2 - 22, size.y / 2 - 22} : Vector2{0, 0},
                 padlock ? Vector2{32, 32} : Vector2{size.x - 12, size.y - 12});
        Fill(lock, padlock ? engine::Color{0.3f, 0.3f, 0.35f, 1} : engine::Color{0.2f, 0.2f, 0.2f, 0.55f})
            ->raycastTarget = false;
        lock->GetGameObject().SetActive(false);
        entry->lockObjects.emplace_back(&lock->GetGameObject());
    }
    // The variation entry takes its image as colorEntry in BuildVariationEntry instead. With if
    // constexpr the assignment is not compiled for that type, so it needs no entryImage member.
    if constexpr (!std::is_same_v<E, CosmeticVariationEntry>) entry->entryImage = iconImage;
    return entry;
}

void BuildVariationEntry(GameObject& root) {
    auto* entry = BuildEntry<CosmeticVariationEntry>(root, {72, 72});
    // The variation's colour fills the middle: a swatch, not a picture.
    if (ui::Image* swatch = FindImage(root.GetTransform(), "Icon")) {
        // The rename has to follow the lookup, which goes by the name BuildEntry gave the image.
        swatch->GetGameObject().SetName("Swatch");
        entry->colorEntry = swatch;
    }
}

void BuildPaginationEntry(GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({CosmeticPaginationEntry::kWidth, 48});
    ui::Image* back = Fill(rt, kTab);
    auto* toggle = root.AddComponent<ui::Toggle>();
    auto* mark = Child(root.GetTransform(), "Checkmark");
    Stretch(mark);
    Fill(mark, kTabSelected)->raycastTarget = false;
    // A toggle shows its graphic only while it is on, so the mark covers the plain background of
    // the selected number. The label is added after the mark and so draws over it.
    toggle->graphic = mark->GetGameObject().GetComponent<ui::Image>();
    (void)back;
    Label(root.GetTransform(), "PageNumberLabel", {0, 0}, {CosmeticPaginationEntry::kWidth, 44}, 24, kWhite, "")
        ->raycastTarget = false;
    auto* entry = root.AddComponent<CosmeticPaginationEntry>();
    entry->textSelectedColor = kInk;
    entry->textUnselectedColor = kWhite;
}

}  // namespace

void CosmeticRoomTemplates::Register(engine::Engine& e) {
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        // A path that is already registered keeps its builder, so a repeated Register replaces no
        // template.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(CosmeticRoomWidget::kTemplate, BuildRoom);
    add(CosmeticRoomPage::kTemplate, [](GameObject& r) {
        r.AddComponent<CosmeticRoomPage>();
        // The cell size here and the size given to the grid's entries below have to match: the
        // layout resizes only an entry's root, while its icon, tag and lock marks are placed from
        // the size passed to BuildEntry.
        BuildPage(r, kGridSize, {190, 180}, 5);
    });
    add(CosmeticRoomVariationPage::kTemplate, [](GameObject& r) {
        r.AddComponent<CosmeticRoomVariationPage>();
        BuildPage(r, kStripSize, {72, 72}, 12);
    });
    add(CosmeticRoomPage::COSMETIC_ROOM_ENTRY_PATH, [](GameObject& r) {
        BuildEntry<CosmeticItemEntry>(r, {190, 180});
    });
    add(CosmeticRoomPage::COSMETIC_ROOM_PET_ENTRY_PATH, [](GameObject& r) {
        BuildEntry<CosmeticRoomPetEntry>(r, {190, 180});
    });
    add(CosmeticRoomPage::COSMETIC_ROOM_EMOTE_ENTRY_PATH, [](GameObject& r) {
        BuildEntry<CosmeticRoomEmoteEntry>(r, {190, 180});
    });
    // Its swatches are built at 72 by 72, the cell size of the variation page above.
    add(CosmeticRoomVariationPage::COSMETIC_ROOM_VARIATION_ENTRY_PATH, BuildVariationEntry);
    add(CosmeticPaginationEntry::kTemplate, BuildPaginationEntry);
    // The wardrobes of the menu room and of the lobby open the room.
    MenuInteractableScreens::Of(e).cosmeticRoom = [] { return UIWidget::FindWidget<CosmeticRoomWidget>(); };
}
