/*
 * Runs sample sentences through the default word filter and compares the masked text exactly, then
 * tries the two option flags and a custom word list.
 */
#include <gtest/gtest.h>

#include "platform/censor/ProfanityFilter.h"

namespace {

TEST(ProfanityFilter, MasksWordsAndAddresses) {
    const auto& f = censor::ProfanityFilter::Default();
    struct Case {
        const char* in;
        const char* out;
    };
    // Masks keep the length of what they hide: the stretched word has 7 letters and gets 7 stars,
    // and its dotted spelling also gets 7, dots included. Spaces between single letters survive,
    // though. The harmless rows guard against matches inside longer words and against taking a
    // full stop followed by a space for an address.
    for (auto c : std::vector<Case>{{"hello there", "hello there"},
                                    {"you are a bitch", "you are a *****"},
                                    {"SHIT happens", "**** happens"},
                                    {"what the fuuuuck", "what the *******"},
                                    {"f.u.c.k off", "******* off"},
                                    {"sh1t", "****"},
                                    {"f u c k you", "* * * * you"},
                                    {"motherfuckers!", "**************"},
                                    {"bitches", "*******"},
                                    {"class assignment passed", "class assignment passed"},  // no Scunthorpe
                                    {"Scunthorpe", "Scunthorpe"},
                                    {"visit www.example.com now", "visit *************** now"},
                                    {"go to cheats.gg", "go to *********"},
                                    {"https://x.y/z", "*************"},
                                    {"the end. next", "the end. next"},
                                    {"café bitch ☺", "café ***** ☺"},
                                    {"", ""},
                                    {"   ", "   "}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(f.Filter(c.in), c.out);
    }
    // The first flag turns on word masking and the second address masking, so each call leaves
    // alone what its disabled half would hide.
    EXPECT_EQ(f.Filter("www.example.com", {true, false}), "www.example.com");
    EXPECT_EQ(f.Filter("shit", {false, true}), "shit");
    EXPECT_TRUE(f.ContainsProfanity("a crap day"));
    EXPECT_FALSE(f.ContainsProfanity("a great day"));
    // Listed words match whatever their case: Bogus in the list masks bogus in the text.
    censor::ProfanityFilter custom({"Bogus"});
    EXPECT_EQ(custom.Filter("so bogus"), "so *****");
}

}  // namespace
