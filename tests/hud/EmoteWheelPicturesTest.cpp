// The emote wheel shows each equipped emote's packaged picture, and the default icon for an empty
// slot or an emote without a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/UiTestKit.h"
#include "core/EventManager.h"
#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/EmoteMenuEntry.h"
#include "hud/EmotesMenu.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "ui/radial/RadialLayoutGroup.h"
#include "core/SceneLoadedEvent.h"
#include "core/data/GameDataDocument.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// A wheel of four slots on a 1280 x 720 screen, with three known emotes of which two have a
// packaged picture. The game data and the local player are in place before the wheel is built.
struct EmoteWheelPictures : ::testing::Test {
    engine::Engine e;
    EmotesMenu* menu = nullptr;
    std::vector<EmoteMenuEntry*> slots;

    void SetUp() override {
        testsupport::InstallUi(e, 1280, 720);
        GameDataDocument doc;
        // The internal name is what leads to the picture: the test expects sprites named just like
        // the entries for 5 and 8. Emote 7 is known to the game data but its name matches no
        // packaged picture, which is a different case from an empty slot.
        const std::pair<int, const char*> emotes[] = {{5, "EmoteRobot"}, {7, "EmoteNeverPainted"}, {8, "EmoteWave"}};
        for (auto [id, name] : emotes) {
            auto emote = std::make_shared<DataEmoteDance>();
            emote->id = id;
            emote->sku = "emote" + std::to_string(id);
            emote->internalName = name;
            doc.emoteDances.push_back(emote);
        }
        DataService::Instance()->TakeIn(doc);

        auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        // -1 marks an empty slot. The same four ids are given to the menu at the end of SetUp, so
        // the player and the wheel agree.
        local->looks.emotesIds = {5, -1, 7, 8};
        runner->localPlayer = local;
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);

        auto empty = AssetManager::Instance()->GetAsset<render::Sprite>("Textures/HUD/EmoteSlotEmpty");
        ASSERT_TRUE(empty) << "the packaged default icon";
        e.Build([&] {
            ui::Canvas* canvas = testsupport::MakeCanvas(e);
            // The wheel is centred on the screen: (1280 - 400) / 2 gives 440 and (720 - 400) / 2
            // gives 160.
            auto* wheel = testsupport::MakeRect(canvas->GetTransform(), "EmotesMenu", 440, 160, 400, 400);
            wheel->GetGameObject().AddComponent<ui::CanvasGroup>();
            wheel->GetGameObject().AddComponent<RadialLayoutGroup>();
            for (int i = 0; i < 4; ++i) {
                auto* slot =
                    testsupport::MakeImage(wheel->GetTransform(), "Slot", 0, 0, 120, 120, {0.15f, 0.17f, 0.25f, 0.9f});
                auto* icon = testsupport::MakeImage(slot->GetTransform(), "Icon", 0, 0, 80, 80, {1, 1, 1, 1});
                // Anchors and pivot go to the middle with no offset, so the icon sits centred in
                // its slot, and the slot's position is measured by its centre from the middle of
                // the wheel.
                for (ui::Image* centred : {slot, icon}) {
                    auto* rt = centred->GetRectTransform();
                    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                    rt->SetPivot({0.5f, 0.5f});
                    rt->SetAnchoredPosition({0, 0});
                }
                // The icon has its sprite before the entry component is added to the slot. This is
                // the picture the test expects to find again on slots that have none of their own.
                icon->sprite = empty;
                slots.push_back(slot->GetGameObject().AddComponent<EmoteMenuEntry>());
            }
            menu = wheel->GetGameObject().AddComponent<EmotesMenu>();
        });
        e.Step(0.02f);
        // The wheel shows the user's equipped emotes.
        menu->SetEmotesEquiped({5, -1, 7, 8});
    }
};

// The ids 5, -1, 7 and 8 should give a picture, the default twice, and a picture. Names are
// compared instead of pointers, so a failure prints which picture was shown.
TEST_F(EmoteWheelPictures, EachSlotShowsItsEmotesPictureOrTheDefaultIcon) {
    EventManager::Instance()->Trigger(InputOpenEmoteMenuEvent{});
    // Thirty frames give the wheel half a second to open before it is read and photographed.
    e.StepFrames(30, 1.0f / 60);
    ASSERT_TRUE(menu->IsVisible());
    std::vector<std::string> pictures;
    std::vector<bool> shown;
    for (auto* s : slots) {
        pictures.push_back(s->icon->sprite ? s->icon->sprite->Name() : "<none>");
        shown.push_back(s->icon->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"EmoteRobot", "EmoteSlotEmpty", "EmoteSlotEmpty", "EmoteWave"}))
        << "an empty slot and an emote without a picture show the default icon";
    // The icon object stays active in every slot; an empty one differs only by its sprite.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true}));

    // The link to the running program is a Linux path. The picture therefore lands beside the test
    // binary, whatever the working directory is.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    std::string error;
    // Only the writing of the picture is checked; its pixels are not compared with anything.
    EXPECT_TRUE(render::RenderSystem::Screenshot((folder / "emote_wheel.png").string(), &error)) << error;
}

}  // namespace
