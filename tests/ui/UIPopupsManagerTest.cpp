/*
 * Drives the popup manager from outside through events and checks what it leaves behind. The
 * fixture registers templates, loads a scene holding one manager, runs a frame and then subscribes
 * to close events; tests must call LoadMenu before they request anything. Requests go through the
 * shared EventManager, and results are read from the manager's popup list, the visibility of the
 * popups, the flag in InputService and the recorded closes. The friend code test is the exception:
 * it builds its own engine and scene for each case and sends no request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "app/ClientSceneTemplates.h"
#include "ui/ConfirmationPopup.h"
#include "ui/UIPopupsManager.h"

using engine::Engine;
using engine::GameObject;

namespace {

// A plain popup; `closable` is its back-key setting.
class PlainPopup : public UIPopup {
protected:
    void OnPopupUpdate() override {}
};

struct UIPopupsManagerTest : ::testing::Test {
    Engine engine;
    // Popups in the order their close events arrived, compared by address. A popup that closes
    // twice is listed twice, and nothing is recorded before LoadMenu has subscribed.
    std::vector<const UIPopup*> closed;
    EventManager::SubscriptionId closeSub = 0;

    void SetUp() override {
        ClientSceneTemplates::Register(engine);
        RegisterPlain("Test/HowToPlay", true);
        RegisterPlain("Test/Stubborn", false);
        RegisterPlain("Test/FriendCode", true);
    }
    // The setting is captured by value because the builder runs later, after this call and its
    // parameter are gone.
    void RegisterPlain(const std::string& path, bool closable) {
        engine.RegisterTemplate(path, [closable](GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<PlainPopup>()->canHideWithBack = closable;
        });
    }
    // Loads the menu scene with extra registry entries; returns its manager.
    UIPopupsManager* LoadMenu() {
        engine.RegisterScene("TestMenu", [](engine::Scene&) {
            GameObject* g = GameObject::Create("Popups");
            g->AddComponent<ui::RectTransform>();
            auto* m = g->AddComponent<UIPopupsManager>();
            // This assignment replaces the whole registry, so the test entries have to be added
            // after it or they would be lost.
            m->popupData = ClientSceneTemplates::PopupRegistry();
            m->popupData.popupsData[PopupType::HowToPlay] = "Test/HowToPlay";
            m->popupData.popupsData[PopupType::GuestBlocker] = "Test/Stubborn";
            m->popupData.popupsData[PopupType::FriendCodeChooser] = "Test/FriendCode";
            m->popupData.popupsData[PopupType::EditName] = "";  // registered without template
        });
        engine.LoadScene("TestMenu");
        // The frame passes before the subscription below, so closes raised during start-up would
        // not end up in the list.
        engine.Step(1.0f / 60);
        closeSub = EventManager::Instance()->Subscribe<ClosePopupEvent>(
            [this](const ClosePopupEvent& e) { closed.push_back(e.popup); });
        // The manager's object is inactive until the first request, so the search has to find
        // inactive objects too.
        return engine.FindObjectOfType<UIPopupsManager>(true);
    }
    // Tests inspect the manager straight after this call without running a frame, so they depend
    // on the event being handled before Trigger returns.
    void Request(PopupType t) {
        ShowPopupEvent e;
        e.popupType = t;
        EventManager::Instance()->Trigger(e);
    }
    // Fills in the title and the two answers only. Passing nullptr for an answer gives an empty
    // std::function, which stands for "no callback".
    void Confirm(std::string title, std::function<void()> onConfirm, std::function<void()> onCancel) {
        PopupConfirmationEvent e;
        e.popupType = PopupType::Confirmation;
        e.title = std::move(title);
        e.onConfirm = std::move(onConfirm);
        e.onCancel = std::move(onCancel);
        EventManager::Instance()->Trigger(e);
    }
    // Looks up without creating anything. Null means either that the type has no entry or that the
    // object stored there is not a T.
    template <class T>
    T* Popup(UIPopupsManager* m, PopupType t) {
        auto it = m->popupsList.find(t);
        return it == m->popupsList.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    // Counts frames, not seconds: at 0.05 s each, Run(10) covers 0.5 s and Run(6) covers 0.3 s.
    void Run(int frames) { engine.StepFrames(frames, 0.05f); }
};

TEST_F(UIPopupsManagerTest, ReusesOneInstancePerTypeAndPutsTheLatestOnTop) {
    UIPopupsManager* m = LoadMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->GetGameObject().ActiveSelf());  // resting until the first request
    Confirm("First", nullptr, nullptr);
    auto* confirmation = Popup<ConfirmationPopup>(m, PopupType::Confirmation);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(m->GetGameObject().ActiveSelf());
    EXPECT_EQ(confirmation->titleText->GetText(), "First");
    // Confirm() sets no button label, so this text is the default and does not come from the
    // event.
    EXPECT_EQ(confirmation->confirmButtonText->GetText(), "Confirm");
    Request(PopupType::HowToPlay);
    auto* help = Popup<UIPopup>(m, PopupType::HowToPlay);
    ASSERT_NE(help, nullptr);
    // Later siblings are drawn over earlier ones, so index 1 of two children is the top place.
    EXPECT_EQ(help->GetTransform().GetSiblingIndex(), 1);
    Confirm("Second", nullptr, nullptr);  // same type again: the payload is replaced, no copy
    EXPECT_EQ(Popup<ConfirmationPopup>(m, PopupType::Confirmation), confirmation);
    EXPECT_EQ(confirmation->titleText->GetText(), "Second");
    // Reopening moves the existing object to the end: confirmation goes from index 0 to 1 and help
    // drops to 0, while the child count below stays at two.
    EXPECT_EQ(confirmation->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(m->GetTransform().ChildCount(), 2);
    // Half a second of frames shows that opening one popup does not make the other one close
    // later.
    Run(10);
    EXPECT_TRUE(confirmation->IsVisible());
    EXPECT_TRUE(help->IsVisible());
}

TEST_F(UIPopupsManagerTest, MissingTypeIsLoggedAndShowsNothing) {
    UIPopupsManager* m = LoadMenu();
    // Capturing begins after the scene has loaded, so start-up messages cannot disturb the line
    // count.
    engine::LogCapture log;
    for (PopupType t : {PopupType::AddFriend, PopupType::EditName}) {
        // Cleared for each type, so that both failures must log exactly one line of their own.
        log.Clear();
        Request(t);
        const std::string expected =
            std::string("Missing popup key or value for ") + std::string(PopupTypeName(t)) + ", not showing...";
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        // "[yyyy/MM/dd HH:mm:ss.ff] " then the message.
        const std::string& line = lines[0].text;
        // The sizes are unsigned: with a shorter line the subtraction below would wrap round and
        // substr would throw, so the test has to stop here first.
        ASSERT_GE(line.size(), expected.size());
        // Only the tail is compared, because the time stamp in front changes from run to run.
        EXPECT_EQ(line.substr(line.size() - expected.size()), expected);
        EXPECT_EQ(line[0], '[');
    }
    // A failed request must leave no trace: the manager stays asleep, the list gets no empty entry
    // and the input flag stays down.
    EXPECT_FALSE(m->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m->popupsList.empty());
    EXPECT_FALSE(InputService::Instance()->isPopupOpen);
}

TEST_F(UIPopupsManagerTest, BackClosesEveryClosablePopupAndTheFlagIsSingle) {
    UIPopupsManager* m = LoadMenu();
    InputService* input = InputService::Instance();
    Request(PopupType::HowToPlay);
    Request(PopupType::GuestBlocker);
    Confirm("Sure?", nullptr, nullptr);
    EXPECT_TRUE(input->isPopupOpen);
    auto* help = Popup<UIPopup>(m, PopupType::HowToPlay);
    auto* stubborn = Popup<UIPopup>(m, PopupType::GuestBlocker);
    auto* confirmation = Popup<UIPopup>(m, PopupType::Confirmation);
    Run(10);
    // A single back event reaches all three open popups, not just the top one. Help and the
    // confirmation close, while the one registered with closable false ignores it.
    EventManager::Instance()->Trigger(InputBackEvent{});
    // Visibility drops as soon as hiding begins. The object itself is switched off later, which is
    // why its active state is checked after more frames have run.
    EXPECT_FALSE(help->IsVisible());
    EXPECT_FALSE(confirmation->IsVisible());
    EXPECT_TRUE(stubborn->IsVisible());
    // Closed in the order they were opened, each raising the close event.
    EXPECT_EQ(closed, (std::vector<const UIPopup*>{help, confirmation}));
    // One flag, not a count: cleared although one popup is still open.
    EXPECT_FALSE(input->isPopupOpen);
    Run(10);
    EXPECT_FALSE(help->GetGameObject().ActiveSelf());  // after its hide animation
    // Hiding a hidden popup still clears the flag and raises the close event again.
    input->isPopupOpen = true;
    help->Hide(false);
    EXPECT_FALSE(input->isPopupOpen);
    EXPECT_EQ(closed.back(), help);
    // Two closes from the back event plus the repeated Hide on help make three.
    EXPECT_EQ(closed.size(), 3u);
    Request(PopupType::HowToPlay);
    EXPECT_TRUE(input->isPopupOpen);
    // The closed popup was kept in the list, so the new request brings back the same instance.
    EXPECT_EQ(Popup<UIPopup>(m, PopupType::HowToPlay), help);
}

// All the cases answer the same popup type in turn. Those without a cancel callback follow cases
// that had one, so a callback left over from an earlier request would show up as an unexpected
// entry.
TEST_F(UIPopupsManagerTest, ConfirmationRunsExactlyOneCallbackPerAnswer) {
    UIPopupsManager* m = LoadMenu();
    std::vector<std::string> calls;
    auto onConfirm = [&] { calls.push_back("confirm"); };
    auto onCancel = [&] { calls.push_back("cancel"); };
    struct Case {
        const char* answer;
        bool withCancel;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"confirm", true, {"confirm"}}, {"cancel", true, {"cancel"}}, {"back", true, {"cancel"}},
        {"cancel", false, {}},          {"back", false, {}},          {"confirm", false, {"confirm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.withCancel ? "" : " without cancel callback"));
        calls.clear();
        // The explicit std::function is needed because a lambda and nullptr have no common type
        // for the conditional operator.
        Confirm("Leave?", onConfirm, c.withCancel ? std::function<void()>(onCancel) : nullptr);
        auto* popup = Popup<ConfirmationPopup>(m, PopupType::Confirmation);
        ASSERT_NE(popup, nullptr);
        Run(6);
        // Held as a std::string so that the comparisons below look at the text and not at
        // pointers.
        std::string answer = c.answer;
        if (answer == "confirm")
            popup->OnConfirmButton();
        else if (answer == "cancel")
            popup->OnCancelButton();
        else
            EventManager::Instance()->Trigger(InputBackEvent{});
        EXPECT_FALSE(popup->IsVisible());
        popup->Hide(false);  // a second close of a hidden popup answers nothing again
        Run(6);
        EXPECT_EQ(calls, c.expected);
    }
}

// No popup is requested here: the manager has to open the chooser by itself, judging by the user
// it finds.
TEST_F(UIPopupsManagerTest, FriendCodeChooserForASignedInUserWithoutCode) {
    struct Case {
        bool signedIn;
        const char* code;
        bool chooser;
    };
    const Case cases[] = {{true, "", true}, {true, nullptr, true}, {true, "neo#1234", false}, {false, nullptr, false}};
    for (const auto& c : cases) {
        // A new engine per case keeps scenes and popups apart. The last case also needs the users
        // set in earlier rounds to be gone.
        Engine fresh;
        ClientSceneTemplates::Register(fresh);
        fresh.RegisterTemplate("Test/FriendCode", [](GameObject& root) {
            root.AddComponent<ui::RectTransform>();
            root.AddComponent<PlainPopup>();
        });
        // The user has to be in place before the scene loads, since the manager makes its choice
        // within the few frames run below.
        if (c.signedIn) {
            ApiUser user;
            user.id = 7;
            // A null code leaves the field untouched, which is a different input from a code that
            // was set.
            if (c.code) user.friend_code = std::string(c.code);
            UserService::Instance()->SetUser(user, false);
        }
        fresh.RegisterScene("Menu", [](engine::Scene&) {
            GameObject* g = GameObject::Create("Popups");
            g->AddComponent<ui::RectTransform>();
            auto* m = g->AddComponent<UIPopupsManager>();
            m->popupData.popupsData[PopupType::FriendCodeChooser] = "Test/FriendCode";
        });
        fresh.LoadScene("Menu");
        fresh.StepFrames(3, 0.05f);
        auto* m = fresh.FindObjectOfType<UIPopupsManager>(true);
        ASSERT_NE(m, nullptr);
        auto it = m->popupsList.find(PopupType::FriendCodeChooser);
        // The order matters: first that an entry exists, then that its handle still points to a
        // popup, and only then its visibility.
        bool shown = it != m->popupsList.end() && it->second && it->second->IsVisible();
        // Streaming a null char pointer is undefined, hence the placeholder text.
        EXPECT_EQ(shown, c.chooser) << c.signedIn << " " << (c.code ? c.code : "(none)");
    }
}

}  // namespace
