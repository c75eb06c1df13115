/*
 * Checks the text and the button of the error screen and the rules by which the patch notes window
 * shows itself. The error test builds a fresh engine for every case and sets the service flags
 * before the scene loads. The patch notes tests share a fixture that loads the main menu, finds
 * the widget there and feeds it notes, either directly or through a session start event. What was
 * shown last is read back from storage, where the widget keeps the id of the notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/StorageManager.h"
#include "frontend/ErrorWidget.h"
#include "frontend/FrontendTemplates.h"
#include "frontend/PatchNotesWidget.h"
#include "online/ApiService.h"
#include "platform/engine/Engine.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/UiTestKit.h"
#include "app/ClientSceneTemplates.h"
#include "ui/utilities/OpenURL.h"

namespace {

const std::string kOhNo = "Oh no!\n\n";
const std::string kMaintenance =
    "<color=#FFFFFF99><size=20>We are currently undergoing routine maintenance that shouldn't take too long, sorry "
    "for the inconvenience!</size></color>";
const std::string kUpdate =
    "<color=#FFFFFF99><size=20>A required update is available for your game! Please update your app to "
    "continue...</size></color>";
const std::string kNoData =
    "<color=#FFFFFF99><size=20>We weren't able to connect to pull the latest game data, please make sure you're "
    "connected to the internet!</size></color>";

TEST(ErrorScreenTest, TextAndButtonByCase) {
    struct Case {
        const char* name;
        bool maintenance, forceUpdate;
        std::string rest;
        bool opensStore;
    };
    // The text and the store link are decided separately. With both flags set the maintenance text
    // wins, yet the button still opens the store, because that depends on the forced update alone.
    const Case cases[] = {
        {"maintenance", true, false, kMaintenance, false},
        {"forced_update", false, true, kUpdate, true},
        {"maintenance_and_update", true, true, kMaintenance, true},
        {"no_data", false, false, kNoData, false},
    };
    for (const auto& c : cases) {
        // A new engine per case keeps the quit request and the loaded scene of one case out of the
        // next.
        engine::Engine e;
        testsupport::InstallUi(e, 1920, 1080);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        std::vector<std::string> opened;
        // Addresses are only recorded here, which keeps the test from launching a real browser or
        // store.
        OpenURL::SetOpener(e, [&](const std::string& url) { opened.push_back(url); });
        ApiService::Instance()->SetInMaintenanceMode(c.maintenance);
        ApiService::Instance()->SetShouldForceUpdate(c.forceUpdate);
        e.LoadScene(ClientSceneTemplates::kErrorScene);
        e.StepFrames(3, 1.0f / 60);
        auto* widget = e.FindObjectOfType<ErrorWidget>(true);
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->contentLabel->GetText(), kOhNo + c.rest) << c.name;
        testsupport::WriteScreenshot(std::string("error_screen_") + c.name);
        widget->OnTriggerClick();
        // The button asks the game to quit in all four cases, whether or not it opens the store
        // first.
        EXPECT_TRUE(e.QuitRequested()) << c.name;
        EXPECT_EQ(opened.size(), c.opensStore ? 1u : 0u) << c.name;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. The application id after the prefix is left open.
        if (c.opensStore) EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << c.name;
    }
}

class PatchNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::InstallUi(e, 1920, 1080);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        e.LoadScene(ClientSceneTemplates::kMainMenuScene);
        e.StepFrames(2, 1.0f / 60);
        widget = e.FindObjectOfType<PatchNotesWidget>(true);
        ASSERT_NE(widget, nullptr);
    }
    // Builds notes whose texts follow from the arguments: Notes("b", 5) has the title "Patch b"
    // and the items "Item 0" to "Item 4".
    static ApiPatchNotes Notes(const std::string& id, int items) {
        ApiPatchNotes n;
        n.id = id;
        n.title = "Patch " + id;
        for (int i = 0; i < items; ++i)
            n.items.push_back({"Item " + std::to_string(i), "Text " + std::to_string(i), ""});
        return n;
    }
    engine::Engine e;
    // Borrowed from the scene loaded in the engine above; the fixture does not own it.
    PatchNotesWidget* widget = nullptr;
};

TEST_F(PatchNotesTest, ShownOncePerIdAndEntriesReused) {
    EXPECT_FALSE(widget->IsVisible());  // no notes from the gateway service
    widget->SetPatchNotes(Notes("a", 3));
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_EQ(StorageManager::Instance()->GetString(PatchNotesWidget::PATCH_NOTES_STORE_KEY, ""), "a");
    EXPECT_EQ(widget->itemsEntries.size(), 3u);
    EXPECT_EQ(widget->titleEntry->GetText(), "Patch a");
    e.StepFrames(20, 1.0f / 60);
    testsupport::WriteScreenshot("patch_notes");

    widget->SetPatchNotes(Notes("a", 3));  // already shown once
    EXPECT_FALSE(widget->IsVisible());

    widget->SetPatchNotes(Notes("b", 5));
    EXPECT_TRUE(widget->IsVisible());
    // Five entries are needed before the next line may index entry 4, hence an assertion that ends
    // the test.
    ASSERT_EQ(widget->itemsEntries.size(), 5u);
    EXPECT_EQ(widget->itemsEntries[4]->item.title, "Item 4");
}

// Neither an event without notes nor one whose notes have an id but no items may count as shown:
// "d" must not replace "c" in storage, and the open window must stay open.
TEST_F(PatchNotesTest, SessionStartWithoutItemsChangesNothing) {
    widget->SetPatchNotes(Notes("c", 1));
    SessionStartExtraEvent none;
    EventManager::Instance()->Trigger(none);
    SessionStartExtraEvent empty;
    empty.sessionStartExtra.patch_notes = Notes("d", 0);
    EventManager::Instance()->Trigger(empty);
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_EQ(StorageManager::Instance()->GetString(PatchNotesWidget::PATCH_NOTES_STORE_KEY, ""), "c");
}

}  // namespace
