// An input field worked the way a person works it, through the window's events: a click gives
// it the typing, text goes in at the caret, Backspace, Delete, the arrows with and without Shift,
// Control-A/C/X/V, Enter and Escape; clicking elsewhere gives the keys back. And every click
// counts, however short, also on a control inside a scroll view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clipboard/Clipboard.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/support/UiTestKit.h"
#include "tests/support/WindowInputKit.h"

using engine::Vector2;

namespace {

// GoogleTest builds a new fixture for each test, so focus, text and the recorded events never
// carry over from one test to the next.
struct InputFieldTypingTest : ::testing::Test {
    // Before the engine: a field still focused ends its edit as the engine goes.
    std::vector<std::string> submitted, ended;
    engine::Engine e;
    ui::Canvas* canvas = nullptr;
    ui::InputField* field = nullptr;
    ui::Text* text = nullptr;
    // Declared after the engine it is built on, so it is destroyed first.
    std::unique_ptr<testsupport::WindowInputKit> kit;
    // Inside the field, which covers x 10 to 250 and y 10 to 40.
    const Vector2 inField{60, 25};

    void SetUp() override {
        testsupport::InstallUi(e, 320, 240);
        kit = std::make_unique<testsupport::WindowInputKit>(e);
        // A fatal failure here leaves SetUp and makes GoogleTest skip the test body, so no test
        // runs with the field still null.
        ASSERT_TRUE(kit->Ready());
        canvas = testsupport::MakeCanvas(e);
        auto* box = testsupport::MakeImage(canvas->GetTransform(), "Field", 10, 10, 240, 30, engine::Color::White());
        auto* textRect = testsupport::MakeRect(box->GetTransform(), "Text", 0, 0, 240, 30);
        text = textRect->GetGameObject().AddComponent<ui::Text>();
        text->fontSize = 18;
        field = box->GetGameObject().AddComponent<ui::InputField>();
        field->textComponent = engine::Ref<ui::Text>(text);
        field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        // Runs one frame over the finished field before a test sends its first input.
        kit->Frame();
    }
    input::Input& In() { return e.Slot<input::Input>(); }
};

TEST_F(InputFieldTypingTest, AClickGivesItTheTypingAndAnotherClickGivesTheKeysBack) {
    kit->Type("ignored");
    EXPECT_EQ(field->GetText(), "") << "text without focus goes nowhere";
    EXPECT_FALSE(In().IsTextInputActive());
    kit->Click(inField);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(In().IsTextInputActive()) << "the window's text input starts with focus";
    kit->Type("Hello wörld");
    EXPECT_EQ(field->GetText(), "Hello wörld");
    EXPECT_EQ(text->GetText(), "Hello wörld");
    // The caret counts characters, not bytes: the ö takes two bytes in UTF-8, so the text is 12
    // bytes long but the caret stands at 11.
    EXPECT_EQ(field->CaretPosition(), 11);
    kit->Click({300, 200});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(In().IsTextInputActive()) << "the keys go back to the game";
    // One entry only: the click outside ended the edit once, with the text as it stood.
    EXPECT_EQ(ended, (std::vector<std::string>{"Hello wörld"}));
    kit->Type("more");
    EXPECT_EQ(field->GetText(), "Hello wörld");
}

TEST_F(InputFieldTypingTest, CaretSelectionBackspaceDeleteAndTheLimit) {
    field->characterLimit = 8;
    kit->Click(inField);
    kit->Type("abcdef");
    kit->Tap("Backspace");
    EXPECT_EQ(field->GetText(), "abcde");
    // From the end of "abcde" at 5, two steps left put the caret at 3, between c and d. The X goes
    // in there and the caret moves behind it, to 4.
    kit->Tap("Left");
    kit->Tap("Left");
    kit->Type("X");  // in at the caret
    EXPECT_EQ(field->GetText(), "abcXde");
    EXPECT_EQ(field->CaretPosition(), 4);
    // Delete takes the character after the caret, the d, where Backspace would have taken the X.
    // The caret stays at 4.
    kit->Tap("Delete");
    EXPECT_EQ(field->GetText(), "abcXe");
    // Shift with the arrows selects; typing replaces the selection.
    kit->KeyDown("Left Shift");
    kit->Frame();
    kit->Tap("Left");
    kit->Tap("Left");
    kit->KeyUp("Left Shift");
    kit->Frame();
    EXPECT_EQ(field->SelectedText(), "cX");
    // Both letters replace the selection in one go, leaving "ab", "ZZ" and "e".
    kit->Type("ZZ");
    EXPECT_EQ(field->GetText(), "abZZe");
    // Home, then Shift-End selects everything; Backspace deletes it.
    kit->Tap("Home");
    EXPECT_EQ(field->CaretPosition(), 0);
    kit->KeyDown("Left Shift");
    kit->Frame();
    kit->Tap("End");
    kit->KeyUp("Left Shift");
    kit->Frame();
    EXPECT_EQ(field->SelectedText(), "abZZe");
    // With a selection, one Backspace removes all of it and not just a single character.
    kit->Tap("Backspace");
    EXPECT_EQ(field->GetText(), "");
    // The limit cuts what is typed beyond it.
    kit->Type("123456789012");
    EXPECT_EQ(field->GetText(), "12345678");
    // Two presses take two characters off the eight that were kept; nothing of the cut part comes
    // back.
    kit->Tap("Backspace");
    kit->Tap("Backspace");
    EXPECT_EQ(field->GetText(), "123456");
}

TEST_F(InputFieldTypingTest, ControlKeysCopyCutPasteAndSelectAll) {
    kit->Click(inField);
    kit->Type("one two");
    kit->Chord("A");
    EXPECT_EQ(field->SelectedText(), "one two");
    kit->Chord("C");
    EXPECT_EQ(clipboard::GetText(e), "one two");
    // Copying left both the text and the selection in place, so the cut needs no new select-all
    // and empties the field.
    kit->Chord("X");
    EXPECT_EQ(field->GetText(), "");
    // Replaces what the cut put on the clipboard. The line break in it is pasted as a space, so
    // the text is 11 characters long and the caret ends up behind the last one.
    clipboard::SetText(e, "pasted\nline");
    kit->Chord("V");
    EXPECT_EQ(field->GetText(), "pasted line") << "a paste stays on one line";
    EXPECT_EQ(field->CaretPosition(), 11);
}

TEST_F(InputFieldTypingTest, EnterSubmitsAndEscapeEndsEditingWithoutSubmitting) {
    kit->Click(inField);
    kit->Type("sent");
    kit->Tap("Return");
    EXPECT_EQ(submitted, (std::vector<std::string>{"sent"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(In().IsTextInputActive());
    // Focusing again keeps the earlier text. The click lands to the right of "sent", so the caret
    // goes to its end and " more" is appended.
    kit->Click(inField);
    kit->Type(" more");
    kit->Tap("Escape");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(field->GetText(), "sent more") << "Escape keeps the text";
    // Both ways out end the edit, so there are two entries here against one submission.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTypingTest, AClickPlacesTheCaretAndTheCompositionShowsAtIt) {
    kit->Click(inField);
    kit->Type("abcdefgh");
    // The field starts at x 10, so this is one pixel in and the caret goes before the first
    // letter. The field is already focused, and a click in it moves the caret.
    kit->Click({11, 25});  // the left edge of the text
    EXPECT_EQ(field->CaretPosition(), 0);
    // Text still being composed is put only into the shown Text component; GetText on the field
    // leaves it out until it is typed for real.
    kit->Window().Composition("ü");
    kit->Frame();
    kit->Frame();
    EXPECT_EQ(text->GetText(), "üabcdefgh") << "the composition shows at the caret";
    EXPECT_EQ(field->GetText(), "abcdefgh") << "but is not text yet";
    // The finished character takes the place of the composition at the caret, so it appears once
    // and not twice.
    kit->Type("ü");
    EXPECT_EQ(field->GetText(), "üabcdefgh");
}

TEST_F(InputFieldTypingTest, OneFrameClicksCountOnButtonsAlsoInsideAScrollView) {
    auto* viewImg = testsupport::MakeImage(canvas->GetTransform(), "View", 20, 60, 200, 160, engine::Color::White());
    auto* content = testsupport::MakeRect(viewImg->GetTransform(), "Content", 0, 0, 200, 400);
    // The content hangs from the top of the view at y 220 and is 400 high, so its bottom is at 220
    // - 400 = -180. The card starts 300 above that, at y 120, and 10 in from the view's left edge,
    // at x 30.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = viewImg->GetGameObject().AddComponent<ui::ScrollRect>();
    scroll->content = engine::Ref<ui::RectTransform>(content);
    scroll->horizontal = false;
    auto* card = testsupport::MakeImage(content->GetTransform(), "Card", 10, 300, 120, 80, engine::Color::White());
    auto* inside = card->GetGameObject().AddComponent<ui::Button>();
    auto* plain = testsupport::MakeImage(canvas->GetTransform(), "Plain", 250, 100, 60, 60, engine::Color::White());
    auto* outside = plain->GetGameObject().AddComponent<ui::Button>();
    int insideClicks = 0, outsideClicks = 0;
    inside->onClick.AddListener([&] { ++insideClicks; });
    outside->onClick.AddListener([&] { ++outsideClicks; });
    kit->Frame();
    // The card sits at 30..150 x 120..200 of the screen.
    kit->Click({60, 160});
    kit->Click({280, 130});
    // The scroll view around the card must not swallow the click as the start of a drag; the
    // button outside it serves as the comparison.
    EXPECT_EQ(insideClicks, 1);
    EXPECT_EQ(outsideClicks, 1);
    // Moved and clicked within the same frame, as a quick hand does.
    kit->Move({70, 170});
    kit->Down({70, 170});
    kit->Up({70, 170});
    kit->Frame();
    EXPECT_EQ(insideClicks, 2);
    kit->SlowClick({60, 160});
    // Exactly one more: a click spread over time counts once, like the short ones.
    EXPECT_EQ(insideClicks, 3);
}

}  // namespace
