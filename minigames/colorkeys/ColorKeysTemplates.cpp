/*
 * Builds object trees for colour-key widgets and registers the family's builders under their
 * prefab paths. BuildKeyRows is the shared core: it makes a slot row and a key row, attaches the
 * piece components and fills their references, with factories that let a caller put its own key
 * and slot types on the same graphics. The overload for ColorKeysTaskWidget stores just the two
 * row parents, because the widget finds the pieces below them itself. Dealt ids and colours come
 * later, from the widget's pairs.
 */
#include "minigames/colorkeys/ColorKeysTemplates.h"

#include "platform/ui/LayoutGroup.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"

namespace ColorKeysTemplates {

engine::Ref<engine::GameObject> Obj(ui::Graphic& g) { return engine::Ref<engine::GameObject>(&g.GetGameObject()); }

namespace {

using namespace layout;
using namespace taskpanel;
using engine::Color;
using engine::Vector2;

// Distance between the centres of neighbouring items, shared by the hand-placed positions and the
// layout groups so that both agree.
constexpr float kSpacing = 200;

engine::Ref<ui::RectTransform> RectOf(engine::GameObject& g) {
    return engine::Ref<ui::RectTransform>(g.GetComponent<ui::RectTransform>());
}

void BuildColorKeys(engine::GameObject& root) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_color_keys", 36);
    auto* w = root.AddComponent<ColorKeysTaskWidget>();
    // The panel is both parent and drag area, so keys can be dragged across the whole panel. The
    // count of 4 matches the four pairs of DefaultPairs.
    BuildKeyRows(*w, panel, panel, {0, 120}, {0, -180}, 4);
    w->keyColorsIds = DefaultPairs();
}

}  // namespace

std::shared_ptr<render::Sprite> Swatch(Color c) {
    // The cast drops the fraction, so 0.5 becomes 127. Channels must lie in 0..1, because a float
    // outside the range of uint8_t has no defined conversion. The alpha of c is ignored and the
    // swatch is opaque.
    auto to8 = [](float v) { return static_cast<uint8_t>(v * 255); };
    return render::Sprite::FromTexture(
        std::make_shared<render::Texture>(4, 4, render::Pixel{to8(c.r), to8(c.g), to8(c.b), 255}));
}

std::vector<KeysIdColorPair> DefaultPairs() {
    return {{0, {0.9f, 0.25f, 0.2f, 1}},
            {1, {0.95f, 0.8f, 0.2f, 1}},
            {2, {0.25f, 0.5f, 0.95f, 1}},
            {3, {0.3f, 0.8f, 0.35f, 1}}};
}

// Items of the given width, one every kSpacing, centred.
static void AddRowLayout(ui::RectTransform& row, float itemWidth) {
    auto* layout = row.GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    // The group moves the items but neither resizes them nor spreads them over spare width, so the
    // fixed sizes and the spacing below decide the row.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // The gap between edges, not centres: keys 120 wide get 80, slots 150 wide get 50, and both
    // rows repeat every 200 units.
    layout->spacing = kSpacing - itemWidth;
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
}

KeyRows BuildKeyRows(ui::RectTransform& parent, ui::RectTransform& dragArea, Vector2 slotsAt, Vector2 keysAt, int count,
                     MakeKey makeKey, MakeSlot makeSlot, bool slotsLaidOut) {
    KeyRows rows;
    const float width = kSpacing * static_cast<float>(count);
    auto& slots = Centred(parent, "KeySlots", slotsAt, {width, 200});
    auto& keysRow = Centred(parent, "Keys", keysAt, {width, 200});
    AddRowLayout(keysRow, 120);
    if (slotsLaidOut) AddRowLayout(slots, 150);
    // One material serves as the reference for the whole row; each key copies it in Initialize
    // before changing its settings.
    auto outline = std::make_shared<render::Material>();
    outline->SetName(UIOutline::kMaterial);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Centres the row on 0: with count 4 the items stand at -300, -100, 100 and 300. A slot
        // row without a layout keeps these positions, while the key row's layout arrives at the
        // same spacing.
        const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * kSpacing;
        auto& slotImage = FilledRect(slots, "Slot" + n, {x, 0}, {150, 150}, {0.1f, 0.11f, 0.14f, 1});
        // Slots take no pointer hits; a key finds its slot by distance, not by what lies under the
        // pointer.
        slotImage.raycastTarget = false;
        auto& slotRect = *slotImage.GetGameObject().GetComponent<ui::RectTransform>();
        auto& groove = FilledRect(slotRect, "Groove", {0, 0}, {30, 100}, Color::White());
        groove.raycastTarget = false;
        auto& red = FilledRect(slotRect, "RedLight", {0, 95}, {30, 30}, {0.9f, 0.1f, 0.1f, 1});
        auto& green = FilledRect(slotRect, "GreenLight", {0, 95}, {30, 30}, {0.1f, 0.95f, 0.3f, 1});
        red.raycastTarget = green.raycastTarget = false;
        // A factory must attach its component to the given object and return it non-null, as the
        // fields are filled straight away. The same holds for makeKey.
        HUDColorKeysSlot* slot =
            makeSlot ? makeSlot(slotImage.GetGameObject()) : slotImage.GetGameObject().AddComponent<HUDColorKeysSlot>();
        slot->background = Obj(groove);
        slot->redLight = Obj(red);
        slot->greenLight = Obj(green);
        // The groove alone takes the dealt colour; the dark slot body and the two lights keep
        // theirs.
        slot->colors = {engine::Ref<ui::Image>(&groove)};
        rows.slotPieces.push_back(slot);

        auto& keyImage = FilledRect(keysRow, "Key" + n, {x, 0}, {120, 160}, {0.55f, 0.55f, 0.6f, 1});
        auto& keyRect = *keyImage.GetGameObject().GetComponent<ui::RectTransform>();
        auto& side = FilledRect(keyRect, "SideKey", {0, -10}, {40, 130}, Color::White());
        auto& front = FilledRect(keyRect, "FrontKey", {0, 0}, {110, 110}, {0.2f, 0.2f, 0.25f, 1});
        // Has to be the first child of FrontKey: the key turns child 0 when it is seated and sets
        // it upright again on the next deal.
        auto& turn = FilledRect(*front.GetGameObject().GetComponent<ui::RectTransform>(), "Turn", {0, 0}, {26, 90},
                                Color::White());
        // The parts let the pointer through, so that a press anywhere on the key lands on the key
        // image, whose object holds the drag handlers.
        side.raycastTarget = front.raycastTarget = turn.raycastTarget = false;
        HUDColorKeysKey* key =
            makeKey ? makeKey(keyImage.GetGameObject()) : keyImage.GetGameObject().AddComponent<HUDColorKeysKey>();
        key->highLight = engine::Ref<ui::Image>(&keyImage);
        key->highLightMaterialReference = outline;
        key->sideKey = Obj(side);
        key->frontKey = Obj(front);
        // Pointer positions are converted to and from this rectangle while a key is dragged.
        key->edgesContainer = RectOf(dragArea.GetGameObject());
        // Both visible looks carry the dealt colour: the side view while loose and the turning
        // part once in the slot.
        key->colors = {engine::Ref<ui::Image>(&side), engine::Ref<ui::Image>(&turn)};
        rows.keyPieces.push_back(key);
    }
    rows.slots = &slots;
    rows.keys = &keysRow;
    return rows;
}

void PopInContent(UIWidget& w, ui::RectTransform& panel) {
    auto* content = panel.GetGameObject().AddComponent<UIComponent>();
    content->shouldAnimate = true;
    content->animationType = UIComponent::AnimationType::PopInOut;
    w.content = engine::Ref<UIComponent>(content);
}

void BuildKeyRows(ColorKeysTaskWidget& w, ui::RectTransform& parent, ui::RectTransform& dragArea, Vector2 slotsAt,
                  Vector2 keysAt, int count) {
    KeyRows rows = BuildKeyRows(parent, dragArea, slotsAt, keysAt, count);
    // The pieces in rows are not handed over; OnSetup searches below these two parents for them.
    w.keySlotsParent = RectOf(rows.slots->GetGameObject());
    w.keysParent = RectOf(rows.keys->GetGameObject());
}

// A path that already has a template is skipped, so calling this again changes nothing and a
// template registered earlier keeps its place.
void Register(engine::Engine& e) {
    const char* path = "Prefabs/Tasks/ColorKeysTaskWidget";
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, BuildColorKeys);
    const char* cauldron = "Prefabs/Tasks/CauldronTaskWidget";
    if (!e.HasTemplate(cauldron)) e.RegisterTemplate(cauldron, BuildCauldron);
    const char* reactor = "Prefabs/Tasks/ReactorSequenceTaskWidget";
    if (!e.HasTemplate(reactor)) e.RegisterTemplate(reactor, BuildReactorSequence);
    const char* wires = "Prefabs/Tasks/ReconnectWiresTaskWidget";
    if (!e.HasTemplate(wires)) e.RegisterTemplate(wires, BuildReconnectWires);
    const char* chest = "Prefabs/Tasks/ChestKeysWidget";
    if (!e.HasTemplate(chest)) e.RegisterTemplate(chest, BuildChestKeys);
}

}  // namespace ColorKeysTemplates
