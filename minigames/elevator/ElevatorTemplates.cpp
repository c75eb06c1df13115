/*
 * Builds the object tree for both elevator mini-games with one shared routine and registers a
 * builder for each. A flag, paired with the widget type at registration, picks the title, the
 * toy's parent and place, the door's start and goal, and the direction of the needle's swing. The
 * parts are made first, then the widget is added to the root and given references to them. No game
 * logic runs here; the widgets work on what was wired up.
 */
#include "minigames/elevator/ElevatorTemplates.h"

#include "minigames/elevator/ElevatorRetreiveTaskWidget.h"
#include "minigames/elevator/ElevatorSendTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace ElevatorTemplates {

namespace {
// Drop zone, cabin interior and door frame all use this position and size, so they coincide;
// moving the cabin here moves all three together, and the shaft with them.
constexpr engine::Vector2 kCabinAt{-200, 0};
constexpr engine::Vector2 kCabinSize{240, 150};

// The room with the dumb-waiter (cabin, lid, call button, floor dial) and one toy, in the cabin
// for the retrieve game and on the floor for the send game.
template <class W>
void Build(engine::GameObject& root, bool retrieve) {
    using namespace layout;
    using namespace taskpanel;
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60},
              retrieve ? "minigame_title_elevator_retrieve" : "minigame_title_elevator_send", 36);
    auto& room = Centred(panel, "ElevatorRect", {0, -20}, {1000, 600});
    // The shaft is centred 70 above the cabin and reaches from y -120 to 260, which leaves room
    // for the raised door, whose top edge is at 140 + 75 = 215.
    FilledRect(room, "Shaft", kCabinAt + engine::Vector2{0, 70}, {300, 380}, {0.32f, 0.22f, 0.16f, 1});
    auto& zone = Centred(room, "DropZone", kCabinAt, kCabinSize);
    auto& inside = FilledRect(room, "Inside", kCabinAt, kCabinSize, {0.08f, 0.06f, 0.05f, 1});
    auto& frame = Centred(room, "DoorFrame", kCabinAt, kCabinSize);
    // The lid is 250 wide against the cabin's 240, so it overlaps by 5 on each side when closed.
    // It is placed at 140, the same value as openYPos below; both are measured from the centre of
    // the frame.
    auto& doorImage = FilledRect(frame, "ElevatorDoor", {0, 140}, {250, 150}, {0.55f, 0.4f, 0.25f, 1});
    FilledRect(doorImage.GetGameObject().GetTransform(), "Handle", {0, -55}, {80, 16}, {0.85f, 0.75f, 0.4f, 1});
    auto* door = doorImage.GetGameObject().AddComponent<HUDElevatorDoor>();
    door->closedYPos = 0;
    door->openYPos = 140;
    // The door starts in the state opposite to its target: the retrieve game starts shut and must
    // be opened, the send game starts open and must be closed.
    door->startOpen = !retrieve;
    door->targetState = retrieve ? HUDElevatorDoor::DoorState::Open : HUDElevatorDoor::DoorState::Close;

    FilledRect(room, "FloorDial", {250, 190}, {200, 110}, {0.75f, 0.65f, 0.4f, 1});
    auto& needle = FilledRect(room, "FloorIndicator", {250, 140}, {10, 90}, {0.15f, 0.1f, 0.08f, 1});
    // The pivot is the middle of the bottom edge, so rotation swings the needle about its foot and
    // not about its centre.
    needle.GetGameObject().GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0});
    auto& button = PanelButton(room, "ElevatorButton", {250, -20}, {110, 110}, {0.75f, 0.15f, 0.12f, 1});

    // The two positions are in different spaces: the first is relative to the cabin interior, the
    // second to the room, matching the parent chosen just below.
    const engine::Vector2 toyAt = retrieve ? ElevatorSendTaskWidget::INSIDE_POSITION : engine::Vector2{280, -200};
    auto& toyImage =
        FilledRect(retrieve ? static_cast<engine::Transform&>(inside.GetGameObject().GetTransform()) : room, "Toy",
                   toyAt, {70, 70}, {0.9f, 0.35f, 0.55f, 1});
    FilledRect(toyImage.GetGameObject().GetTransform(), "ToyLid", {0, 28}, {80, 14}, {0.95f, 0.8f, 0.2f, 1});
    auto* toy = toyImage.GetGameObject().AddComponent<HUDToy>();
    toy->toyRenderer = engine::Ref<ui::Image>(&toyImage);
    // The drag container is the whole room in both games, even when the toy starts as a child of
    // the cabin interior.
    toy->draggContainer = engine::Ref<ui::RectTransform>(&room);
    toy->toySFX = "SFX_JackInTheBoxLocked";

    // Both widget types must offer the members assigned below under the same names, since the
    // template is compiled once for each.
    auto* w = root.AddComponent<W>();
    w->elevatorDoor = engine::Ref<HUDElevatorDoor>(door);
    w->floorIndicator = engine::Ref<ui::RectTransform>(needle.GetGameObject().GetComponent<ui::RectTransform>());
    w->elevatorButton = engine::Ref<ui::Button>(&button);
    w->toyToSend = engine::Ref<HUDToy>(toy);
    w->dropZone = engine::Ref<ui::RectTransform>(&zone);
    w->insideRect = engine::Ref<ui::RectTransform>(inside.GetGameObject().GetComponent<ui::RectTransform>());
    w->elevatorRect = engine::Ref<ui::RectTransform>(&room);
    w->doorRenderer = engine::Ref<ui::Image>(&doorImage);
    // The needle swings through 120 degrees, and the two games run it in opposite directions: -60
    // to 60 for retrieve, 60 to -60 for send.
    w->initialRotation = retrieve ? -60.0f : 60.0f;
    w->targetRotation = retrieve ? 60.0f : -60.0f;
}
}  // namespace

// A name that is already registered is left alone, so calling this again does not replace a
// template. The widget type and the flag in each lambda belong together and must be changed as a
// pair.
void Register(engine::Engine& e) {
    if (!e.HasTemplate(kSend))
        e.RegisterTemplate(kSend, [](engine::GameObject& root) { Build<ElevatorSendTaskWidget>(root, false); });
    if (!e.HasTemplate(kRetrieve))
        e.RegisterTemplate(kRetrieve, [](engine::GameObject& root) { Build<ElevatorRetreiveTaskWidget>(root, true); });
}

}  // namespace ElevatorTemplates
