/*
 * Runs the chat panel: opening and focus, sending with filters and a spam limit, the scrolling
 * feed, and bubbles over speakers and players who catch fish. Typed text passes through SubmitText
 * and leaves as an event; messages reach the feed only when they come back through
 * OnChatMessageReceived. messagesFeed and feedLines are parallel queues and must change together.
 * Match state changes decide, through canOpen, whether the panel may open. Focus changes are
 * marked dirty and applied in OnUpdate, which also steps a delayed scroll to the bottom.
 */
#include "hud/HUDChatInput.h"

#include "core/Countdown.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/Censor.h"
#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "core/audio/AudioManager.h"
#include "hud/HUDChatFishCaughtBubble.h"
#include "hud/HUDChatMessageBubble.h"
#include "hud/MatchNetworkTime.h"
#include "core/pools/PoolManager.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/PopupEvents.h"

namespace {

bool IsMeeting(GameState s) { return s == GameState::MeetingReport || s == GameState::MeetingEmergency; }

// Text of only white space comes back empty. The casts matter because std::isspace is undefined
// for negative char values, which UTF-8 bytes can be.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// One UTF-8 code point starting at i (a stray byte counts alone).
size_t CodePointLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is
    // 0xE, so 3; 0xF0 >> 3 is 0x1E, so 4. A continuation byte in first place matches none and
    // counts as 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, which also keeps the loop
    // below inside the string.
    if (i + n > s.size()) n = 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Only single-byte characters are folded, so A equals a, while accented letters in two cases stay
// different.
std::string FoldCase(std::string_view cp) {
    if (cp.size() == 1) return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(cp[0]))));
    return std::string(cp);
}

bool IsSpace(std::string_view cp) { return cp.size() == 1 && std::isspace(static_cast<unsigned char>(cp[0])); }

}  // namespace

void HUDChatInput::OnInit() {
    UIWidgetOf::OnInit();
    // Each listener added here needs its removal in OnDestroy, or the event manager could call a
    // destroyed panel.
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDChatInput::OnChatMessageReceived);
        events->AddListener(this, &HUDChatInput::OnFishCaught);
        events->AddListener(this, &HUDChatInput::OnInputBack);
        events->AddListener(this, &HUDChatInput::OnHideAllPopups);
        events->AddListener(this, &HUDChatInput::OnGameStateUpdated);
        events->AddListener(this, &HUDChatInput::OnRoundStarted);
        events->AddListener(this, &HUDChatInput::OnPlayerGone);
        events->AddListener(this, &HUDChatInput::OnVoteCasted);
    }
    if (ui::InputField* field = GetInputField()) {
        engine::Ref<HUDChatInput> self(this);
        field->onSubmit.AddListener([self](const std::string&) {
            if (HUDChatInput* chat = self.Get()) chat->OnTriggerSubmitText();
        });
    }
}

void HUDChatInput::OnDestroy() {
    UIWidgetOf::OnDestroy();
    TryKillFocusDelay();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDChatInput::OnChatMessageReceived);
        events->RemoveListener(this, &HUDChatInput::OnVoteCasted);
        events->RemoveListener(this, &HUDChatInput::OnFishCaught);
        events->RemoveListener(this, &HUDChatInput::OnInputBack);
        events->RemoveListener(this, &HUDChatInput::OnHideAllPopups);
        events->RemoveListener(this, &HUDChatInput::OnGameStateUpdated);
        events->RemoveListener(this, &HUDChatInput::OnRoundStarted);
        events->RemoveListener(this, &HUDChatInput::OnPlayerGone);
    }
}

void HUDChatInput::OnUpdate() {
    UIWidgetOf::OnUpdate();
    // Comes before the dirty check because a pending scroll must advance on frames where nothing
    // else changed.
    StepScrollToBottom();
    if (!IsDirty()) return;
    if (IsDirty(HUDChatInputFlag::Focus)) {
        if (UIComponent* c = content.Get()) c->SetAlpha(isFocused ? 1.0f : UNFOCUSED_ALPHA);
    }
    MarkClean();
}

ui::InputField* HUDChatInput::GetInputField() {
    if (!inputField) {
        if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "InputField"))
            inputField = t->GetGameObject().GetComponent<ui::InputField>();
    }
    return inputField.Get();
}

// Clock in seconds for the spam counter; the match's own chat cooldown is compared with
// MatchNetworkTime instead.
float HUDChatInput::Now() { return engine::Time::Current().GameTime(); }

void HUDChatInput::Show(bool skipAnimation) {
    if (!canOpen) return;
    UIWidgetOf::Show(skipAnimation);
    TryKillFocusDelay();
    scrollToBottomSteps = 3;
    if (auto* time = TimeManager::Instance()) {
        engine::Ref<HUDChatInput> self(this);
        focusDelay = time->Delay(
            [self] {
                if (HUDChatInput* chat = self.Get()) chat->Focus(false);
            },
            FOCUS_DELAY);
    }
}

void HUDChatInput::Hide(bool skipAnimation) {
    UIWidgetOf::Hide(skipAnimation);
    // Without this, a Show followed quickly by Hide would focus the chat again after it closed.
    TryKillFocusDelay();
    UnFocus();
}

void HUDChatInput::TryKillFocusDelay() {
    if (focusDelay.IsRunning()) {
        if (Singleton<TimeManager>::HasInstance())
            if (auto* time = TimeManager::Instance()) time->Stop(focusDelay);
    }
    focusDelay = {};
}

// Tells the input service that the chat is open; the dirty flag brings the panel to full opacity
// at the next OnUpdate. UnFocus reverses both.
void HUDChatInput::Focus(bool forceActiveInput) {
    if (forceActiveInput)
        if (ui::InputField* field = GetInputField()) field->ActivateInputField();
    isFocused = true;
    MarkDirty(HUDChatInputFlag::Focus);
    if (auto* input = InputService::Instance()) input->SetIsChatOpen(true);
}

void HUDChatInput::UnFocus() {
    if (ui::InputField* field = GetInputField()) field->DeactivateInputField();
    isFocused = false;
    MarkDirty(HUDChatInputFlag::Focus);
    if (Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsChatOpen(false);
}

void HUDChatInput::OnTriggerSubmitText() {
    ui::InputField* field = GetInputField();
    const std::string message = Trim(field ? field->GetText() : std::string());
    GameRunner* runner = GameRunner::Current();
    const GameState state = runner ? runner->CurrentState() : GameState::Initializing;
    // Enter on an empty line closes the panel, except in a meeting, where it stays up. With no
    // runner the state is Initializing, so it closes too.
    if (message.empty()) {
        if (!IsMeeting(state)) Hide(false);
        return;
    }
    // A refused message stays in the field so the player can send it later.
    if (!SubmitText(message)) return;
    if (field) field->SetText("");
    Focus(false);
    if (state == GameState::Lobby) Hide(false);
}

void HUDChatInput::OnTriggerInputClose() {
    if (!IsVisible()) return;
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    switch (runner->CurrentState()) {
        case GameState::InGame:
        case GameState::Lobby:
            Hide(false);
            break;
        case GameState::MeetingReport:
        case GameState::MeetingEmergency:
            UnFocus();
            break;
        default:
            break;
    }
}

// Answers whether OnTriggerInputClose would change anything now, so the two must agree: hide in
// play or the lobby, unfocus in a meeting only while focused.
bool HUDChatInput::ClosesOnBack() const {
    if (!IsVisible()) return false;
    const GameRunner* runner = GameRunner::Current();
    if (!runner) return false;
    const GameState state = runner->CurrentState();
    if (state == GameState::InGame || state == GameState::Lobby) return true;
    return IsMeeting(state) && isFocused;
}

// Gives back one message for each MESSAGE_COOLDOWN passed, the first at nextMessageAt itself. With
// a count of 3 and 1.5 cooldowns past that time, two are given back, the count is 1 and
// nextMessageAt has moved on by two cooldowns.
void HUDChatInput::DecaySpamCounter() {
    const float now = Now();
    while (consecutiveMessagesCount > 0 && now >= nextMessageAt) {
        --consecutiveMessagesCount;
        nextMessageAt += MESSAGE_COOLDOWN;
    }
}

// Returns true only once the message has gone out as an event, which is when the caller clears the
// field. The refusals run from match rules to the spam limit to the filters, and only the spam
// limit tells the player why.
bool HUDChatInput::SubmitText(const std::string& message) {
    if (message.empty()) return false;
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    if (runner && runner->CurrentState() == GameState::InGame && local && !local.IsDead()) return false;
    if (local && local.Cooldowns().chatMessageAvailableAt != 0 &&
        MatchNetworkTime::Now() < local.Cooldowns().chatMessageAvailableAt)
        return false;
    // Decay first, or messages whose cooldown has passed would still count against the limit.
    DecaySpamCounter();
    if (consecutiveMessagesCount >= MAX_CONSECUTIVE_MESSAGES) {
        const int seconds = Countdown::CeilSeconds(nextMessageAt - Now());
        AddFeedLine(TranslateOrKey("chat_disable", seconds));
        return false;
    }
    const std::string filtered = RemoveRepeatedCharacters(Censor::Execute(message));
    // A message the censor empties is dropped without using up any of the allowance.
    if (filtered.empty()) return false;
    InputSendChatMessageEvent e;
    e.message = filtered;
    RaiseEvent(e);
    ++consecutiveMessagesCount;
    // Every send restarts the wait from now, so messages sent faster than the cooldown pile up in
    // the counter until MAX_CONSECUTIVE_MESSAGES stops them.
    nextMessageAt = Now() + MESSAGE_COOLDOWN;
    return true;
}

std::string HUDChatInput::RemoveRepeatedCharacters(std::string_view text) {
    std::vector<std::string_view> cps;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CodePointLength(text, i);
        cps.push_back(text.substr(i, n));
        i += n;
    }
    // A character goes when, looking back over itself, its repeats and the white space between
    // them, it is at least the tenth repeat.
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        const std::string folded = FoldCase(cps[i]);
        int repeats = 0;
        // Starts at the character itself, so it counts as the first repeat. Dropped characters
        // still count, as the walk reads the input and not out: twelve a's come out as nine, and
        // so do twelve letters mixing a and A.
        for (size_t j = i + 1; j-- > 0 && repeats < 10;) {
            if (FoldCase(cps[j]) == folded)
                ++repeats;
            else if (!IsSpace(cps[j]))
                break;
        }
        if (repeats < 10) out.append(cps[i]);
    }
    return out;
}

// With format false this gives the bare message. A dead sender's line comes from a translated
// format and a living one's from a fixed format, both filled with colour code, id, name and
// message in that order.
std::string HUDChatInput::CreateChatMessageEntry(const GamePlayer& player, const std::string& message,
                                                 bool format) const {
    if (!format) return message;
    std::string code;
    if (auto* data = DataService::Instance())
        if (auto color = data->GetColorById(player.looks.colorId)) code = Trim(color->code);
    const int id = player.id;
    if (player.isDead) return TranslateOrKey(MESSAGE_PLAYER_DEATH_FORMAT, code, id, player.name, message);
    return StringFormat(MESSAGE_PLAYER_FORMAT, code, id, player.name, message);
}

namespace {
PoolManager* Pool() { return Singleton<PoolManager>::HasInstance() ? PoolManager::Instance() : nullptr; }
// Hands the label back to the pool but leaves the Ref set, so the caller must drop its entry
// afterwards.
void Release(engine::Ref<ui::Text>& line) {
    if (ui::Text* t = line.Get())
        if (PoolManager* pool = Pool()) pool->ReleaseObject(&t->GetGameObject());
}
}  // namespace

void HUDChatInput::AddFeedLine(std::string line, bool fade) {
    engine::Transform* content = TransformExtensions::FindRecursive(&GetTransform(), "ChatFeedContent");
    engine::GameObject* g = content && Pool() ? Pool()->GetObject(kFeedLine, content) : nullptr;
    ui::Text* text = g ? g->GetComponent<ui::Text>() : nullptr;
    if (text) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*text, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorStroke);
        text->SetText(line);
        if (fade) {
            engine::Ref<ui::Text> ref(text);
            auto in = tween::To<float>([ref] { return ref.Get() ? ref->color.a : 1.0f; },
                                       [ref](float a) {
                                           if (auto* t = ref.Get()) t->color.a = a;
                                       },
                                       1.0f, 0.3f);
            in->From(0.0f).SetEase(tween::Ease::OutBack);
        } else {
            // A pooled label may come back with a partly faded alpha from its last use.
            text->color.a = 1.0f;
        }
    }
    // Both queues grow even when no label could be had, leaving a null Ref, so that index i means
    // the same line in each. The text is moved only now because SetText needed it above.
    messagesFeed.push_back(std::move(line));
    feedLines.push_back(text);
    // Trimming comes before the layout, so positions are worked out from the lines that remain. A
    // line added with fade false, as votes are, leaves the trim to a later fading line.
    if (fade) CheckFeedLimit();
    LayoutFeed();
    ScrollToBottomIfAvailable();
}

ui::ScrollRect* HUDChatInput::GetFeedScrollRect() {
    if (!feedScrollRect)
        if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "ScrollView"))
            feedScrollRect = t->GetGameObject().GetComponent<ui::ScrollRect>();
    return feedScrollRect.Get();
}

void HUDChatInput::ScrollToBottomIfAvailable() {
    if (!IsVisible()) return;
    ui::ScrollRect* scroll = GetFeedScrollRect();
    // Position 0 is the bottom. A focused reader who has scrolled more than 15% up is left alone;
    // otherwise new lines pull the view down.
    if (isFocused && scroll && scroll->VerticalNormalizedPosition() > 0.15f) return;
    scrollToBottomSteps = 3;
}

// Spreads the scroll over three frames: from 3, the first call lays the feed out and the next two
// set the position to the bottom, after the content has its new height.
void HUDChatInput::StepScrollToBottom() {
    if (scrollToBottomSteps <= 0) return;
    --scrollToBottomSteps;
    ui::ScrollRect* scroll = GetFeedScrollRect();
    if (!scroll) {
        scrollToBottomSteps = 0;
        return;
    }
    if (scrollToBottomSteps == 2)
        LayoutFeed();
    else
        scroll->SetVerticalNormalizedPosition(0);
}

void HUDChatInput::CheckFeedLimit() {
    while (messagesFeed.size() > FEED_MAX_SIZE) {
        messagesFeed.pop_front();
        if (!feedLines.empty()) {
            Release(feedLines.front());
            feedLines.pop_front();
        }
    }
}

void HUDChatInput::ClearChatFeed() {
    messagesFeed.clear();
    for (auto& line : feedLines) Release(line);
    feedLines.clear();
}

// Lines stack from the bottom of the feed's content, newest last; the content grows with them
// (never below the view's height) and the scroll view shows the part in view.
void HUDChatInput::LayoutFeed() {
    engine::Transform* content = TransformExtensions::FindRecursive(&GetTransform(), "ChatFeedContent");
    auto* rect = content ? content->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
    const int n = static_cast<int>(feedLines.size());
    float height = rect ? rect->SizeDelta().y : 0.0f;
    if (ui::ScrollRect* scroll = GetFeedScrollRect(); scroll && rect) {
        auto* view = scroll->GetGameObject().GetComponent<ui::RectTransform>();
        const float viewHeight = view ? view->GetRect().height : height;
        // With a view 10 lines high, 3 lines leave the content at 10 and 14 lines grow it to 14.
        height = std::max(viewHeight, FEED_LINE_HEIGHT * static_cast<float>(n));
        rect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, height);
    }
    for (int i = 0; i < n; ++i) {
        ui::Text* t = feedLines[i].Get();
        if (!t) continue;
        // Positions are measured from the content's centre, so -height / 2 is its bottom edge.
        // With 3 lines, the oldest has fromBottom 2 and sits 2.5 line heights above that edge; the
        // newest sits at half a line.
        const int fromBottom = n - 1 - i;
        t->GetGameObject().SetActive(true);
        if (auto* rt = t->GetGameObject().GetComponent<ui::RectTransform>())
            rt->SetAnchoredPosition({0, -height / 2 + FEED_LINE_HEIGHT * (fromBottom + 0.5f)});
    }
}

// A player has at most one bubble, kept by id and reused while it exists; a new one is taken from
// the pool and hung on the predicted state transform, or on the player's own when there is none.
void HUDChatInput::ShowBubble(const GamePlayer& sender, const std::string& text) {
    HUDChatMessageBubble* bubble = nullptr;
    if (auto it = bubbles.find(sender.id); it != bubbles.end()) bubble = it->second.Get();
    if (!bubble && Pool()) {
        engine::Transform* at = sender.statePredicted.Get() ? sender.statePredicted.Get() : &sender.GetTransform();
        engine::GameObject* g = Pool()->GetObject(kBubble, at);
        bubble = g ? g->GetComponent<HUDChatMessageBubble>() : nullptr;
        if (bubble) {
            bubble->Init();
            bubbles[sender.id] = bubble;
        }
    }
    if (!bubble) return;
    bubble->SetMessage(text);
    // Speakers on the right half of the screen get their bubble on one side, the others on the other.
    float direction = 1.0f;
    if (render::Camera* camera = render::Camera::Main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(sender.Position());
        const float half = static_cast<float>(camera->PixelWidth() / 2);
        // On a view 1920 pixels wide half is 960: x 1200 gives 1 and x 400 gives -1. Within 0.001
        // of the middle, or without a camera, it stays 1.
        if (std::fabs(screen.x - half) > 0.001f) direction = screen.x > half ? 1.0f : -1.0f;
    }
    bubble->SetDirectionAndOffsset(BUBBLE_DEFAULT_X_OFFSET, direction);
    bubble->Animate();
}

void HUDChatInput::OnVoteCasted(const GameVoteCastedEvent& e) {
    GameRunner* runner = GameRunner::Current();
    if (!runner || !IsMeeting(runner->CurrentState())) return;
    // One line per voter, however often the event arrives.
    if (std::find(playersVoteEntries.begin(), playersVoteEntries.end(), e.playerId) != playersVoteEntries.end()) return;
    auto it = runner->Players().find(e.playerId);
    GamePlayer* voter = it != runner->Players().end() ? it->second.Get() : nullptr;
    if (!voter) return;
    int waiting = 0;
    for (const auto& [id, ref] : runner->Players())
        if (GamePlayer* p = ref.Get(); p && !p->isDead && !runner->Votes().count(id)) ++waiting;
    std::string code;
    if (auto* data = DataService::Instance())
        if (auto color = data->GetColorById(voter->looks.colorId)) code = color->code;
    if (code.empty()) code = "#FFFFFF";  // an unknown colour still makes a colour tag, not raw text
    AddFeedLine(TranslateOrKey("player_voted_chat", code, static_cast<int>(voter->id), voter->name, waiting), false);
    playersVoteEntries.push_back(e.playerId);
}

void HUDChatInput::OnChatMessageReceived(const GamePlayerChatMessageReceivedEvent& e) {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    auto it = runner->Players().find(e.playerId);
    if (it == runner->Players().end() || !it->second) return;
    const GamePlayer& sender = *it->second;
    const LocalPlayerView local = LocalPlayerView::Current();
    // Messages from the dead reach only a dead local player.
    if (sender.isDead && !(local && local.IsDead())) return;
    const std::string text = Censor::Execute(e.message);
    if (text.empty()) return;
    playerChatBubbles[e.playerId] = text;
    ShowBubble(sender, text);
    AddFeedLine(CreateChatMessageEntry(sender, text, true));
    PlayMessageSound(sender);
    // When the player's own message uses up the allowance, the wait is announced right below it,
    // before a further try is refused.
    if (local.Is(&sender)) {
        DecaySpamCounter();
        if (consecutiveMessagesCount >= MAX_CONSECUTIVE_MESSAGES)
            AddFeedLine(TranslateOrKey("chat_disable", static_cast<int>(MESSAGE_COOLDOWN)));
    }
}

// Flat in a Core meeting, where everyone sits at one table; from the speaker elsewhere.
void HUDChatInput::PlayMessageSound(const GamePlayer& sender) {
    GameRunner* runner = GameRunner::Current();
    AudioManager* audio = Singleton<AudioManager>::HasInstance() ? AudioManager::Instance() : nullptr;
    if (!runner || !audio) return;
    static constexpr const char* kSound = "Sounds/SFX/SFX_ChatNotification";
    if (runner->Mode() == GameMode::Core && IsMeeting(runner->CurrentState())) {
        audio->Play(kSound, AudioType::Effect, 1);
        return;
    }
    const engine::Transform* at = sender.statePredicted.Get() ? sender.statePredicted.Get() : &sender.GetTransform();
    audio->PlayAtPosition(kSound, *at, AudioType::Effect, 1);
}

// The feed line is added for the local player's catches too, while the bubble shows only over
// other players. An unknown fish id is logged and adds neither.
void HUDChatInput::OnFishCaught(const GamePlayerFishCaughtEvent& e) {
    GameRunner* runner = GameRunner::Current();
    if (!runner || !e.player) return;
    auto* data = DataService::Instance();
    auto fish = data ? data->GetFishingItemById(e.fishId) : nullptr;
    if (!fish) {
        Logger::Error("Can't find fish caught {0}", static_cast<int>(e.fishId));
        return;
    }
    const std::string text = TranslateOrKey("fish_caught_chat_message", TranslateDataName(fish->name), e.fishWeight);
    AddFeedLine(CreateChatMessageEntry(*e.player, FISH_CAUGHT_COLOR + text, true));
    if (LocalPlayerView::Current().Is(e.player)) return;
    HUDChatFishCaughtBubble* bubble = nullptr;
    if (auto it = playertFishCaughtBubbles.find(e.player->id); it != playertFishCaughtBubbles.end())
        bubble = it->second.Get();
    engine::Transform* at = e.player->statePredicted.Get() ? e.player->statePredicted.Get() : &e.player->GetTransform();
    if (!bubble && Pool()) {
        engine::GameObject* g = Pool()->GetObject(kFishBubble, at);
        bubble = g ? g->GetComponent<HUDChatFishCaughtBubble>() : nullptr;
        if (bubble) {
            bubble->Init();
            playertFishCaughtBubbles[e.player->id] = bubble;
        }
    }
    if (!bubble) return;
    bubble->SetMessage(text);
    // Reaching the maximum counts: at a maximum of 12, 12.0 shows the badge and 11.9 does not.
    bubble->SetFishData(fish.get(), e.fishWeight >= static_cast<float>(fish->maxWeight));
    bubble->Animate();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayAtPosition("Sounds/SFX/SFX_FishingCaughtChatBubble", *at, AudioType::Effect, 1, 15.0f, 5.0f);
}

// Bubbles go back to the pool and their entries are erased, so a later player with the same id
// does not pick up an object the pool may have given to someone else.
void HUDChatInput::OnPlayerGone(const GamePlayerGoneEvent& e) {
    if (!e.player) return;
    playerChatBubbles.erase(e.player->id);
    if (auto it = bubbles.find(e.player->id); it != bubbles.end()) {
        if (HUDChatMessageBubble* b = it->second.Get())
            if (PoolManager* pool = Pool()) pool->ReleaseObject(&b->GetGameObject());
        bubbles.erase(it);
    }
    if (auto it = playertFishCaughtBubbles.find(e.player->id); it != playertFishCaughtBubbles.end()) {
        if (HUDChatFishCaughtBubble* b = it->second.Get())
            if (PoolManager* pool = Pool()) pool->ReleaseObject(&b->GetGameObject());
        playertFishCaughtBubbles.erase(it);
    }
}

void HUDChatInput::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    if (hasPlaces)
        if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>())
            rt->SetAnchoredPosition(IsMeeting(e.current) ? meetingPosition : lobbyPosition);
    if (IsMeeting(e.current)) {
        // Has to be set before Show, which returns at once while canOpen is false.
        canOpen = true;
        Show(false);
    } else if (e.previous == GameState::Lobby && e.current == GameState::InGame) {
        // From the lobby into play the chat closes but may be opened again, until OnRoundStarted
        // blocks it.
        canOpen = true;
        if (IsVisible()) Hide(false);
    }
}

// Blocks Show until a meeting or the next move from lobby to play sets canOpen again.
void HUDChatInput::OnRoundStarted(const GameRoundStartedEvent&) {
    canOpen = false;
    if (IsVisible()) Hide(false);
}

// Clears the voters along with the feed; otherwise a player who voted before would get no line in
// the next meeting.
void HUDChatInput::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    Hide(false);
    ClearChatFeed();
    playersVoteEntries.clear();
}

void HUDChatInput::OnInputBack(const InputBackEvent&) { OnTriggerInputClose(); }
