/*
 * Checks how marked-up label text is split into runs of text, icons and line breaks, each carrying
 * the style in force at that point. The parser is tested directly with a string and a base font
 * size, first by comparing whole run lists, then single style fields, then only the visible text.
 * The last test goes through a Text label, whose runs must follow each change of its settings.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace orc {
namespace {

// The size must equal the 36 handed to the parser wherever runs built from this style are
// expected.
TextStyle Base() {
    TextStyle style;
    style.fontSize = 36;
    return style;
}
TextRun Plain(std::string text) {
    return {TextRunKind::Text, std::move(text), {}, Base()};
}
TextRun Icon(std::string name) {
    return {TextRunKind::Icon, {}, std::move(name), Base()};
}
TextRun Break() {
    return {TextRunKind::LineBreak, {}, {}, Base()};
}

TEST(RichText, SplitsIconTagsOutOfTheText) {
    // The game's own price texts: amount, space, icon tag with the quoted name.
    EXPECT_EQ(ParseRichText("120 <sprite name=\"Gold\">", 36),
              (std::vector<TextRun>{Plain("120 "), Icon("Gold")}));
    // Spaces beside a tag belong to the text runs, and the newline becomes a run of its own.
    EXPECT_EQ(ParseRichText("<sprite name=\"Wood\"> 5\n<sprite name=\"Stone\"> 1", 36),
              (std::vector<TextRun>{Icon("Wood"), Plain(" 5"), Break(), Icon("Stone"), Plain(" 1")}));
    // Unquoted names, other attributes and upper-case tag names are understood too.
    EXPECT_EQ(ParseRichText("<sprite name=Crystals>", 36), (std::vector<TextRun>{Icon("Crystals")}));
    EXPECT_EQ(ParseRichText("<SPRITE=\"Icons\" name=\"Gold\">", 36), (std::vector<TextRun>{Icon("Gold")}));
}

TEST(RichText, StylesNestAndClose) {
    const auto runs =
        ParseRichText("a<color=#FF0000>b<b>c</b></color><size=150%>d</size><size=20>e</size>", 40);
    // Bold c keeps the red of the enclosing tag, 150% is taken of the base size 40 and gives 60,
    // and a plain 20 is absolute.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].style.color.has_value());
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].style.color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FLOAT_EQ(runs[3].style.fontSize, 60);
    EXPECT_FALSE(runs[3].style.color.has_value());
    EXPECT_FLOAT_EQ(runs[4].style.fontSize, 20);

    // A tag left open styles the text up to the end; the last two hex digits are alpha, 0x80 being
    // 128 of 255.
    const auto alpha = ParseRichText("<color=#00FF0080>x", 10);
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_NEAR(alpha[0].style.color->a, 128.0f / 255.0f, 1e-6f);
}

TEST(RichText, WhatIsNotATagStaysVisible) {
    struct Case {
        const char* input;
        const char* visible;
    };
    // A broken or unknown tag is kept letter for letter, while a stray closing tag of a known kind
    // vanishes. In the doubled bracket case the first one is text and the second opens the tag.
    const Case cases[] = {
        {"1 < 2", "1 < 2"},
        {"<unknown>x", "<unknown>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<sprite>", "<sprite>"},
        {"<sprite name=\"Gold>", "<sprite name=\"Gold>"},
        {"a <<b>bold</b>", "a <bold"},
        {"</b>stray close", "stray close"},
        {"no tags at all", "no tags at all"},
        {"line<br>next", "line\nnext"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleText(ParseRichText(c.input, 36)), c.visible) << c.input;
    }
}

TEST(RichText, LabelsReparseWhenChangedAndCanShowMarkupLiterally) {
    Text label;
    label.SetText("5 <sprite name=\"Gold\">");
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[1].icon, "Gold");
    label.SetText("7 <sprite name=\"Wood\">");
    EXPECT_EQ(label.Runs()[1].icon, "Wood");
    label.SetFontSize(50);
    EXPECT_FLOAT_EQ(label.Runs()[0].style.fontSize, 50);
    label.SetRichText(false);
    EXPECT_EQ(label.VisibleText(), "7 <sprite name=\"Wood\">");
}

}  // namespace
}  // namespace orc
