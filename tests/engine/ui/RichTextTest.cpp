/*
 * Checks how ParseRichText splits tagged text into runs of text and sprites, each with its own
 * font size. The table gives an input and its runs at base size 32; T and S build those runs with
 * 32 as their default, so only a changed size is spelled out. Two more tests cover PlainText,
 * which joins runs back into bare text, and a RichTextLabel loaded from a scene, which parses its
 * current text at its own font size.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "support/CaseName.h"
#include "support/SceneFixture.h"

namespace engine {

// Readable failures: T("text")@32 or S(2)@32.
void PrintTo(const RichTextRun& run, std::ostream* out) {
    // GoogleTest finds this function by argument-dependent lookup, so it must stay directly in
    // namespace engine, beside RichTextRun, and not move into the unnamed namespace below.
    if (run.kind == RichTextRun::Kind::Text)
        *out << "T(\"" << run.text << "\")@" << run.size;
    else
        *out << "S(" << run.spriteIndex << ")@" << run.size;
}

namespace {

using Runs = std::vector<RichTextRun>;
RichTextRun T(const std::string& text, float size = 32) {
    return RichTextRun::Text(text, size);
}
RichTextRun S(int index, float size = 32) {
    return RichTextRun::Sprite(index, size);
}

struct Case {
    std::string input;
    Runs expected;
};

class RichTextRuns : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextRuns, ParseAtFontSize32) {
    EXPECT_EQ(ParseRichText(GetParam().input, 32), GetParam().expected) << GetParam().input;
}

// Relative sizes count from the base of 32: 150% and 1.5em both give 48, +8 gives 40 and -12 gives
// 20. Sizes nest, so closing the inner 20 goes back to 40 and closing that goes back to 32.
// Neighbouring text of equal size joins into one run, and a tag that is not understood stays in
// the text instead of being dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextRuns,
    ::testing::Values(
        // Plain text.
        Case{"", {}}, Case{"Hello", {T("Hello")}},
        Case{"line one\nline two", {T("line one\nline two")}},
        // Sprites.
        Case{"Great! <sprite=2>", {T("Great! "), S(2)}}, Case{"<sprite=0>", {S(0)}},
        Case{"<sprite index=7> x3", {S(7), T(" x3")}}, Case{"<sprite index=\"4\">", {S(4)}},
        Case{"<sprite=\"12\">", {S(12)}}, Case{"<SPRITE=1><Sprite Index=2>", {S(1), S(2)}},
        Case{"a<sprite=1>b<sprite=2>c", {T("a"), S(1), T("b"), S(2), T("c")}},
        // Sizes.
        Case{"<size=60>+5</size>", {T("+5", 60)}}, Case{"<size=60px>+5</size>", {T("+5", 60)}},
        Case{"<size=150%>Big</size> small", {T("Big", 48), T(" small")}},
        Case{"<size=50%>tiny", {T("tiny", 16)}},  // an open size lasts to the end
        Case{"<size=1.5em>x", {T("x", 48)}},
        Case{"<size=+8>a</size><size=-12>b", {T("a", 40), T("b", 20)}},
        Case{"<size=40>a<size=20>b</size>c</size>d", {T("a", 40), T("b", 20), T("c", 40), T("d")}},
        Case{"<size=20><sprite=3></size>", {S(3, 20)}},
        Case{"x<size=32>y</size>z", {T("xyz")}},  // same size, one run
        Case{"<Size=10>a</SIZE>", {T("a", 10)}},
        // Unknown tags stay as typed.
        Case{"<b>bold</b>", {T("<b>bold</b>")}},
        Case{"<color=#ff0000>red</color>", {T("<color=#ff0000>red</color>")}},
        Case{"<sprite name=\"star\">", {T("<sprite name=\"star\">")}},
        // Malformed tags stay as typed.
        Case{"<size=>x", {T("<size=>x")}}, Case{"<size=big>x", {T("<size=big>x")}},
        Case{"<size=12abc>x", {T("<size=12abc>x")}}, Case{"<size=-50>x", {T("<size=-50>x")}},
        Case{"<size=-5%>x", {T("<size=-5%>x")}}, Case{"<size 60>x", {T("<size 60>x")}},
        Case{"</size>x", {T("</size>x")}}, Case{"<sprite=>", {T("<sprite=>")}},
        Case{"<sprite=-1>", {T("<sprite=-1>")}}, Case{"<sprite=1.5>", {T("<sprite=1.5>")}},
        Case{"<sprite=two>", {T("<sprite=two>")}},
        Case{"<sprite=99999999999>", {T("<sprite=99999999999>")}},
        Case{"<sprite indexx=2>", {T("<sprite indexx=2>")}},
        // Stray angle brackets.
        Case{"1 < 2", {T("1 < 2")}}, Case{"a > b", {T("a > b")}},
        Case{"<sprite=2", {T("<sprite=2")}}, Case{"<<sprite=2>>", {T("<"), S(2), T(">")}},
        Case{"x < y <size=10>z", {T("x < y "), T("z", 10)}}, Case{"<>", {T("<>")}}),
    testing_support::TextCaseName<&Case::input>());

// The two spaces in the result stood on either side of the dropped sprite. The b tags remain
// because the parser treats unknown tags as ordinary text.
TEST(RichText, PlainTextDropsTagsAndSprites) {
    EXPECT_EQ(PlainText(ParseRichText("<size=60>+5</size> <sprite=1> coins <b>!</b>", 32)),
              "+5  coins <b>!</b>");
}

class RichTextLabelTest : public testing_support::SceneFixture {};

TEST_F(RichTextLabelTest, ALabelParsesItsTextAtItsFontSize) {
    LoadScene(
        {{"objects",
          {{{"name", "Reward"},
            {"components",
             {{{"type", "RichTextLabel"}, {"text", "Great! <sprite=2>"}, {"fontSize", 40}}}}}}}});
    auto& label = Get<RichTextLabel>("/Reward");
    EXPECT_EQ(label.Runs(), (Runs{T("Great! ", 40), S(2, 40)}));
    // Runs follows the new text at once, with no frame in between. The percentage is taken from
    // the label's own size: 150% of 40 is 60.
    label.text = "<size=150%>+5</size>";
    EXPECT_EQ(label.Runs(), (Runs{T("+5", 60)}));
    EXPECT_EQ(label.text, "<size=150%>+5</size>");  // the raw text is kept
}

}  // namespace
}  // namespace engine
