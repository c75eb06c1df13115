#pragma once
#include <functional>
#include <string>
#include <vector>

#include "minigames/colorkeys/ColorKeysTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "ui/UIWidget.h"

namespace ColorKeysTemplates {

// The colour-key family's templates "Prefabs/Tasks/...".
void Register(engine::Engine& e);

// A flat sprite of one colour (the pictures of this build's pieces).
std::shared_ptr<render::Sprite> Swatch(engine::Color c);

// The object of a built graphic, as the widgets keep it.
engine::Ref<engine::GameObject> Obj(ui::Graphic& g);

// The four colours of the packaged keys, ids 0..3.
std::vector<KeysIdColorPair> DefaultPairs();

// Makes the panel the widget's content, popping in when shown (the widget's shown hook runs
// after the pop).
void PopInContent(UIWidget& w, ui::RectTransform& panel);

// The rows built by BuildKeyRows.
struct KeyRows {
    ui::RectTransform* slots = nullptr;
    ui::RectTransform* keys = nullptr;
    std::vector<HUDColorKeysSlot*> slotPieces;
    std::vector<HUDColorKeysKey*> keyPieces;
};
// The pieces a row item gets (the plain key and slot unless given).
using MakeKey = std::function<HUDColorKeysKey*(engine::GameObject&)>;
using MakeSlot = std::function<HUDColorKeysSlot*(engine::GameObject&)>;

// A slot row ("KeySlots", slots "Slot0".. with "Groove", "RedLight", "GreenLight") and a key row
// ("Keys", laid out horizontally, keys "Key0".. with "SideKey" and "FrontKey"/"Turn") under
// parent; keys drag in dragArea's coordinates. slotsLaidOut gives the slot row a layout too.
KeyRows BuildKeyRows(ui::RectTransform& parent, ui::RectTransform& dragArea, engine::Vector2 slotsAt,
                     engine::Vector2 keysAt, int count, MakeKey makeKey = {}, MakeSlot makeSlot = {},
                     bool slotsLaidOut = false);
// The same rows wired into a colour-key widget.
void BuildKeyRows(ColorKeysTaskWidget& w, ui::RectTransform& parent, ui::RectTransform& dragArea,
                  engine::Vector2 slotsAt, engine::Vector2 keysAt, int count);

// "Prefabs/Tasks/CauldronTaskWidget": three cauldrons ("Cauldron0".., with "CauldronNormal",
// "CauldronAnomalous", "Splash", "DropPosition", icons "Icon0".. with "Cross"), the ingredient
// row ("Ingredients", "Ingredient0".. with "SideKey"/"Item"), "StatusText" and "TimerText".
void BuildCauldron(engine::GameObject& root);
// "Prefabs/Tasks/ReactorSequenceTaskWidget": the key rows on a tray ("KeysTray"), the reactor's
// glow ("Glow0".."Glow2") and two cables ("Cable0", "Cable1") beside their sockets.
void BuildReactorSequence(engine::GameObject& root);
// "Prefabs/Tasks/ReconnectWiresTaskWidget": plugs ("Key0".. with heads "Head0"..) and sockets
// ("Slot0".. with shapes "Shape0".. and "Sparks"), both rows laid out.
void BuildReconnectWires(engine::GameObject& root);
// "Prefabs/Tasks/ChestKeysWidget": chest looks per state, locks ("Slot0".. with "Lock" and
// "KeyLock"), keys, the "Garlic" and the "Vampire" with its "VampireSlot".
void BuildChestKeys(engine::GameObject& root);

}  // namespace ColorKeysTemplates
