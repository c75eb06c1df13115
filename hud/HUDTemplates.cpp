/*
 * Builds the match HUD in code: it creates the object trees, attaches the widget components and
 * wires their fields. BuildGameHud assembles the lasting tree under a canvas, mostly one helper
 * per panel, while Register gives the engine builders for things instantiated later by path, such
 * as task lines, chat bubbles and minimap entries. Register has to run before those paths are
 * instantiated. The order of calls in BuildGameHud decides which panel covers which. Many children
 * are not stored in a field, so a renamed child may also need a change wherever it is looked up by
 * name.
 */
#include "hud/HUDTemplates.h"

#include "core/assets/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

#include "core/effects/VFXTriggerer.h"
#include "hud/SpriteDisplacer.h"
#include "platform/render/CameraFacing.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "ui/radial/RadialLayoutGroup.h"
#include "ui/ScreenScaling.h"
#include "hud/UIJoystick.h"
#include "hud/HUDMobileControls.h"
#include "hud/HUDMapButtonTooltip.h"
#include "hud/HUDHelpTriggerPopup.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "hud/HUDFpsCounter.h"
#include "hud/EmotesMenu.h"
#include "hud/EmoteMenuEntry.h"
#include "hud/EmoteMenuButton.h"
#include "match/audio/AudioEventsController.h"
#include "fishing/FishingCollectionTemplates.h"
#include "fishing/FishingHudTemplates.h"
#include "hud/HUDAvatarPlayerVoted.h"
#include "hud/HUDBlindButton.h"
#include "hud/HUDCinematicTemplates.h"
#include "hud/HUDChatButton.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDChatFishCaughtBubble.h"
#include "hud/HUDChatMessageBubble.h"
#include "hud/HUDCopyLobbyCodeToClipboard.h"
#include "hud/HUDConsoleMessages.h"
#include "platform/render/TextRenderer.h"
#include "hud/HUDGameEmergencyButton.h"
#include "hud/HUDGameStatusMessage.h"
#include "hud/HUDKillButton.h"
#include "hud/HUDDeathCinematicTemplates.h"
#include "hud/HUDLeaveMatch.h"
#include "hud/HUDLoginPrompt.h"
#include "hud/HUDHintTemplates.h"
#include "ui/Layout.h"
#include "hud/HUDLobbyTemplates.h"
#include "hud/HUDSettingsTemplates.h"
#include "hud/HUDMeetingResultsContiner.h"
#include "hud/HUDMeetingTimer.h"
#include "hud/HUDMinimap.h"
#include "hud/HUDMinimapButton.h"
#include "hud/HUDReportButton.h"
#include "hud/HUDSabotageButton.h"
#include "hud/HUDStateInGameWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/HUDStateMeetingVoteWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/HUDTaskCompletion.h"
#include "hud/HUDTaskArrowPointer.h"
#include "hud/HUDTaskCrewmateSummary.h"
#include "hud/HUDTaskEntry.h"
#include "hud/HUDTasks.h"
#include "hud/HUDUseButton.h"
#include "hud/HUDVentPointer.h"
#include "meta/CosmeticRoomWidget.h"
#include "hud/GameConfigurationWidget.h"
#include "hud/HUDVentTraveler.h"
#include "hud/UiHUDGameTimer.h"
#include "hud/UiHudIndicators.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "world/MenuInteractableShowWidget.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace layout;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
// The meeting's text column at the right edge: as wide as the screen beside the meeting room.
constexpr Vector2 kMeetingTextColumn{360, 340};

// A HUD button of the in-game panel: caption, "HotKey", and the cooldown face.
template <class T>
T* ActionButton(Transform& parent, const char* name, float x, Color c, const char* caption, bool cooldown) {
    // The anchor is the parent's bottom right corner, so x is negative and gives the button's
    // middle. The in-game panel steps by 170, from -100 to -780, which leaves 20 units between
    // buttons 150 wide.
    auto* rt = Place(parent, name, {1, 0}, {x, 110}, {150, 150});
    if (!cooldown) {
        CaptionButton(rt, c, caption, 26);
    } else {
        // The caption is the icon: the cooldown count takes its place.
        Fill(rt, c);
        // CaptionButton is not used in this branch because the caption has to hang under
        // ButtonIcon: switching that one object off then hides the icon and its caption together.
        rt->GetGameObject().AddComponent<ui::Button>();
        auto* icon = Place(rt->GetTransform(), "ButtonIcon", {0.5f, 0.5f}, {0, 0}, {150, 150});
        // The icon covers the whole button, so it must let the pointer through to the button's own
        // image.
        Fill(icon, {0, 0, 0, 0})->raycastTarget = false;
        Label(icon->GetTransform(), "Caption", {0, 0}, {150, 150}, 26, kWhite, caption);
        auto* count = Label(rt->GetTransform(), "CooldownLabel", {0, 0}, {150, 150}, 64, kWhite);
        // The count has the same middle and size as the caption, so the two would be drawn over
        // each other if both were active.
        count->GetGameObject().SetActive(false);
    }
    // A 40 unit square centred at 55 spans 35 to 75, which ends exactly at the edge of the 150
    // unit button.
    Label(rt->GetTransform(), "HotKey", {55, 55}, {40, 40}, 20, kMuted, "?");
    return Grouped<T>(rt, false);
}

// The task icon on an image, when the picture is packaged; the image keeps its fill otherwise.
void TaskPicture(ui::Image& image) {
    // Both ways out without a picture, no asset manager or no such asset, leave the sprite and the
    // colour as the caller set them.
    if (!Singleton<AssetManager>::HasInstance()) return;
    if (auto sprite = AssetManager::Instance()->GetAsset<render::Sprite>(HUDTaskEntry::kTaskIcon)) {
        image.sprite = std::move(sprite);
        // The tint turns white only together with the sprite; the caller's fallback colour would
        // otherwise tint the picture.
        image.color = kWhite;
    }
}

// The bar hangs from the top left; its left edge stays 80 units in, so the icon left of it keeps
// its margin whatever the width.
HUDTaskCompletion* TaskBar(Transform& parent, float width) {
    // The position is the frame's middle, hence width / 2. For the in-game width of 620 it is 390
    // and the bar spans 80 to 700, which leaves 25 units before the round timer's gauge at 725.
    auto* frame = Place(parent, "HUDTaskCompletion", {0, 1}, {80 + width / 2, -55}, {width, 70});
    auto* bar = Grouped<HUDTaskCompletion>(frame);
    bar->progressContainer = Fill(frame, {0.15f, 0.17f, 0.22f, 1});
    auto* fill = Place(frame->GetTransform(), "ProgressBar", {0.5f, 0.5f}, {0, 8}, {width - 20, 30});
    ui::Image* fillImage = Fill(fill, HUDTemplates::kTaskFill);
    // A filled image draws only the part that its fill amount covers, so progress moves by
    // changing that amount and the rect keeps its size. The amount starts at 0, an empty bar.
    fillImage->type = ui::Image::Type::Filled;
    fillImage->fillMethod = ui::Image::FillMethod::Horizontal;
    fillImage->SetFillAmount(0);
    bar->progressBar = fillImage;
    // A new material for each call, so the in-game bar and the meeting's bar can change theirs
    // without touching the other.
    bar->progressBarMaterial = std::make_shared<render::Material>();
    // Measured from the frame's left edge, the icon spans -50 to -10. With that edge at 80 it lies
    // 30 to 70 units in from the side of the screen.
    auto* icon = Place(frame->GetTransform(), "TaskIcon", {0, 0.5f}, {-30, 8}, {40, 40});
    bar->taskIcon = Fill(icon, {0.95f, 0.85f, 0.3f, 1});
    TaskPicture(*bar->taskIcon);
    // The bar covers -7 to 23 around the frame's middle and this line covers -32 to -8, so the
    // text runs just under the bar without touching it.
    bar->taskEntry = Label(frame->GetTransform(), "TaskEntry", {0, -20}, {width - 20, 24}, 20, kWhite);
    return bar;
}

// The guest's reminder to log in; its login button's copy flies to the friends button, where a
// guest finds the login.
}  // namespace

// The touch controls: the stick at the bottom left, the use button at the bottom right.
HUDSettings& HUDTemplates::Settings(engine::Engine& e) { return e.Slot<HUDSettings>(); }

// Does nothing unless the engine's HUD settings ask for touch controls, so no joystick object
// exists in the other case. The setting is read once, while the HUD is being built; changing it
// later does not add or remove the controls.
void HUDTemplates::BuildMobileControls(Transform& hud) {
    if (!Settings(engine::Engine::Current()).touchControls) return;
    auto* rt = Child(hud, "HUDMobileControls");
    Stretch(rt);
    Transform& t = rt->GetTransform();
    auto* stickRect = Place(t, "Joystick", {0, 0}, {220, 220}, {240, 240});
    auto* base = Place(stickRect->GetTransform(), "Background", {0.5f, 0.5f}, {0, 0}, {240, 240});
    // The stick's two pictures ignore the pointer, so they do not take touches away from whatever
    // handles them.
    Fill(base, {1, 1, 1, 0.25f})->raycastTarget = false;
    auto* knob = Place(stickRect->GetTransform(), "Knob", {0.5f, 0.5f}, {0, 0}, {110, 110});
    Fill(knob, {1, 1, 1, 0.6f})->raycastTarget = false;
    auto* stick = Grouped<UIJoystick>(stickRect, false);
    stick->background = Grouped<UIComponent>(base);
    stick->knob = Grouped<UIComponent>(knob);
    // Touches start on the left half of the screen.
    stick->contactArea = {0, 0, 0.5f, 1};
    auto* use = ActionButton<HUDUseButton>(t, "MobileUseButton", -100, HUDTemplates::kUse, "USE", false);
    use->interactableType = InteractableType::MapInteraction;
    // The parent component is created after the stick and the button, since it needs pointers to
    // both.
    auto* controls = Grouped<HUDMobileControls>(rt);
    controls->joystick = stick;
    controls->useButton = use;
}

void HUDTemplates::BuildFpsCounter() {
    // Laid out and scaled as the scene's canvas, over it; it takes no input.
    GameObject* root = GameObject::Create("FrameRateCanvas", nullptr);
    // The root has no parent, so it needs a canvas of its own. The sorting order places that
    // canvas against the scene's other canvases, where sibling order has no say.
    root->AddComponent<ui::Canvas>()->sortingOrder = kFpsCounterSortingOrder;
    ScreenScaling::AddTo(*root);
    // The bottom edge's middle, under every screen's buttons and close buttons.
    auto* fps = Place(root->GetTransform(), "HUDFpsCounter", {0.5f, 0}, {0, 25}, {240, 48});
    ui::Text* text = Label(fps->GetTransform(), "FPSTxt", {0, 0}, {240, 48}, 10, kWhite);
    text->alignment = ui::TextAnchor::LowerCenter;
    text->raycastTarget = false;
    // Stroked, so it reads over light panels as over the dark map.
    LocalizedTextExtensions::UpdateLocalizedFontMaterial(*text, FontTargetType::DefaultUI,
                                                         FontMaterialType::PrincipalColorStroke);
    // Only the text object is switched off. HUDFpsCounter goes on its parent, which stays active,
    // so the component can still run and turn the text on.
    text->GetGameObject().SetActive(false);
    fps->GetGameObject().AddComponent<HUDFpsCounter>();
}

namespace {

// The help button (left of the chat button) and the frame-rate read-out at the top right, the
// emote wheel and its button.
void BuildCorner(Transform& hud) {
    // The top right buttons share the y of -70. Help spans -365 to -275, chat -255 to -145 and the
    // map button -135 to -25, so widening one of them means moving its neighbours.
    auto* help = Place(hud, "HelpButton", {1, 1}, {-320, -70}, {90, 90});
    CaptionButton(help, {0.35f, 0.35f, 0.5f, 1}, "?", 40);
    auto* helper = help->GetGameObject().AddComponent<HUDHelpTriggerPopup>();
    helper->gameModeHelpPopupPairs = {{PopupType::HowToFish, GameMode::Fishing}};
    HUDTemplates::BuildFpsCounter();
    // Anchored at the bottom left: the wheel measures the pointer from its anchored position.
    auto* wheel = Place(hud, "EmotesMenu", {0, 0}, {960, 540}, {420, 420});
    wheel->GetGameObject().AddComponent<ui::CanvasGroup>();
    wheel->GetGameObject().AddComponent<RadialLayoutGroup>();
    // The four slots are all placed on the wheel's middle, so their spread around it has to come
    // from the layout group on the wheel.
    for (int i = 0; i < 4; ++i) {
        auto* slice = Place(wheel->GetTransform(), "Slot", {0.5f, 0.5f}, {0, 0}, {120, 120});
        Fill(slice, {0.15f, 0.17f, 0.25f, 0.9f});
        auto* iconImage = Fill(Place(slice->GetTransform(), "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80}), kWhite);
        iconImage->raycastTarget = false;
        // Without an asset manager the icon keeps its plain white fill.
        if (AssetManager* assets = AssetManager::Instance())
            iconImage->sprite = assets->GetAsset<render::Sprite>("Textures/HUD/EmoteSlotEmpty");
        slice->GetGameObject().AddComponent<EmoteMenuEntry>();
    }
    // The menu component is added once the slots and their entries exist, so the wheel is complete
    // when the component is created.
    wheel->GetGameObject().AddComponent<EmotesMenu>();
    auto* emotes = Place(hud, "EmoteMenuButton", {0, 0}, {470, 110}, {110, 110});
    CaptionButton(emotes, {0.55f, 0.35f, 0.7f, 1}, "EMOTE", 22);
    TranslatedCaption(emotes->GetTransform(), "hud_emote");
    emotes->GetGameObject().AddComponent<EmoteMenuButton>();
}

// Fills the prompt under the lobby panel. It takes the lobby as parent and loginPlace as the spot
// where the copied login button ends up, so the caller must have built that spot already.
void BuildLoginPrompt(Transform& lobby, Transform& loginPlace) {
    // Above the local player, under the lobby's status bar: clear of the hints' bubble below.
    auto* rt = Place(lobby, "HUDLoginPrompt", {0.5f, 0}, {0, 795}, {860, 170});
    Fill(rt, HUDTemplates::kPanel);
    Transform& t = rt->GetTransform();
    // Two lines' room, clear of the close button in the top right corner.
    Translated(Label(t, "Message", {-20, 35}, {720, 76}, 28, kWhite, "Log in to keep your progress and add friends"),
               "hud_login_prompt");
    auto* login = Place(t, "LoginButton", {0.5f, 0}, {-90, 45}, {240, 64});
    CaptionButton(login, HUDTemplates::kStart, "LOG IN", 28);
    TranslatedCaption(login->GetTransform(), "login");
    // The button's middle is 30 in from the corner of a panel 860 wide, so it spans 378 to 422
    // right of the panel's middle. The message ends at 340, which keeps the two apart.
    CaptionButton(Place(t, "CloseButton", {1, 1}, {-30, -30}, {44, 44}), {0.45f, 0.45f, 0.5f, 1}, "X", 24);
    // Anchor, offset and size repeat those of LoginButton, so the copy starts exactly over the
    // real one. Move or resize both together. It cannot be pressed and stays hidden until it is
    // needed.
    auto* copy = Place(t, "FakeButton", {0.5f, 0}, {-90, 45}, {240, 64});
    CaptionButton(copy, HUDTemplates::kStart, "LOG IN", 28)->interactable = false;
    copy->GetGameObject().SetActive(false);
    auto* prompt = Grouped<HUDLoginPrompt>(rt, false);
    prompt->animationType = UIComponent::AnimationType::PopInOut;
    prompt->toHidePosition = &loginPlace;
}

// Builds the panel shown while players gather and returns its widget with the fields wired. The
// widget is created first and its parts are assigned one by one below, so code that runs during
// its creation must cope with unset fields.
HUDStateLobbyWidget* BuildLobby(Transform& hud) {
    auto* rt = Child(hud, "HUDStateLobby");
    Stretch(rt);
    auto* lobby = Grouped<HUDStateLobbyWidget>(rt);
    // The lobby, in-game and meeting panels list different game states, so no state belongs to two
    // of them. A new state needs a place in one of these lists if a panel is to show for it.
    lobby->visibleFor = {GameState::Lobby};
    Transform& p = rt->GetTransform();
    auto* countBox = Place(p, "PlayerCount", {0.5f, 1}, {0, -60}, {260, 80});
    Fill(countBox, HUDTemplates::kPanel);
    lobby->countLabel = Label(countBox->GetTransform(), "CountLabel", {0, 0}, {240, 70}, 48, kWhite);
    auto* need = Place(p, "NeedMore", {0.5f, 1}, {0, -150}, {620, 60});
    Fill(need, HUDTemplates::kPanel);
    lobby->needMoreComponent = Grouped<UIComponent>(need);
    // Shifted 20 to the right to make room for the spinner. The label starts 260 left of the
    // middle, while the spinner spans 295 to 265 left of it.
    lobby->needMoreLabel = Label(need->GetTransform(), "NeedMoreLabel", {20, 0}, {560, 50}, 26, kWhite);
    auto* spinner = Place(need->GetTransform(), "SearchingIcon", {0, 0.5f}, {30, 0}, {30, 30});
    Fill(spinner, kWhite)->sprite = Picture("Textures/HUD/Lobby/Searching");
    lobby->searchingPlayerIcon = &spinner->GetGameObject();
    auto* code = Place(p, "ShareCode", {0, 1}, {190, -60}, {340, 80});
    Fill(code, HUDTemplates::kPanel);
    // The code box is the copy button.
    code->GetGameObject().AddComponent<ui::Button>();
    code->GetGameObject().AddComponent<HUDCopyLobbyCodeToClipboard>();
    lobby->shareCode = Grouped<UIComponent>(code);
    Translated(Label(code->GetTransform(), "Title", {0, 22}, {320, 26}, 20, kMuted, "CODE"), "hud_code", true);
    lobby->shareCodeLabel = Label(code->GetTransform(), "ShareCodeLabel", {0, -12}, {320, 44}, 36, kWhite, "XXXXXX");
    auto* settings = Place(p, "SettingsView", {1, 0.5f}, {-190, 0}, {340, 420});
    Fill(settings, HUDTemplates::kPanel);
    lobby->settingsView = Grouped<UIComponent>(settings);
    Translated(Label(settings->GetTransform(), "Title", {0, 180}, {320, 40}, 22, kWhite, "Match settings"),
               "hud_match_settings");
    auto* start = Place(p, "StartControl", {0.5f, 0}, {0, 110}, {320, 100});
    lobby->startButton = CaptionButton(start, HUDTemplates::kStart, "START", 40);
    TranslatedCaption(start->GetTransform(), "hud_start");
    lobby->startControl = Grouped<UIComponent>(start);
    lobby->waitingLabel =
        &Translated(Label(p, "WaitingLabel", {0, -420}, {900, 50}, 30, kWhite, "Waiting for the leader to start"),
                    "hud_waiting_leader")
             ->GetGameObject();
    // In a layout 1080 high the label's middle is 540 - 420 = 120 above the bottom edge, within
    // the 60 to 160 of the start button. Showing both would overlap them, and the label starts
    // hidden.
    lobby->waitingLabel->SetActive(false);
    // Neither the container nor its label is stored in a field of the lobby widget, so their names
    // are what identifies them in the tree.
    auto* countdown = Place(p, "CountdownContainer", {0.5f, 0.5f}, {0, 80}, {300, 300});
    Grouped<UIComponent>(countdown, false);
    Label(countdown->GetTransform(), "CountdownLabel", {0, 0}, {300, 300}, 200, kWhite);
    auto* friends = Place(p, "FriendsButton", {1, 1}, {-80, -60}, {90, 90});
    CaptionButton(friends, {0.25f, 0.35f, 0.6f, 1}, "+", 40);
    lobby->friendsScreenButton = &friends->GetTransform();
    auto* fishing = Place(p, "FishingInventory", {0, 0}, {110, 110}, {160, 90});
    CaptionButton(fishing, {0.2f, 0.5f, 0.6f, 1}, "BAG");
    TranslatedCaption(fishing->GetTransform(), "hud_bag");
    lobby->fishingInventoryButton = &fishing->GetGameObject();
    Label(p, "DisclaimerLabel", {0, -480}, {900, 30}, 20, kMuted)->GetGameObject().SetActive(false);
    // The bottom row from the left: the bag spans 30 to 190, this button 210 to 370 and the emote
    // button 415 to 525. The emote button hangs under the HUD itself, not under this panel, so its
    // place must be kept in step by hand.
    auto* leave = Place(p, "LeaveButton", {0, 0}, {290, 110}, {160, 90});
    CaptionButton(leave, {0.6f, 0.2f, 0.2f, 1}, "LEAVE", 28);
    TranslatedCaption(leave->GetTransform(), "hud_leave");
    leave->GetGameObject().AddComponent<HUDLeaveMatch>();
    // Comes last because it needs the friends button's transform, and because the last child is
    // drawn over the rest of the lobby panel.
    BuildLoginPrompt(p, friends->GetTransform());
    return lobby;
}

// Builds the panel of the running round: progress bar, round timer, action buttons, task list and
// map button. The parts that its widget drives are stored in the widget's fields; the others carry
// components that work by themselves.
void BuildInGame(Transform& hud) {
    auto* rt = Child(hud, "HUDStateInGame");
    Stretch(rt);
    auto* panel = Grouped<HUDStateInGameWidget>(rt);
    panel->visibleFor = {GameState::InGame};
    Transform& p = rt->GetTransform();
    panel->taskBarProgress = TaskBar(p, 620);
    auto* gauge = Place(p, "UiHUDGameTimer", {0, 1}, {760, -55}, {70, 70});
    auto* timer = Grouped<UiHUDGameTimer>(gauge, false);
    // The dial the fill sweeps over: the gauge reads as a timer before any of it has filled.
    Fill(gauge, {0.1f, 0.12f, 0.16f, 1})->raycastTarget = false;
    // The fill is 58 wide on a dial of 70, which leaves a rim of 6 units all round.
    ui::Image* gaugeFill = Fill(Place(gauge->GetTransform(), "Fill", {0.5f, 0.5f}, {0, 0}, {58, 58}), {1, 1, 1, 1});
    gaugeFill->raycastTarget = false;
    // No fill method is set here, unlike on the task bars, so the sweep follows the image's
    // default method.
    gaugeFill->type = ui::Image::Type::Filled;
    timer->timerFill = gaugeFill;
    // Each key is a position from 0 to 1 and its colour, in rising order. Green changes towards
    // yellow over the first seven tenths, and yellow towards red over the rest.
    timer->colorGradient = {
        {0.0f, {0.3f, 0.8f, 0.35f, 1}}, {0.7f, {0.95f, 0.8f, 0.2f, 1}}, {1.0f, {0.85f, 0.2f, 0.2f, 1}}};
    timer->Hide(true);
    panel->timerGamer = timer;
    panel->useButton = ActionButton<HUDUseButton>(p, "UseButton", -100, HUDTemplates::kUse, "USE", false);
    TranslatedCaption(panel->useButton->GetTransform(), "hud_use");
    panel->useButton->interactableType = InteractableType::MapInteraction;
    panel->reportButton =
        ActionButton<HUDReportButton>(p, "ReportButton", -270, HUDTemplates::kReport, "REPORT", false);
    panel->killButton = ActionButton<HUDKillButton>(p, "KillButton", -440, HUDTemplates::kKill, "KILL", true);
    panel->sabotageButton =
        ActionButton<HUDSabotageButton>(p, "SabotageButton", -610, HUDTemplates::kSabotage, "SABOTAGE", false);
    TranslatedCaption(panel->reportButton->GetTransform(), "hud_report");
    TranslatedCaption(panel->killButton->GetTransform(), "hud_kill");
    TranslatedCaption(panel->sabotageButton->GetTransform(), "hud_sabotage");
    auto* blind = ActionButton<HUDBlindButton>(p, "BlindButton", -780, HUDTemplates::kBlind, "BLIND", true);
    TranslatedCaption(blind->GetTransform(), "hud_blind");
    auto* quantity = Place(blind->GetTransform(), "Quantity", {1, 1}, {-20, -20}, {44, 44});
    Fill(quantity, {0.1f, 0.1f, 0.1f, 1});
    Label(quantity->GetTransform(), "QuantityLabel", {0, 0}, {44, 44}, 24, kWhite, "0");
    panel->blindButton = blind;
    auto* arrows = Child(p, "HUDTaskArrowPointer");
    Stretch(arrows);
    // The pointer is handed the path of a template, not an object. Register adds the builder for
    // that path.
    arrows->GetGameObject().AddComponent<HUDTaskArrowPointer>()->pointerPrefab = HUDTemplates::kTaskArrow;
    auto* list = Place(p, "HUDTasks", {0, 1}, {30, -140}, {HUDTasks::WIDTH, 0});
    // With the pivot in the top left corner, the position 30, -140 is that corner. The list starts
    // with a height of 0, and any height it is given later grows downwards, away from the buttons
    // above it.
    list->SetPivot({0, 1});
    auto* tasks = Grouped<HUDTasks>(list);
    // Above the list, outside it, so that folding the list keeps them: the fold button and the
    // button that switches the descriptions between their short and full forms.
    auto* fold = Place(p, "CollapseTaskListButton", {0, 1}, {90, -115}, {120, 40});
    // The listener holds a plain pointer to the list's component. Button and list hang under the
    // same panel and go with it; code that destroys the list alone would have to remove this
    // listener, and the one of the description button, first.
    CaptionButton(fold, {0.2f, 0.25f, 0.35f, 1}, "TASKS", 20)->onClick.AddListener([tasks] {
        tasks->OnTriggerCollapseTaskList();
    });
    TranslatedCaption(fold->GetTransform(), "hud_tasks");
    tasks->collapseButton = &fold->GetGameObject();
    auto* describe = Place(p, "CollapseDescriptionsButton", {0, 1}, {180, -115}, {40, 40});
    CaptionButton(describe, {0.2f, 0.25f, 0.35f, 1}, "", 20)->onClick.AddListener([tasks] {
        tasks->OnTriggerCollapseDescriptions();
    });
    // The arrow has a rect of its own, so it can be turned without turning the button. Its label
    // ignores the pointer to leave presses to the button.
    auto* arrow = Place(describe->GetTransform(), "ExpandIcon", {0.5f, 0.5f}, {0, 0}, {40, 40});
    Label(arrow->GetTransform(), "Arrow", {0, 0}, {40, 40}, 24, kWhite, "^")->raycastTarget = false;
    tasks->expandDescriptionIcon = &arrow->GetTransform();
    auto* map = Place(p, "MinimapButton", {1, 1}, {-80, -70}, {110, 110});
    CaptionButton(map, {0.25f, 0.45f, 0.4f, 1}, "MAP");
    TranslatedCaption(map->GetTransform(), "hud_map");
    Label(map->GetTransform(), "HotKey", {40, 40}, {30, 30}, 18, kMuted, "M");
    Grouped<HUDMinimapButton>(map);
    map->GetGameObject().AddComponent<HUDMapButtonTooltip>();
}

// Builds the panel of both kinds of meeting: timer box, text column, skip button with its row of
// votes, and the question that confirms a vote.
void BuildMeeting(Transform& hud) {
    auto* rt = Child(hud, "HUDStateMeeting");
    Stretch(rt);
    auto* meeting = Grouped<HUDStateMeetingWidget>(rt);
    meeting->visibleFor = {GameState::MeetingReport, GameState::MeetingEmergency};
    Transform& p = rt->GetTransform();
    // The timer box is 560 wide at the top centre (its left edge 680 in); the bar ends 20 short.
    meeting->taskBarProgress = TaskBar(p, 580);
    auto* timerRect = Place(p, "HUDMeetingTimer", {0.5f, 1}, {0, -70}, {560, 120});
    Fill(timerRect, HUDTemplates::kPanel);
    Grouped<HUDMeetingTimer>(timerRect);
    Transform& t = timerRect->GetTransform();
    // The caller's colour spans 260 to 220 left of the box's middle and the name begins at 210.
    // The name is aligned to the left, so it stays beside the colour whatever its length.
    Fill(Place(t, "CallerPlayerColor", {0, 0.5f}, {40, 20}, {40, 40}), kWhite);
    Label(t, "CallerPlayerName", {-60, 20}, {300, 40}, 26, kWhite)->alignment = ui::TextAnchor::MiddleLeft;
    Label(t, "MeetingPhaseName", {170, 20}, {200, 40}, 26, {0.95f, 0.85f, 0.3f, 1});
    Label(t, "TimerLabel", {0, -22}, {200, 40}, 32, kWhite);
    // The bar lies 4 to 12 units above the bottom of the box, and the timer's digits end 6 units
    // above it.
    auto* bar = Fill(Place(t, "TimerBarFill", {0.5f, 0}, {0, 8}, {520, 8}), {0.95f, 0.85f, 0.3f, 1});
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    // The tips and the instruction lie in a column right of the meeting room, between the top
    // right buttons and the skip area, off the players and their name tags; they wrap there.
    Transform& column =
        Place(p, "MeetingTexts", {1, 0.5f}, {-kMeetingTextColumn.x / 2 - 20, 20}, kMeetingTextColumn)->GetTransform();
    // The column reaches 170 up and down from its middle. The discussion tip takes 165 to 115, the
    // instructions 95 to -35 and the vote tip -55 to -145, which leaves 20 units between them. A
    // taller text needs the others moved.
    meeting->instructionsLabel = Label(column, "Instructions", {0, 30}, {kMeetingTextColumn.x, 130}, 24, kWhite);
    auto* skip = Place(p, "SkipButton", {1, 0}, {-200, 90}, {280, 90});
    CaptionButton(skip, {0.45f, 0.45f, 0.5f, 1}, "SKIP VOTE", 32);
    TranslatedCaption(skip->GetTransform(), "hud_skip_vote");
    meeting->voteTip =
        &Translated(Label(column, "VoteTip", {0, -100}, {kMeetingTextColumn.x, 90}, 24, kMuted, "Tap a player to vote"),
                    "hud_vote_tip")
             ->GetGameObject();
    meeting->discussionTip = &Translated(Label(column, "DiscussionTip", {0, 140}, {kMeetingTextColumn.x, 50}, 28,
                                               {0.95f, 0.85f, 0.3f, 1}, "Discuss!"),
                                         "hud_discuss")
                                  ->GetGameObject();
    auto* skipArea = Place(p, "HUDSkipVoteResutlsContiners", {1, 0}, {-200, 190}, {280, 60});
    Fill(skipArea, HUDTemplates::kPanel);
    auto* row = skipArea->GetGameObject().AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 6;
    // The row places the avatars but leaves them the 48 unit size that BuildSkipAvatar gives them.
    // With the spacing of 6, five take 5 * 48 + 4 * 6 = 264 of the 280 units; a sixth would reach
    // 318 and stick out.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    skipArea->GetGameObject().SetActive(false);
    // Built after the rest of the panel, so the question is drawn over it.
    auto* box = Place(p, "HUDVoteWidget", {0.5f, 0.5f}, {0, 0}, {620, 260});
    Fill(box, {0.9f, 0.9f, 0.94f, 1});
    auto* vote = box->GetGameObject().AddComponent<HUDStateMeetingVoteWidget>();
    vote->titleLabel = Label(box->GetTransform(), "TitleText", {0, 60}, {580, 90}, 28, {0.1f, 0.1f, 0.15f, 1});
    auto* cancel = Place(box->GetTransform(), "CancelButton", {0.5f, 0.5f}, {-130, -70}, {220, 70});
    vote->cancelButton = CaptionButton(cancel, {0.6f, 0.25f, 0.25f, 1}, "NO");
    TranslatedCaption(cancel->GetTransform(), "no");
    auto* confirm = Place(box->GetTransform(), "ConfirmButton", {0.5f, 0.5f}, {130, -70}, {220, 70});
    vote->confirmButton = CaptionButton(confirm, {0.2f, 0.6f, 0.3f, 1}, "YES");
    TranslatedCaption(confirm->GetTransform(), "yes");
}

void BuildChat(Transform& hud) {
    // Above the bottom row of buttons (emotes, leave), so none of them covers the input line, and
    // right of the lobby's players list, which stays in view while the lobby chats.
    // In a meeting it moves to the left edge, off the meeting room where the players stand.
    auto* rt = Place(hud, "HUDChatInput", {0, 0}, {650, 430}, {500, 480});
    Fill(rt, HUDTemplates::kPanel);
    auto* chat = rt->GetGameObject().AddComponent<HUDChatInput>();
    chat->lobbyPosition = {650, 430};
    chat->meetingPosition = {260, 430};
    chat->hasPlaces = true;
    Transform& p = rt->GetTransform();
    // The view ends 170 below the box's middle and the input line begins at 185, so the feed's
    // last line never runs under the input.
    auto* scroll = Place(p, "ScrollView", {0.5f, 0.5f}, {0, 30}, {480, 400});
    Fill(scroll, {0, 0, 0, 0});  // takes the wheel anywhere in the view
    // Cuts off the lines that lie outside the view, which would otherwise be drawn over the input
    // line and beyond the panel.
    scroll->GetGameObject().AddComponent<ui::RectMask2D>();
    // The feed's content hangs from the view's top and grows down with its lines.
    auto* feed = Place(scroll->GetTransform(), "ChatFeedContent", {0.5f, 1}, {0, 0}, {480, 400});
    feed->SetPivot({0.5f, 1});
    // Anchor and pivot are both at the top middle, so a position of zero puts the content's top
    // edge on the top edge of the view.
    feed->SetAnchoredPosition({0, 0});
    auto* view = scroll->GetGameObject().AddComponent<ui::ScrollRect>();
    view->content = feed;
    // The scroll rect's own object is the window too, so the mask, the background that takes the
    // wheel and the limits of scrolling all use the same rect.
    view->viewport = scroll;
    view->horizontal = false;
    // Clamped scrolling stops dead at either end of the content instead of running past it and
    // springing back.
    view->movementType = ui::ScrollRect::MovementType::Clamped;
    // Tied to the line height, so that the feed moves by whole lines for each unit of the wheel.
    // Feed lines are built with the same constant.
    view->scrollSensitivity = HUDChatInput::FEED_LINE_HEIGHT;
    auto* field = Place(p, "InputField", {0.5f, 0}, {0, 30}, {480, 50});
    Fill(field, {0.15f, 0.15f, 0.2f, 1});
    auto* input = field->GetGameObject().AddComponent<ui::InputField>();
    input->textComponent = Label(field->GetTransform(), "Text", {0, 0}, {460, 44}, 24, kWhite);
    chat->inputField = input;
}

void BuildChatButton(Transform& hud) {
    auto* rt = Place(hud, "HUDChatButton", {1, 1}, {-200, -70}, {110, 110});
    CaptionButton(rt, {0.25f, 0.35f, 0.6f, 1}, "CHAT");
    TranslatedCaption(rt->GetTransform(), "hud_chat");
    Grouped<HUDChatButton>(rt);
}

// Shrinks the window of 1200 by 800 to 1104 by 736 on the canvas. Children are still laid out in
// the unscaled 1200 by 800.
constexpr float kMinimapScale = 0.92f;

void BuildMinimap(Transform& hud) {
    auto* rt = Place(hud, "HUDMinimap", {0.5f, 0.5f}, {0, 0}, {1200, 800});
    // Drawn a little smaller than its picture's frame, clear of the buttons in the window's corners.
    rt->GetTransform().SetLocalScale({kMinimapScale, kMinimapScale, 1});
    Fill(rt, {0.08f, 0.12f, 0.16f, 1});
    rt->GetGameObject().AddComponent<HUDMinimap>();
    Transform& p = rt->GetTransform();
    auto* content = Child(p, "Content");
    Stretch(content);
    auto* base = Child(content->GetTransform(), "MapBase");
    Stretch(base);
    // Three backgrounds of full size lie on top of each other, and none is switched off here. They
    // ignore the pointer, which leaves it to the window and the entries.
    for (const char* name : {"BaseNormal", "BaseTurncloak", "BaseAdmin"}) {
        auto* img = Child(base->GetTransform(), name);
        Stretch(img);
        Fill(img, {0.2f, 0.28f, 0.32f, 1})->raycastTarget = false;
    }
    // The order of names is the order of drawing: task marks lie lowest and player marks on top. A
    // new layer must be put in at the height where it should appear.
    for (const char* name : {"Tasks", "Sabotages", "SpecialInteractables", "Players"}) {
        auto* layer = Child(content->GetTransform(), name);
        Stretch(layer);
    }
    // Added after the layers, so the notice covers the marks at the top of the map.
    auto* notice = Place(content->GetTransform(), "SabotageMessage", {0.5f, 1}, {0, -40}, {800, 60});
    Fill(notice, {0.6f, 0.1f, 0.1f, 0.9f});
    Translated(Label(notice->GetTransform(), "Label", {0, 0}, {780, 50}, 28, kWhite, "Communications sabotaged"),
               "hud_comms_sabotaged");
    Grouped<UIComponent>(notice, false);
}

void BuildEmergency(Transform& hud) {
    auto* rt = Place(hud, "HUDGameEmergencyButton", {0.5f, 0.5f}, {0, 0}, {560, 560});
    Fill(rt, HUDTemplates::kPanel);
    // Content is left empty here. The emergency templates stretch over their parent, so one
    // instantiated under Content fills the whole 560 unit square.
    auto* content = Child(rt->GetTransform(), "Content");
    Stretch(content);
    rt->GetGameObject().AddComponent<HUDGameEmergencyButton>();
}

// The map's own emergency button with its count and timer lines.
void BuildEmergencyContent(GameObject& root, Color face, const char* caption, const char* key) {
    // Stretching makes the root take the size of whatever it is placed under; the offsets below
    // count from its middle. The button ends at -110, the count takes -150 to -190 and the timer
    // -200 to -240, all within the 280 that the square allows.
    Stretch(Rect(root));
    Transform& t = root.GetTransform();
    auto* button = Place(t, "Button", {0.5f, 0.5f}, {0, 40}, {300, 300});
    CaptionButton(button, face, caption, 36);
    TranslatedCaption(button->GetTransform(), key);
    Label(t, "EmergencyRemaningText", {0, -170}, {520, 40}, 26, kWhite);
    Label(t, "TimerLabel", {0, -220}, {520, 40}, 30, kWhite, HUDGameEmergencyButton::TIMER_ZERO);
}

// The status picture's states: empty, or one per canned message, each entered by its trigger
// and left by "Empty" or at its end.
std::shared_ptr<const animation::AnimatorController> StatusMessageController() {
    using namespace animation;
    // Assembles the controller as plain data: a resting state, and for each message a trigger, a
    // state and the transitions in and out. The trigger has the same name as its state, so code
    // that fires a message needs just one string.
    auto c = std::make_shared<AnimatorController>();
    c->name = "HUDGameStatusMessage";
    AnimatorLayer layer;
    layer.defaultState = "EmptyState";
    layer.states.push_back({"EmptyState", "", 1, "", {}, {}});
    // A further message only needs its name in this list, since everything else is derived from
    // it.
    for (const char* message : {"TaskCompleted"}) {
        c->parameters.push_back({message, ParameterType::Trigger});
        // The transition back has no condition but an exit time of 1, so the message state plays
        // through once and then returns to empty by itself.
        StateTransition back{"EmptyState", {}, true, 1};
        layer.states.push_back({message, "", 1, "", {}, {back}});
        layer.anyStateTransitions.push_back({message, {{message, ConditionMode::If, 0}}, false, 1});
    }
    c->parameters.push_back({"Empty", ParameterType::Trigger});
    // It starts from any state, so firing "Empty" also cuts short a message that is still playing.
    layer.anyStateTransitions.push_back({"EmptyState", {{"Empty", ConditionMode::If, 0}}, false, 1});
    // The layer is copied into the controller, so its states and transitions must be complete by
    // now.
    c->layers.push_back(layer);
    return c;
}

void BuildStatusMessage(Transform& hud) {
    auto* rt = Place(hud, "HUDGameStatusMessage", {0.5f, 0.5f}, {0, 160}, {900, 120});
    auto* status = rt->GetGameObject().AddComponent<HUDGameStatusMessage>();
    status->gameStatusLabel = Label(rt->GetTransform(), "Label", {0, 0}, {900, 100}, 56, kWhite);
    // The animated badge and the plain label are both centred in the message area, so they would
    // be drawn over each other if both showed. The animator sits on the badge and leaves the label
    // alone.
    auto* anim = Place(rt->GetTransform(), "Animation", {0.5f, 0.5f}, {0, 0}, {500, 100});
    Fill(anim, {0.3f, 0.8f, 0.35f, 0.9f});
    Translated(Label(anim->GetTransform(), "Label", {0, 0}, {480, 90}, 44, kWhite, "TASK COMPLETED"),
               "hud_task_completed", true);
    status->gameStatusAnimationComponet = Grouped<UIComponent>(anim);
    status->gameStatusAnimator = anim->GetGameObject().AddComponent<animation::Animator>();
    status->gameStatusAnimator->SetController(StatusMessageController());
}

// Pooled objects placed in the meeting room and the reveal. A mark's root faces the game camera,
// so it and its parts lie in the screen's plane; its parts draw `above` orders over it.
render::SpriteRenderer* BuildWorldMark(GameObject& root, Color c, engine::Vector2 size, int above = 0) {
    auto* s = root.AddComponent<render::SpriteRenderer>();
    s->color = c;
    s->size = size;
    // Orders are counted from one shared base, not per mark. A part with above = 1 is drawn over
    // its own root and also over the roots of other marks that overlap it.
    s->sortingOrder = HUDTemplates::kWorldMarkOrder + above;
    return s;
}

// Meant for the root alone: child parts turn along with it.
void FacingMark(GameObject& root) { root.AddComponent<render::CameraFacing>(); }

// The frame places an avatar by its cell's corner: the picture sits in the middle of the cell
// (0.55 of the frame, 1.375 of the avatar's own 0.4 size).
void BuildAvatar(GameObject& root) {
    GameObject* picture = GameObject::Create("Picture", &root.GetTransform());
    // The cell is 0.55 / 0.4 = 1.375 wide in the avatar's own units, and half of that is 0.6875.
    // If the frame's cell or the avatar's scale changes, this offset has to be worked out again.
    picture->GetTransform().SetLocalPosition({0.6875f, 0.6875f, 0});
    auto* a = root.AddComponent<HUDAvatarPlayerVoted>();
    a->spriteRendererPlayerMask = BuildWorldMark(*picture, kWhite, {1, 1}, 1);
}

// The canvas version of the avatar, for the row of skipped votes. It uses the same component as
// BuildAvatar but fills the image and text fields and leaves the sprite renderer unset, so
// HUDAvatarPlayerVoted has to work with either set.
void BuildSkipAvatar(GameObject& root) {
    auto* rt = Rect(root);
    rt->SetSizeDelta({48, 48});
    auto* a = root.AddComponent<HUDAvatarPlayerVoted>();
    a->imagePlayerMask = Fill(rt, kWhite);
    a->text = Label(root.GetTransform(), "Text", {0, 0}, {48, 48}, 24, {0, 0, 0, 1});
}

}  // namespace

// Registers the builders; none of them runs here, they run when a path is instantiated. The three
// other template classes go first, so where a path is claimed twice theirs is the one kept.
void HUDTemplates::Register(engine::Engine& e) {
    HUDLobbyTemplates::Register(e);
    // The lobby's settings object opens the match settings.
    MenuInteractableScreens::Of(e).gameSettings = [] { return UIWidget::FindWidget<GameConfigurationWidget>(); };
    HUDHintTemplates::Register(e);
    HUDDeathCinematicTemplates::Register(e);
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        // A path that already has a template is left alone. The first registration wins, and
        // running Register again does not replace these builders.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(HUDStateMeetingWidget::kVoteTrigger, [](GameObject& r) { GameObject::Create("Collider", &r.GetTransform()); });
    add(HUDStateMeetingWidget::kTombstone, [](GameObject& r) {
        FacingMark(r);
        BuildWorldMark(r, HUDTemplates::kTombstone, {0.8f, 1.0f});
        GameObject* fresh = GameObject::Create("Fresh", &r.GetTransform());
        BuildWorldMark(*fresh, HUDTemplates::kTombstoneFresh, {0.4f, 0.4f}, 1);
        // The dust of a landing falling tombstone, at its foot.
        GameObject* dust = GameObject::Create("Dust", &r.GetTransform());
        // The tombstone is 1 unit tall, so its foot is at -0.5 and the dust, 0.4 tall, lies across
        // it from -0.65 to -0.25. It is 1.4 wide against 0.8, so it shows 0.3 on either side.
        dust->GetTransform().SetLocalPosition({0, -0.45f, 0});
        BuildWorldMark(*dust, {0.75f, 0.7f, 0.6f, 0.6f}, {1.4f, 0.4f}, 1);
        // Created switched off and then handed to the triggerer as its container, so a tombstone
        // that merely appears shows no dust.
        dust->SetActive(false);
        auto* effect = r.AddComponent<VFXTriggerer>();
        effect->container = dust;
        effect->turnOffOnTimer = true;
        effect->timer = 1;
        r.AddComponent<SpriteDisplacer>();
    });
    add(HUDStateMeetingWidget::kVoteReady, [](GameObject& r) {
        FacingMark(r);
        BuildWorldMark(r, HUDTemplates::kVoteReady, {0.5f, 0.5f});
    });
    add(HUDStateMeetingWidget::kResultsFrame, [](GameObject& r) {
        FacingMark(r);
        BuildWorldMark(r, HUDTemplates::kResultsFrame, {0.3f, 0.85f});
        r.AddComponent<HUDMeetingResultsContiner>();
    });
    // Two templates share one avatar component: this one is a sprite for the frames in the meeting
    // room, the next a canvas image for the skip row.
    add(HUDMeetingResultsContiner::kAvatar, BuildAvatar);
    add(HUDStateMeetingWidget::kSkipAvatar, BuildSkipAvatar);
    add(HUDChatInput::kFeedLine, [](GameObject& r) {
        auto* rt = Rect(r);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The same constant sets the scroll step in BuildChat, so a line built with another height
        // would put the wheel out of step with the feed.
        rt->SetSizeDelta({460, HUDChatInput::FEED_LINE_HEIGHT});
        auto* t = r.AddComponent<ui::Text>();
        t->fontSize = 22;
        t->color = kWhite;
        // Lets the wheel and the pointer through to the scroll view behind the line.
        t->raycastTarget = false;
        t->alignment = ui::TextAnchor::MiddleLeft;
    });
    add(HUDChatInput::kBubble, [](GameObject& r) {
        FacingMark(r);
        // Beside the speaker's head; the layout raises it by the text's height.
        r.GetTransform().SetLocalPosition({0, 0, 0.8f});
        BuildWorldMark(r, HUDTemplates::kBubble, {2, 1});
        GameObject* text = GameObject::Create("Text", &r.GetTransform());
        auto* t = text->AddComponent<render::TextRenderer>();
        // The text does not go through BuildWorldMark, so its order is set by hand. One above the
        // bubble's own keeps the words from being covered by it.
        t->sortingOrder = HUDTemplates::kWorldMarkOrder + 1;
        t->color = {0.05f, 0.05f, 0.08f, 1};
        t->lineHeight = 0.4f;
        r.AddComponent<HUDChatMessageBubble>();
    });
    add(HUDChatInput::kFishBubble, [](GameObject& r) {
        FacingMark(r);
        r.GetTransform().SetLocalPosition({0, 0, 1.4f});  // over the catcher's head
        BuildWorldMark(r, HUDTemplates::kBubble, {1.6f, 1.2f});
        // The catch's line is kept, but the bubble shows the fish's picture instead.
        GameObject* text = GameObject::Create("Text", &r.GetTransform());
        text->AddComponent<render::TextRenderer>()->text = "";
        // Hides the text object only; the bubble's root and its other children stay active.
        text->SetActive(false);
        GameObject* fish = GameObject::Create("FishImage", &r.GetTransform());
        fish->GetTransform().SetLocalPosition({0, 0, -0.01f});
        // The fish pictures are about 1.8 units wide: shown at 0.6 they fit inside the bubble.
        fish->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
        auto* picture = fish->AddComponent<render::SpriteRenderer>();
        picture->sortingOrder = HUDTemplates::kWorldMarkOrder + 1;
        // This is the size before the scale. Scaled by 0.6 the picture is 1.08 by 0.69, within the
        // bubble's 1.6 by 1.2.
        picture->size = {1.8f, 1.15f};
        picture->color = {0.35f, 0.65f, 0.9f, 1};
        GameObject* badge = GameObject::Create("MaxWeight", &r.GetTransform());
        badge->GetTransform().SetLocalPosition({0.6f, 0.45f, -0.02f});
        auto* mark = badge->AddComponent<render::SpriteRenderer>();
        // The badge spans x 0.425 to 0.775 and y 0.275 to 0.625, while the fish reaches 0.54 and
        // 0.345. They overlap at that corner, so the badge needs an order above the fish's.
        mark->sortingOrder = HUDTemplates::kWorldMarkOrder + 2;
        mark->size = {0.35f, 0.35f};
        mark->color = {0.98f, 0.8f, 0.2f, 1};
        badge->SetActive(false);
        r.AddComponent<HUDChatFishCaughtBubble>();
    });
    // Builds either kind of line, a task or a repair. The flag picks the colours, the icon's
    // object name and the component; the shape is shared so that both kinds line up in one list.
    auto entry = [](GameObject& r, bool sabotage) {
        auto* rt = Rect(r);
        rt->SetAnchors({0, 1}, {0, 1});
        // With anchors and pivot in the top left corner, a line's position is its own top left
        // corner measured from the list's, and extra height grows downwards.
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({HUDTaskEntry::WIDTH, 40});
        Fill(rt, HUDTemplates::kPanel)->raycastTarget = false;
        auto* icon = Place(rt->GetTransform(), sabotage ? "TaskIcon" : "TaskIconGroup", {0, 0.5f}, {20, 0}, {24, 24});
        Fill(icon, sabotage ? Color{0.85f, 0.2f, 0.2f, 1} : Color{0.9f, 0.9f, 0.9f, 1})->raycastTarget = false;
        auto* text = Label(rt->GetTransform(), "TaskDescription", {20, 0}, {250, 36}, 20,
                           sabotage ? Color{1, 0.45f, 0.45f, 1} : kWhite);
        text->alignment = ui::TextAnchor::MiddleLeft;
        // The label follows the line's height, which follows the label's text.
        if (ui::RectTransform* label = text->GetRectTransform()) {
            label->SetAnchors({0.5f, 0}, {0.5f, 1});
            // Against anchors at 0 and 1 a height delta of 0 makes the label as tall as its line:
            // 40 at first, 60 if the line grows to 60. This replaces the 36 passed to Label above.
            label->SetSizeDelta({250, 0});
            label->SetAnchoredPosition({20, 0});
        }
        // The group is added before the entry component, so it is already there when that
        // component is created.
        r.AddComponent<ui::CanvasGroup>();
        if (sabotage)
            r.AddComponent<HUDTaskSabotageEntry>();
        else
            r.AddComponent<HUDTaskPlayerEntry>();
    };
    // The lambda is captured by value because the builder runs after Register has returned, when a
    // reference to the local would dangle. The summary builders below do the same.
    add(HUDTasks::kTaskEntry, [entry](GameObject& r) { entry(r, false); });
    add(HUDTasks::kSabotageEntry, [entry](GameObject& r) { entry(r, true); });
    // The line of a role without tasks; key is its text's key.
    auto summary = [](GameObject& r, const char* text, const char* key) {
        auto* rt = Rect(r);
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({HUDTaskEntry::WIDTH, 44});
        rt->SetAnchoredPosition({0, 0});
        Fill(rt, {0.35f, 0.08f, 0.1f, 1})->raycastTarget = false;
        // 16 narrower than the line, which leaves a margin of 8 on each side.
        ui::Text* label = Label(rt->GetTransform(), "Label", {0, 0}, {HUDTaskEntry::WIDTH - 16, 40}, 20, kWhite, text);
        // The key's first character is read, so it must not be null. An empty key leaves the label
        // untranslated.
        if (*key) Translated(label, key);
    };
    add(HUDTasks::kTurncloakCore,
        [summary](GameObject& r) { summary(r, "Kill the crew and sabotage", "hud_summary_turncloak"); });
    add(HUDTasks::kTurncloakHideAndSeek,
        [summary](GameObject& r) { summary(r, "Find and catch the crew", "hud_summary_seeker"); });
    add(HUDTasks::kJester, [summary](GameObject& r) { summary(r, "Get yourself voted out", "hud_summary_jester"); });
    add(HUDTasks::kSheriff,
        [summary](GameObject& r) { summary(r, "Find and stop the Turncloak", "hud_summary_sheriff"); });
    // Reuses the look of the other summaries, but a component of its own is added because this one
    // is held by HUDTasks as a HUDTaskCrewmateSummary and not as a plain object.
    add(HUDTasks::kCrewmate, [summary](GameObject& r) {
        summary(r, "", "");
        r.AddComponent<ui::CanvasGroup>();
        r.AddComponent<HUDTaskCrewmateSummary>();
    });
    add(kTaskArrow, [](GameObject& r) {
        auto* rt = Rect(r);
        // Anchored to the bottom left corner, so a position given to the arrow counts from that
        // corner of its parent. The arrow ignores the pointer to leave buttons under it usable.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({36, 52});
        Fill(rt, {0.95f, 0.85f, 0.3f, 1})->raycastTarget = false;
    });
    add(UiHudIndicators::kIndicator, [](GameObject& r) {
        auto* rt = Rect(r);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({90, 40});
        r.AddComponent<ui::CanvasGroup>();
        Fill(Place(r.GetTransform(), "Arc", {0.5f, 0.5f}, {0, 10}, {90, 12}), {1, 0.9f, 0.6f, 1})->raycastTarget =
            false;
        Fill(Place(r.GetTransform(), "Icon", {0.5f, 0.5f}, {0, -8}, {20, 20}), {1, 1, 1, 1})->raycastTarget = false;
        // Each indicator starts inactive, so whoever instantiates one has to switch it on once it
        // is placed.
        r.SetActive(false);
    });
    add(kVentArrow, [](GameObject& r) {
        auto* rt = Rect(r);
        rt->SetSizeDelta({60, 60});
        // The fill keeps its raycast target, unlike the task arrow's, so this arrow can receive
        // presses.
        Fill(rt, {0.6f, 0.9f, 0.6f, 1});
        r.AddComponent<HUDVentTraveler>();
    });
    add(HUDMinimap::kTaskEntry, [](GameObject& r) {
        auto* rt = Rect(r);
        rt->SetSizeDelta({34, 34});
        ui::Image* icon = Fill(rt, {0.95f, 0.85f, 0.3f, 1});
        // Marks that only inform ignore the pointer, as on the player and the special entries
        // below; the sabotage entry is the one built as a button.
        icon->raycastTarget = false;
        TaskPicture(*icon);  // a repair's entry takes the sabotage icon instead
    });
    add(HUDMinimap::kPlayerEntry, [](GameObject& r) {
        auto* rt = Rect(r);
        rt->SetSizeDelta({30, 30});
        Fill(rt, {0.3f, 0.75f, 1, 1})->raycastTarget = false;
    });
    // Three entries that differ only in colour. The lambda keeps its own copy of color because the
    // builder runs long after the loop's variables are gone.
    for (auto [path, color] : {std::pair{HUDMinimap::kVitalsEntry, Color{0.4f, 0.85f, 0.5f, 1}},
                               std::pair{HUDMinimap::kAdminMapEntry, Color{0.45f, 0.6f, 0.95f, 1}},
                               std::pair{HUDMinimap::kCamerasEntry, Color{0.85f, 0.55f, 0.95f, 1}}})
        add(path, [color = color](GameObject& r) {
            auto* rt = Rect(r);
            rt->SetSizeDelta({40, 40});
            Fill(rt, color)->raycastTarget = false;
        });
    add(HUDMinimap::kSabotageEntry, [](GameObject& r) {
        auto* rt = Rect(r);
        rt->SetSizeDelta({56, 56});
        Fill(rt, {0, 0, 0, 0});  // the button's area; the icon is the look
        r.AddComponent<ui::Button>();
        Fill(Place(r.GetTransform(), "EntryIcon", {0.5f, 0.5f}, {0, 0}, {46, 46}), {1, 0.8f, 0.8f, 1})->raycastTarget =
            false;
        // Added after the icon and as large as the button, so it darkens both as it fills. It
        // ignores the pointer to leave presses to the button, and the amount of 0 set below means
        // nothing is dark at first.
        auto* cooldown = Fill(Place(r.GetTransform(), "Cooldown", {0.5f, 0.5f}, {0, 0}, {56, 56}), {0, 0, 0, 0.6f});
        cooldown->type = ui::Image::Type::Filled;
        cooldown->raycastTarget = false;
        cooldown->SetFillAmount(0);
    });
    // The maps differ in face colour and caption while the layout comes from the shared helper. A
    // further map needs a path and a call of its own.
    add("Prefabs/UI/HUD/EmergencyButton/EmergencyButton-map-spaceship", [](GameObject& r) {
        BuildEmergencyContent(r, {0.8f, 0.15f, 0.15f, 1}, "EMERGENCY", "hud_emergency");
    });
    add("Prefabs/UI/HUD/EmergencyButton/EmergencyButton-map-hauntedmansion", [](GameObject& r) {
        BuildEmergencyContent(r, {0.72f, 0.55f, 0.2f, 1}, "RING THE BELL", "hud_ring_the_bell");
    });
    add(HUDStateLobbyWidget::kButtonNotification, [](GameObject& r) {
        auto* rt = Rect(r);
        // Anchored to the top right corner of its parent, so the badge stays on that corner
        // whatever the size of the button it is put on.
        rt->SetAnchors({1, 1}, {1, 1});
        rt->SetSizeDelta({28, 28});
        Fill(rt, {0.9f, 0.15f, 0.15f, 1})->raycastTarget = false;
        r.AddComponent<ui::CanvasGroup>();
        r.AddComponent<UIComponent>();
    });
}

// Builds the whole HUD under the given canvas. Later children are drawn over earlier ones, so a
// new panel must be inserted at the height where it should appear.
void HUDTemplates::BuildGameHud(Transform& canvas) {
    // The map world shows under the HUD: the canvas backdrop stays see-through.
    if (Transform* back = canvas.Find("Background"))
        if (auto* image = back->GetGameObject().GetComponent<ui::Image>()) image->color = Color{0, 0, 0, 0};
    auto* hud = Child(canvas, "HUD");
    Stretch(hud);
    Transform& h = hud->GetTransform();
    // The three state panels come first and lie lowest. Chat, status message, minimap and
    // emergency window are added after them and so are drawn over whichever panel shows.
    BuildLobby(h);
    BuildInGame(h);
    BuildMeeting(h);
    // Always active: they listen from their first frame, whatever panel shows.
    auto* vents = Child(h, "HUDVentPointer");
    Stretch(vents);
    // Holds the path of the arrow's template; Register adds the builder for it.
    vents->GetGameObject().AddComponent<HUDVentPointer>()->pointerPrefab = HUDTemplates::kVentArrow;
    auto* audio = Child(h, "UiHudIndicators");
    Stretch(audio);
    audio->GetGameObject().AddComponent<UiHudIndicators>()->audioRect = audio;
    BuildChat(h);
    BuildChatButton(h);
    BuildStatusMessage(h);
    BuildMinimap(h);
    BuildEmergency(h);
    // Adds nothing without touch controls. The touch joystick and use button lie over the panels
    // built so far, but under the emote wheel, the hints and the cinematics.
    HUDTemplates::BuildMobileControls(h);
    BuildCorner(h);
    FishingHudTemplates::Build(h);
    FishingCollectionTemplates::BuildHud(h);
    HUDLobbyTemplates::Build(h);
    // Tutorials sit under the cinematics, which cover the whole screen.
    HUDHintTemplates::Build(h);
    // The lobby's wardrobe opens the cosmetics room over the HUD and its tutorials.
    if (engine::Engine& e = h.GetGameObject().GetEngine(); e.HasTemplate(CosmeticRoomWidget::kTemplate))
        e.Instantiate(CosmeticRoomWidget::kTemplate, &h);
    HUDCinematicTemplates::Build(h);
    // Over everything of the HUD, so the match can be left during a cinematic too.
    HUDSettingsTemplates::Build(h);
    // These two have no parent, like the frame-rate canvas, so destroying the HUD's tree does not
    // take them along. Each call of BuildGameHud creates them anew, so it should run once per
    // scene.
    GameObject::Create("AudioEventsController", nullptr)->AddComponent<AudioEventsController>();
    GameObject::Create("HUDConsoleMessages", nullptr)->AddComponent<HUDConsoleMessages>();
}
