/*
 * Checks that without a display the clipboard falls back to text kept inside each engine, empty at
 * first and not shared between engines.
 */
#include <gtest/gtest.h>

#include "platform/clipboard/Clipboard.h"
#include "platform/engine/Engine.h"

namespace {

TEST(Clipboard, InProcessWithoutDisplay) {
    engine::Engine e;
    EXPECT_FALSE(clipboard::UsesSystemClipboard());
    EXPECT_EQ(clipboard::GetText(e), "");
    clipboard::SetText(e, "abc ☺");
    EXPECT_EQ(clipboard::GetText(e), "abc ☺");
    engine::Engine other;  // each engine has its own
    EXPECT_EQ(clipboard::GetText(other), "");
}

}  // namespace
