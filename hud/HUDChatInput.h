#pragma once
// The match chat: a text input and the feed of received lines. Sending only raises
// InputSendChatMessageEvent; every line comes from a match event, the local player's own
// messages included.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Routine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UIWidget.h"

struct GamePlayerChatMessageReceivedEvent;
struct GamePlayerFishCaughtEvent;
struct GamePlayerGoneEvent;
struct GameStateUpdatedEvent;
struct GameRoundStartedEvent;
struct GameHideAllPopupsEvent;
struct InputBackEvent;
struct GameVoteCastedEvent;
class GamePlayer;
class HUDChatMessageBubble;
class HUDChatFishCaughtBubble;
namespace ui {
class Text;
}

enum class HUDChatInputFlag { Focus, Count };

class HUDChatInput : public UIWidgetOf<HUDChatInputFlag> {
public:
    static constexpr size_t FEED_MAX_SIZE = 50;
    static constexpr int MAX_CONSECUTIVE_MESSAGES = 4;
    static constexpr float MESSAGE_COOLDOWN = 5.0f;
    static constexpr float FOCUS_DELAY = 0.15f;
    static constexpr float UNFOCUSED_ALPHA = 0.6f;
    static constexpr const char* MESSAGE_PLAYER_FORMAT = "<color={0}>{1}. {2}:</color> {3}";
    static constexpr const char* MESSAGE_PLAYER_DEATH_FORMAT = "chat_message_dead";
    static constexpr const char* FISH_CAUGHT_COLOR = "<color=#ffd978>";
    static constexpr float BUBBLE_DEFAULT_X_OFFSET = 0.15f;
    static constexpr float FEED_LINE_HEIGHT = 30.0f;
    static constexpr const char* kFeedLine = "Prefabs/UI/HUD/Chat/HUDChatMessage";
    static constexpr const char* kBubble = "Prefabs/UI/HUD/Chat/HUDChatMessageBubble";
    static constexpr const char* kFishBubble = "Prefabs/UI/HUD/Chat/HUDChatFishCaughtBubble";

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    bool IsFocused() const { return isFocused; }
    void Focus(bool forceActiveInput);
    void UnFocus();
    void OnTriggerSubmitText();
    void OnTriggerInputClose();
    // The back key would act on the chat: shown in the lobby or in play, or focused in a meeting.
    bool ClosesOnBack() const;
    // Starts the scroll to the newest line, unless the widget is hidden or a reader who is typing
    // has scrolled up (vertical position above 0.15).
    void ScrollToBottomIfAvailable();
    // The feed's scroll view, found as the descendant "ScrollView".
    ui::ScrollRect* GetFeedScrollRect();

    // Applies the sending rules; true when the message went out.
    bool SubmitText(const std::string& message);

    // Drops the tenth and later repeat of a character (case ignored; white space between
    // repeats does not break the run).
    static std::string RemoveRepeatedCharacters(std::string_view text);

    const std::deque<std::string>& GetMessagesFeed() const { return messagesFeed; }
    // The last text each speaker's bubble shows, by player id.
    const std::map<uint8_t, std::string>& GetPlayerChatBubbles() const { return playerChatBubbles; }

    engine::Ref<ui::InputField> inputField;
    bool isFocused = false;
    bool canOpen = true;
    // Where the panel stands (anchored positions, set by the template): beside the lobby's
    // players list, and at the screen's left edge during a meeting, clear of the players standing
    // in the meeting room, who are voted for by pointing at them.
    engine::Vector2 lobbyPosition{};
    engine::Vector2 meetingPosition{};
    bool hasPlaces = false;
    float nextMessageAt = 0.0f;
    int consecutiveMessagesCount = 0;
    engine::RoutineHandle focusDelay;
    std::deque<std::string> messagesFeed;
    std::map<uint8_t, std::string> playerChatBubbles;
    std::map<uint8_t, engine::Ref<HUDChatFishCaughtBubble>> playertFishCaughtBubbles;
    // The drawn feed lines, oldest first, one per entry of messagesFeed.
    std::deque<engine::Ref<ui::Text>> feedLines;
    std::map<uint8_t, engine::Ref<HUDChatMessageBubble>> bubbles;
    std::vector<uint8_t> playersVoteEntries;
    engine::Ref<ui::ScrollRect> feedScrollRect;
    // Frames left of the scroll to the bottom: lay out, then set the position twice, one frame apart.
    int scrollToBottomSteps = 0;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnChatMessageReceived(const GamePlayerChatMessageReceivedEvent& e);
    void OnFishCaught(const GamePlayerFishCaughtEvent& e);
    void OnPlayerGone(const GamePlayerGoneEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
    void OnRoundStarted(const GameRoundStartedEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnInputBack(const InputBackEvent& e);
    void OnVoteCasted(const GameVoteCastedEvent& e);
    void ShowBubble(const GamePlayer& sender, const std::string& text);
    void PlayMessageSound(const GamePlayer& sender);
    void StepScrollToBottom();
    void LayoutFeed();

    ui::InputField* GetInputField();
    void TryKillFocusDelay();
    // Lets the consecutive-message counter fall by one for every cooldown that has passed.
    void DecaySpamCounter();
    std::string CreateChatMessageEntry(const GamePlayer& player, const std::string& message, bool format) const;
    void AddFeedLine(std::string line, bool fade = true);
    void CheckFeedLimit();
    void ClearChatFeed();
    static float Now();
};
