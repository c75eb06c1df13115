/*
 * Presses real buttons and toggles that carry the helper components and checks the side effect: a
 * sound, a haptic pulse or a popup request. Sounds are read back from the audio manager's running
 * sources, pulses from a recording device and requests from an event subscription. Helpers that
 * subscribe on the first frame need one engine step between building and pressing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "ui/PopupEvents.h"
#include "ui/buttons/ButtonHapticHelper.h"
#include "ui/buttons/ButtonHelper.h"
#include "ui/buttons/ButtonShowPopup.h"
#include "ui/buttons/ToggleHelper.h"
#include "ui/buttons/UISoundEffect.h"

namespace {

// Returns the names of the sources running now and, on the way, checks that each is a quiet,
// non-looping effect. Call it right after the press, without a frame in between, as the list holds
// running sources and is no history.
std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& s : AudioManager::Instance()->runningSources) {
        EXPECT_EQ(s.audioType, AudioType::Effect);
        EXPECT_FLOAT_EQ(s.volumeScale, 0.25f);
        EXPECT_FALSE(s.isLooping);
        out.push_back(s.name);
    }
    return out;
}

// The custom name counts for Custom alone; None and Default are given "x" and must ignore it. A
// number outside the enum, such as 7, yields no path.
TEST(UISoundEffectTest, PathPerEffect) {
    struct Case {
        ButtonSoundEffect effect;
        std::string custom;
        const char* path;  // nullptr: no sound
    };
    const Case cases[] = {
        {ButtonSoundEffect::None, "x", nullptr},
        {ButtonSoundEffect::Default, "x", "Sounds/UI/UISFX_Click"},
        {ButtonSoundEffect::Back, "", "Sounds/UI/UISFX_ClickBack"},
        {ButtonSoundEffect::Custom, "UISFX_Buy", "Sounds/UI/UISFX_Buy"},
        {ButtonSoundEffect::Custom, "", "Sounds/UI/UISFX_Click"},
        {static_cast<ButtonSoundEffect>(7), "", nullptr},
    };
    for (const Case& c : cases) {
        auto p = uisound::SoundPath(c.effect, c.custom);
        if (c.path) {
            // Stops the test before the dereference below, which is undefined for an empty
            // optional.
            ASSERT_TRUE(p.has_value()) << c.path;
            EXPECT_EQ(*p, c.path);
        } else {
            EXPECT_FALSE(p.has_value());
        }
    }
}

TEST(ButtonHelperTest, ClickPlaysTheChosenSoundAsAQuietEffect) {
    engine::Engine e;
    ui::Button* button = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("buy");
        button = go->AddComponent<ui::Button>();
        auto* h = go->AddComponent<ButtonHelper>();
        // No custom name is set, so the expected sound is the default click.
        h->soundEffect = ButtonSoundEffect::Custom;
    });
    AudioManager::Instance();
    e.Step(0.01f);  // subscribes on the first frame
    button->Press();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/UI/UISFX_Click"}));
}

TEST(ToggleHelperTest, SoundsOnlyWhenSwitchedOn) {
    engine::Engine e;
    ui::Toggle* toggle = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("music");
        toggle = go->AddComponent<ui::Toggle>();
        auto* h = go->AddComponent<ToggleHelper>();
        h->soundEffectOn = ToggleSoundEffect::Back;
        // Both switches take place, yet only the first may leave a sound, so the expected list has
        // a single entry.
        h->soundEffectOff = ToggleSoundEffect::None;
    });
    AudioManager::Instance();
    e.Step(0.01f);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/UI/UISFX_ClickBack"}));
}

TEST(ButtonHapticHelperTest, ClickPlaysItsKindUnlessSwitchedOff) {
    engine::Engine e;
    auto device = std::make_shared<haptics::RecordingHapticsDevice>();
    HapticsService::Instance()->Package().SetDevice(device);
    ui::Button* button = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("heavy");
        button = go->AddComponent<ui::Button>();
        go->AddComponent<ButtonHapticHelper>()->hapticType = haptics::HapticType::HeavyImpact;
        // A helper on an object without a button must get through building without trouble.
        e.CreateObject("no button")->AddComponent<ButtonHapticHelper>();
    });
    // No frame is stepped first, unlike in the sound tests: this helper has to react as soon as it
    // is built.
    button->Press();
    // The second press comes with haptics off, so two presses leave one entry on the device.
    HapticsService::Instance()->Package().SetHapticsActive(false);
    button->Press();
    EXPECT_EQ(device->played, (std::vector<haptics::HapticType>{haptics::HapticType::HeavyImpact}));
}

TEST(ButtonShowPopupTest, EveryClickRaisesTheSameRequest) {
    engine::Engine e;
    std::vector<PopupType> asked;
    EventManager::Instance()->Subscribe<ShowPopupEvent>(
        [&](const ShowPopupEvent& ev) { asked.push_back(ev.popupType); });
    ui::Button* button = nullptr;
    ButtonShowPopup* show = nullptr;
    e.Build([&] {
        engine::GameObject* go = e.CreateObject("friends");
        button = go->AddComponent<ui::Button>();
        show = go->AddComponent<ButtonShowPopup>();
        show->popupToShow = PopupType::AddFriend;
    });
    e.Step(0.01f);
    button->Press();
    // Address of the event stored in the component, taken after the first press has filled it.
    // Finding the same address later shows that the object is reused, while its popup type is read
    // anew on each click: AddFriend, then Login.
    const ShowPopupEvent* first = &*show->showPopupEvent;
    show->popupToShow = PopupType::Login;
    button->Press();
    EXPECT_EQ(first, &*show->showPopupEvent);
    // The third press falls on a disabled button and must not add to the two requests.
    button->interactable = false;
    button->Press();
    EXPECT_EQ(asked, (std::vector<PopupType>{PopupType::AddFriend, PopupType::Login}));
}

}  // namespace
