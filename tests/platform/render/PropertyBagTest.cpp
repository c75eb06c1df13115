/*
 * Checks a property bag's change counter against its equality. One table runs each operation on a
 * bag filled the same way and says whether the version must move; a second test reaches equal
 * contents by different numbers of writes. Together they hold that the version follows changes
 * made to one bag, while equality looks at contents alone, so differing versions do not mean
 * differing contents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/PropertyBag.h"

namespace {

// A reader keeps what it derived from a bag while the version holds: every change must move it,
// and setting what is already there need not.
TEST(PropertyBag, VersionMovesWithEveryChangeAndOnlyThen) {
    using Op = std::function<void(render::PropertyBag&)>;
    struct Case {
        const char* name;
        Op op;
        bool changes;
    };
    // One texture object both fills the bag and is set again by a case. Textures count as the same
    // by pointer: another 2x2 texture held by a different pointer must move the version.
    const auto shared = std::make_shared<const render::Texture>(2, 2);
    const Case cases[] = {
        {"a new float", [](render::PropertyBag& b) { b.SetFloat("_New", 1); }, true},
        {"the same float", [](render::PropertyBag& b) { b.SetFloat("_Alpha", 0.5f); }, false},
        {"another float", [](render::PropertyBag& b) { b.SetFloat("_Alpha", 0.25f); }, true},
        {"a colour over the float's name",
         [](render::PropertyBag& b) {
             b.SetColor("_Alpha", {0.5f, 0, 0, 1});
         },
         true},
        {"the same colour",
         [](render::PropertyBag& b) {
             b.SetColor("_Color", {1, 0, 0, 1});
         },
         false},
        {"the same texture", [&](render::PropertyBag& b) { b.SetTexture("_MainTex", shared); }, false},
        {"an equal texture of another identity",
         [](render::PropertyBag& b) { b.SetTexture("_MainTex", std::make_shared<const render::Texture>(2, 2)); }, true},
        {"the same vector",
         [](render::PropertyBag& b) {
             b.SetVector("_V", {1, 2, 3, 4});
         },
         false},
        {"a name removed", [](render::PropertyBag& b) { b.Remove("_Alpha"); }, true},
        {"a missing name removed", [](render::PropertyBag& b) { b.Remove("_Missing"); }, false},
        {"a keyword on", [](render::PropertyBag& b) { b.EnableKeyword("GLOW"); }, true},
        {"a keyword already on", [](render::PropertyBag& b) { b.EnableKeyword("ON"); }, false},
        {"a keyword off", [](render::PropertyBag& b) { b.DisableKeyword("ON"); }, true},
        {"cleared", [](render::PropertyBag& b) { b.Clear(); }, true},
        {"an equal bag assigned", [](render::PropertyBag& b) { b = render::PropertyBag(b); }, true},
        {"merged with an empty bag", [](render::PropertyBag& b) { b.MergeFrom({}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render::PropertyBag bag;
        bag.SetFloat("_Alpha", 0.5f);
        bag.SetColor("_Color", {1, 0, 0, 1});
        bag.SetTexture("_MainTex", shared);
        bag.SetVector("_V", {1, 2, 3, 4});
        bag.EnableKeyword("ON");
        const render::PropertyBag before = bag;
        // Read after the bag is filled, since filling moves the version too; only the operation's
        // own effect is then compared.
        const uint64_t version = bag.Version();
        c.op(bag);
        EXPECT_EQ(bag.Version() != version, c.changes);
        // Checked one way only: assigning an equal bag must move the version though the contents
        // stay the same, so a moved version does not promise a difference.
        if (!c.changes) EXPECT_TRUE(bag == before);
    }
}

// Two writes leave a at 2, just as one write leaves b.
TEST(PropertyBag, EqualityIgnoresHowManyChangesLedThere) {
    render::PropertyBag a, b;
    a.SetFloat("_X", 1);
    a.SetFloat("_X", 2);
    b.SetFloat("_X", 2);
    EXPECT_NE(a.Version(), b.Version());
    EXPECT_TRUE(a == b);
    render::PropertyBag moved = std::move(a);
    EXPECT_TRUE(moved == b);
}

}  // namespace
