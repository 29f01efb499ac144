#include "frontend/ui/UiFonts.h"

#include <string>

#include <gtest/gtest.h>
#include <imgui.h>

namespace horde::test {
namespace {

/// The atlas needs an ImGui context but no window: it is only built, never drawn here.
class UiFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        notice = fonts.Build(*ImGui::GetIO().Fonts);
        ASSERT_TRUE(fonts.HasFontFiles()) << notice;
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    ImGuiContext* context = nullptr;
    UiFonts fonts;
    std::string notice;
};

TEST_F(UiFontsTest, LatinTextIsDrawnAsItIsWithoutRebuilding) {
    EXPECT_EQ(fonts.Displayable("Auto shoot"), "Auto shoot");
    EXPECT_EQ(fonts.Displayable("Zo\xC3\xABy"), "Zo\xC3\xABy");  // ë
    EXPECT_FALSE(fonts.NeedsRebuild());
    EXPECT_TRUE(fonts.Holds(U'\u00EB'));
}

TEST_F(UiFontsTest, CharactersTheTextsUseJoinTheAtlasAtTheNextRebuild) {
    struct Case {
        const char* text;
        char32_t codePoint;
    };
    // A symbol of the main font, one only a fallback font has, and two beyond the BMP (emoji).
    for (const Case& c : {Case{"\xE2\x98\x85", U'\u2605'}, Case{"\xE2\x9B\x84", U'\u26C4'},
                          Case{"\xF0\x9F\x98\x80", U'\U0001F600'}, Case{"\xF0\x9F\xA7\x9F", U'\U0001F9DF'}}) {
        EXPECT_FALSE(fonts.Holds(c.codePoint)) << c.text;
        fonts.Displayable(c.text);
        EXPECT_TRUE(fonts.NeedsRebuild()) << c.text;
        fonts.Rebuild();
        EXPECT_TRUE(fonts.Holds(c.codePoint)) << c.text;
        EXPECT_FALSE(fonts.NeedsRebuild());
    }
}

TEST_F(UiFontsTest, CharactersBeyondTheBmpAreDrawnByTheirPrivateCodes) {
    const std::string grin = "\xF0\x9F\x98\x80";
    fonts.Displayable("hi " + grin);
    fonts.Rebuild();
    // U+E000, the first code of the Private Use Area, in UTF-8.
    EXPECT_EQ(fonts.Displayable("hi " + grin), "hi \xEE\x80\x80");
    EXPECT_TRUE(fonts.Holds(U'\U0001F600')) << "and the atlas holds its glyph under that code";
}

TEST_F(UiFontsTest, CharactersNoFontHasShowAsTheReplacementMarkAndAreNotAskedForAgain) {
    // U+10FFFD is a private character no font draws; 0xFF is a byte that starts no UTF-8 sequence.
    EXPECT_EQ(fonts.Displayable("a\xF4\x8F\xBF\xBD"), "a\xEF\xBF\xBD");
    EXPECT_EQ(fonts.Displayable("b\xFF"), "b\xEF\xBF\xBD");
    EXPECT_FALSE(fonts.NeedsRebuild());
}

}  // namespace
}  // namespace horde::test
