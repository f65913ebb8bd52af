/*
 * Checks the select-screen preview at three levels: the canvas it draws on, the conversions
 * between percents and motif scales, and the whole preview driven by form values and events. The
 * fixture composes a program on a fake platform. The first opening of the sub-tab copies the
 * System page fields into the preview's own fields, and from then on a change to those redraws the
 * canvas. Tests read back pixels, field texts and the error line. Apply carries the layout the
 * other way, and the last test follows it into the saved motif.
 */
#include "preview/preview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/encoding.h"
#include "text/errors.h"

namespace quarlen {
// Lets a failed comparison print the colour. It has to be in the namespace of Rgb for the test
// library to find it, and int{} prints the channels as numbers even if their type is a character
// type.
std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
}
}  // namespace quarlen

using namespace quarlen;
using namespace quarlen::test;

namespace {

// The [Select Info] texts of the demo motif's layout: ten cells at (90, 170).
const std::map<std::string, std::string> kDemoSystem = {
    {"SysSelEditPos", "90,170"},       {"SysEditCellSpacing", "2"},
    {"SysEditCellSize", "27,27"},      {"SysSelEditColumns", "5"},
    {"SysSelEditRows", "2"},           {"SysEditPortScale", "1,1"},
    {"SysEditP1FaceOffset", "18,13"},  {"SysEditP1FaceScale", "1,1"},
    {"SysEditP2FaceOffset", "301,13"}, {"SysEditP2FaceScale", "1,1"},
};

// Drives the preview without an engine folder, so the tests see boxes in fixed colours: gray
// cells, blue for player 1, red for player 2. The System fields start out empty; a test that needs
// a layout sets it before the first show(), because that is when it is loaded.
class Preview_ : public ::testing::Test {
  protected:
    FakePlatform platform;
    Program p{platform};
    FormValues& v = p.values();

    Preview_() { ComposeProgram(p); }
    void SetUp() override { platform.program = &p; }

    // The keys are control names, so one table can fill or check fields of different kinds.
    void setSystem(const std::map<std::string, std::string>& texts) {
        for (const auto& [name, text] : texts) v.setText(ControlId(name), text);
    }
    // The user opens the "Screen Preview" sub-tab.
    void show() { v.setIndex(ctl::SelectScreenPages, 3, Origin::User); }
    void showDemo() {
        // Must come before show(): the first showing loads these texts, later ones do not.
        setSystem(kDemoSystem);
        show();
    }
    // Fills the name column alone. The path column stays empty, so the kind of a cell can come
    // from nothing but its name.
    void roster(const std::vector<std::string>& names) {
        v.editGrid(ctl::RosterGrid, [&](Grid& g) {
            g.reset(static_cast<int>(names.size()));
            for (size_t i = 0; i < names.size(); ++i) g.setCell(0, static_cast<int>(i), names[i]);
        });
    }
    // The pixel is dereferenced unchecked, so (x, y) must lie inside the 320 x 240 canvas.
    Rgb at(int x, int y) { return *Preview(p).canvas.pixel(x, y); }
    // Selects the entry by its text and then clicks, since it is the click that applies a
    // template. A name that is not in the list leaves the selection as it was, and the click then
    // acts on that.
    void choose(const std::string& templateName) {
        const auto& items = v.get(ctl::PreviewTemplates).items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == templateName) v.setIndex(ctl::PreviewTemplates, static_cast<int>(i));
        p.fire(ctl::PreviewTemplates, Event::Click);
    }
    // Coordinates may lie outside the picture, as they do when a drag leaves it. With left false
    // the move ends the drag.
    void move(int x, int y, bool left = true) {
        EventArgs a;
        a.x = x;
        a.y = y;
        a.leftButton = left;
        p.fire(ctl::PreviewPicture, Event::MouseMove, a);
    }
    std::string error() { return v.text(ctl::PreviewError); }
};

}  // namespace

TEST(Canvas, RectanglesKeepTheirOutlineInsideAndStopBeforeTheFarCorner) {
    Canvas c;
    // The far corner is exclusive: x runs from 10 to 14 and y from 20 to 23, with the outline on
    // the border pixels and the fill within them.
    c.rectangle(10, 20, 15, 24, colors::Gray, colors::White);
    EXPECT_EQ(*c.pixel(10, 20), colors::White);
    EXPECT_EQ(*c.pixel(14, 23), colors::White);
    EXPECT_EQ(*c.pixel(11, 21), colors::Gray);
    EXPECT_EQ(*c.pixel(13, 22), colors::Gray);
    EXPECT_EQ(*c.pixel(15, 22), colors::Black);
    EXPECT_EQ(*c.pixel(12, 24), colors::Black);
    EXPECT_EQ(*c.pixel(9, 20), colors::Black);

    // The part left on the canvas is x and y from 0 to 1. The outline stays on the true edge at 1
    // and is not redrawn along the clipped side, so (0, 0) has the fill colour.
    c.rectangle(-5, -5, 2, 2, colors::Navy, colors::Red);  // clipped, no crash
    EXPECT_EQ(*c.pixel(0, 0), colors::Navy);
    EXPECT_EQ(*c.pixel(1, 1), colors::Red);
    EXPECT_FALSE(c.pixel(-1, 0));
    EXPECT_FALSE(c.pixel(320, 0));
    EXPECT_FALSE(c.pixel(0, 240));
}

TEST(Canvas, LinesCoverTheirStartAndNotTheirEnd) {
    Canvas c;
    c.line(5, 5, 10, 10, colors::Gray);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(*c.pixel(5 + k, 5 + k), colors::Gray) << k;
    EXPECT_EQ(*c.pixel(10, 10), colors::Black);
    // The start is covered and the end is not, whatever the direction: this line paints x 30 down
    // to 21.
    c.line(30, 3, 20, 3, colors::Red);  // right to left
    EXPECT_EQ(*c.pixel(30, 3), colors::Red);
    EXPECT_EQ(*c.pixel(21, 3), colors::Red);
    EXPECT_EQ(*c.pixel(20, 3), colors::Black);
    // A line far outside the surface that crosses it is drawn where it crosses.
    c.line(-1000000, 100, 1000000, 100, colors::Blue);
    EXPECT_EQ(*c.pixel(0, 100), colors::Blue);
    EXPECT_EQ(*c.pixel(319, 100), colors::Blue);
}

TEST(Canvas, TextPaintsItsCellsBackgroundAndTheQuestionMark) {
    Canvas c;
    // The text position is the top left corner of the cell, and the background fills all of it,
    // here x 100 to 105 and y 50 to 62.
    c.text(100, 50, "?", colors::White, colors::Navy);
    EXPECT_EQ(*c.pixel(100, 50), colors::Navy);  // cell corner
    EXPECT_EQ(*c.pixel(105, 62), colors::Navy);  // opposite corner of the 6 x 13 cell
    EXPECT_EQ(*c.pixel(106, 50), colors::Black);
    EXPECT_EQ(*c.pixel(100, 63), colors::Black);
    EXPECT_EQ(*c.pixel(102, 52), colors::White);  // top of the hook
    EXPECT_EQ(*c.pixel(102, 59), colors::White);  // the dot
    EXPECT_EQ(*c.pixel(102, 58), colors::Navy);   // gap above the dot
}

TEST_F(Preview_, CellsFollowPositionSizeAndGap) {
    // Cells repeat every 27 + 2 = 29 pixels. The second column starts at 90 + 29 = 119 and the
    // second row at 170 + 29 = 199, and a cell's last pixel is 26 after its first.
    showDemo();
    EXPECT_EQ(error(), "");
    EXPECT_EQ(at(90, 170), colors::White);   // first cell's outline
    EXPECT_EQ(at(91, 171), colors::Gray);    // inside
    EXPECT_EQ(at(116, 196), colors::White);  // its last pixel
    EXPECT_EQ(at(117, 180), colors::Black);  // the gap
    EXPECT_EQ(at(118, 180), colors::Black);
    EXPECT_EQ(at(119, 180), colors::White);  // second cell
    EXPECT_EQ(at(100, 197), colors::Black);
    EXPECT_EQ(at(100, 199), colors::White);                    // second row
    EXPECT_EQ(at(90 + 4 * 29 + 26, 199 + 26), colors::White);  // tenth cell's far corner
    EXPECT_EQ(at(90 + 5 * 29, 180), colors::Black);            // no sixth column
    EXPECT_EQ(at(100, 199 + 29), colors::Black);               // no third row
    EXPECT_EQ(at(89, 169), colors::Black);
}

TEST_F(Preview_, TheRosterNameDecidesEachCellsKind) {
    // Rows: a character, random in small letters, the two empty-slot names, a blank name.
    roster({"Kung Fu Man", "randomselect", "ESPACO", "Blank", ""});
    showDemo();
    const int y = 170;
    auto cellX = [](int i) { return 90 + i * 29; };
    EXPECT_EQ(at(cellX(0) + 5, y + 20), colors::Gray);

    // The name is "randomselect" in the roster, so the comparison has to ignore case.
    EXPECT_EQ(at(cellX(1), y), colors::White);  // random: white outline, navy inside
    EXPECT_EQ(at(cellX(1) + 20, y + 20), colors::Navy);
    EXPECT_EQ(at(cellX(1) + 3 + 2, y + 1 + 2), colors::White);  // the "?" at (x+3, y+1)
    EXPECT_EQ(at(cellX(1) + 3, y + 1 + 2), colors::Navy);

    for (int i : {2, 3}) {  // empty slots: black with a gray outline and cross
        int x = cellX(i);
        EXPECT_EQ(at(x, y + 10), colors::Gray) << i;
        EXPECT_EQ(at(x + 5, y + 12), colors::Black) << i;
        // The cell is 27 wide, so offsets 1 to 25 lie between the outlines at 0 and 26. One
        // diagonal runs down to the right, the other starts at the right edge and runs down to the
        // left.
        for (int k = 1; k < 26; ++k) {
            EXPECT_EQ(at(x + k, y + k), colors::Gray) << i << " diagonal " << k;
            EXPECT_EQ(at(x + 26 - k, y + k), colors::Gray) << i << " back " << k;
        }
    }
    EXPECT_EQ(at(cellX(4) + 5, y + 20), colors::Gray);       // blank name: a character cell
    // Second column of the second row is cell 5 + 1 = 6, counted from 0, and the roster ends at 4.
    EXPECT_EQ(at(cellX(1) + 5, y + 29 + 20), colors::Gray);  // past the roster: gray
}

TEST_F(Preview_, RosterRowsBeyondTheGridAreNotDrawn) {
    std::vector<std::string> names(12, "x");
    // The grid has 5 * 2 = 10 cells, so row 10 is the first one without a cell. Navy fills random
    // cells alone here, so a single navy pixel would mean that the row was drawn.
    names[10] = "RandomSelect";
    roster(names);
    showDemo();
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 240; ++y) ASSERT_NE(at(x, y), colors::Navy) << x << "," << y;
}

TEST_F(Preview_, PortraitsHaveTheirSizeAndPlayerTwoExtendsLeft) {
    setSystem(kDemoSystem);
    v.setText(ctl::SysEditP1FaceScale, "0.5,.5");  // loads as 050 and 50
    show();
    EXPECT_EQ(v.text(ctl::PrevP1ScaleX), "050");
    EXPECT_EQ(v.text(ctl::PrevP1ScaleY), "50");
    // A portrait box is 120 x 140 at 100 %, so 50 % gives x 18 to 77 and y 13 to 82. The leading
    // zero in "050" does not change the value.
    EXPECT_EQ(at(18, 13), colors::Blue);
    EXPECT_EQ(at(18 + 59, 13 + 69), colors::Blue);  // 60 x 70 at 50 %
    EXPECT_EQ(at(18 + 60, 20), colors::Black);
    EXPECT_EQ(at(20, 13 + 70), colors::Black);

    // Player 2's position is the exclusive right edge: 301 - 120 = 181 is the first column and 300
    // the last.
    EXPECT_EQ(at(300, 13), colors::Red);  // 120 x 140 ending at 301
    EXPECT_EQ(at(181, 152), colors::Red);
    EXPECT_EQ(at(180, 20), colors::Black);
    EXPECT_EQ(at(301, 20), colors::Black);
    EXPECT_EQ(at(240, 153), colors::Black);

    v.setText(ctl::PrevP1ScaleX, "35");  // 42 x 46 (46.2 rounds down)
    v.setText(ctl::PrevP1ScaleY, "33");
    EXPECT_EQ(at(18 + 41, 13 + 45), colors::Blue);
    EXPECT_EQ(at(18 + 42, 13), colors::Black);
    EXPECT_EQ(at(18, 13 + 46), colors::Black);
}

TEST_F(Preview_, LaterItemsLieOnTopOfEarlierOnes) {
    // Cells are drawn first, then player 1, then player 2. Dragging depends on this order too, as
    // it goes by the colour that ends up on top.
    showDemo();
    v.setText(ctl::PrevP1PosX, "95");  // over the first cell
    v.setText(ctl::PrevP1PosY, "160");
    EXPECT_EQ(at(100, 175), colors::Blue);
    v.setText(ctl::PrevP2PosX, "150");  // red over blue
    v.setText(ctl::PrevP2PosY, "165");
    EXPECT_EQ(at(100, 175), colors::Red);
    EXPECT_EQ(at(150, 175), colors::Blue);  // the red ends before its position
}

// The conversion works on the text: the dot is dropped and a single decimal gets a zero behind it,
// so "0.5" becomes "050" and ".75" becomes "75". Spaces around the part are ignored, and an empty
// part counts as full size.
TEST(PreviewConversions, ScaleToPercent) {
    struct Case {
        const char *part, *percent;
    };
    for (Case c : {Case{"1", "100"},
                   {"2", "100"},
                   {"1.0", "100"},
                   {"0.5", "050"},
                   {".75", "75"},
                   {"1.25", "125"},
                   {"0.125", "0125"},
                   {"1.", "1"},
                   {" 0.8 ", "080"},
                   {"", "100"}})
        EXPECT_EQ(ScaleToPercent(c.part), c.percent) << c.part;
}

// The way back puts the dot in front of the last two digits, filling up with a zero when there is
// one digit: "250" gives "2.50" and "5" gives ".05". Text that is not a whole number, such as an
// empty one or one with a space inside, throws.
TEST(PreviewConversions, PercentToScaleKeepsLoadedScales) {
    struct Case {
        const char *percent, *scale;
    };
    for (Case c : {Case{"100", "1.00"},
                   {"125", "1.25"},
                   {"250", "2.50"},
                   {"85", ".85"},
                   {"59", ".59"},
                   {"5", ".05"},
                   {"0", ".00"},
                   {"1000", "1.000"},
                   {"0125", "0.125"},
                   // As loaded from 0.5, 0.8 and 0.05: the value goes back, not a tenth of it.
                   {"050", ".50"},
                   {"080", ".80"},
                   {"005", ".05"}})
        EXPECT_EQ(PercentToScale(c.percent), c.scale) << c.percent;
    EXPECT_THROW(PercentToScale("8 5"), InvalidNumber);
    EXPECT_THROW(PercentToScale(""), InvalidNumber);
}

TEST(PreviewConversions, AutoScaleAndPairs) {
    // The percent is the size against a full cell of 27, rounded to the nearest whole: 25 * 100 /
    // 27 is 92.6, so 93, and 16 gives 59.3, so 59.
    EXPECT_EQ(AutoScalePercent(27), 100);
    EXPECT_EQ(AutoScalePercent(25), 93);
    EXPECT_EQ(AutoScalePercent(23), 85);
    EXPECT_EQ(AutoScalePercent(16), 59);
    // The product with 100 is far above the int range, so the calculation has to be done in 64
    // bits.
    EXPECT_EQ(AutoScalePercent(2147483647), 7953643137LL);  // a huge typed size stays positive
    // The split is at the first comma, and spaces stay in the parts. Without a comma the whole
    // text becomes the second part and the first is empty.
    EXPECT_EQ(SplitPreviewPair("90, 170"), (std::pair<std::string, std::string>{"90", " 170"}));
    EXPECT_EQ(SplitPreviewPair("1,2,3"), (std::pair<std::string, std::string>{"1", "2,3"}));
    EXPECT_EQ(SplitPreviewPair("90"), (std::pair<std::string, std::string>{"", "90"}));
}

TEST_F(Preview_, LoadingCopiesTheSystemFields) {
    setSystem(kDemoSystem);
    // The two halves load on their own: "0.8" keeps its leading zero as "080", and " .85" loses
    // its space and becomes "85".
    v.setText(ctl::SysEditPortScale, "0.8, .85");
    show();
    std::map<std::string, std::string> expected = {
        {"PrevIconPosX", "90"},  {"PrevIconPosY", "170"},   {"PrevIconEsp", "2"},
        {"PrevIconSizeX", "27"}, {"PrevIconSizeY", "27"},   {"PrevIconCols", "5"},
        {"PrevIconRows", "2"},   {"PrevIconScaleX", "080"}, {"PrevIconScaleY", "85"},
        {"PrevP1PosX", "18"},    {"PrevP1PosY", "13"},      {"PrevP1ScaleX", "100"},
        {"PrevP1ScaleY", "100"}, {"PrevP2PosX", "301"},     {"PrevP2PosY", "13"},
        {"PrevP2ScaleX", "100"}, {"PrevP2ScaleY", "100"},
    };
    for (const auto& [field, text] : expected) EXPECT_EQ(v.text(ControlId(field)), text) << field;
    EXPECT_FALSE(p.state().PreviewHold);
}

TEST_F(Preview_, ABadFieldStopsTheDrawingOnTheErrorLineNotInABox) {
    setSystem(kDemoSystem);
    v.setText(ctl::SysSelEditPos, "90");  // no ",": empty x
    show();
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "");
    EXPECT_EQ(v.text(ctl::PrevIconPosY), "90");
    // Drawing errors go to the line under the picture, because a field is often half typed while
    // the user edits; platform.errors, checked below, must stay empty.
    EXPECT_EQ(error(), "'' n'est pas un nombre entier");
    EXPECT_EQ(at(100, 175), colors::Black);
    EXPECT_EQ(at(20, 20), colors::Black);  // stopped before the portraits
    EXPECT_TRUE(platform.errors.empty());

    v.setText(ctl::PrevIconPosX, "90", Origin::User);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(at(20, 20), colors::Blue);

    // A bad portrait field keeps the cells drawn before it.
    v.setText(ctl::PrevP2ScaleY, "1x", Origin::User);
    EXPECT_EQ(error(), "'1x' n'est pas un nombre entier");
    // The pair without a comma left y at 90, so the grid now starts at (90, 90). The third cell
    // covers x 148 to 174, and this pixel is inside it.
    EXPECT_EQ(at(150, 95), colors::Gray);
    EXPECT_EQ(at(20, 20), colors::Blue);
    // Player 2 is drawn last, so the bad field costs just its own box.
    EXPECT_EQ(at(250, 20), colors::Black);
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(Preview_, NothingIsDrawnBeforeTheSubTabIsFirstShown) {
    setSystem(kDemoSystem);
    v.setText(ctl::PrevIconPosX, "10");
    v.setText(ctl::PrevIconSizeX, "50");
    // A bad number on purpose: had the edit caused a drawing, the error line would show it.
    v.setText(ctl::PrevIconCols, "x");
    EXPECT_EQ(at(12, 2), colors::Black);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(v.text(ctl::PreviewActivation), "off");

    v.setIndex(ctl::SelectScreenPages, 1, Origin::User);  // another sub-tab
    EXPECT_EQ(v.text(ctl::PreviewActivation), "off");
    show();
    EXPECT_EQ(v.text(ctl::PreviewActivation), "on");
    // The first showing loads the System fields over what was typed before, so the "x" is gone.
    EXPECT_EQ(v.text(ctl::PrevIconCols), "5");
    EXPECT_EQ(at(100, 175), colors::Gray);

    // Later visits do not load again.
    v.setText(ctl::PrevIconCols, "1");
    v.setIndex(ctl::SelectScreenPages, 0, Origin::User);
    show();
    // The typed value survives the return to the sub-tab; a second load would have put "5" back.
    EXPECT_EQ(v.text(ctl::PrevIconCols), "1");
}

TEST_F(Preview_, TheHoldOfStartUpEndsWithTheFirstLoad) {
    p.state().PreviewHold = true;  // as start-up leaves it
    setSystem(kDemoSystem);
    show();
    EXPECT_FALSE(p.state().PreviewHold);
    EXPECT_EQ(at(100, 175), colors::Gray);

    // "Carregar" reloads what the System page holds now.
    v.setText(ctl::SysSelEditColumns, "1");
    p.fire(ctl::PreviewLoad, Event::Click);
    EXPECT_EQ(v.text(ctl::PrevIconCols), "1");
    // With one column the grid ends at x 116, so the place of the second cell, from 119 on, is
    // empty.
    EXPECT_EQ(at(130, 175), colors::Black);
}

TEST_F(Preview_, DraggingTakesTheItemUnderTheMouseByItsColour) {
    showDemo();
    // Pressing over the black background and moving over it drags nothing.
    move(5, 230);
    move(150, 5);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::None);
    move(150, 5, false);

    // Grab the grid inside a cell (gray), 10 and 5 from its corner, and move it.
    move(100, 175);
    // The first move with the button down looks at the colour under the mouse, then stores the
    // item and the distance to its position: 100 - 90 = 10 and 175 - 170 = 5. Later moves subtract
    // that distance and do not look at the colour again.
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Icons);
    EXPECT_EQ(Preview(p).DragOffsetX, 10);
    EXPECT_EQ(Preview(p).DragOffsetY, 5);
    move(30, 20);  // over the blue portrait: still the grid
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "20");
    EXPECT_EQ(v.text(ctl::PrevIconPosY), "15");
    move(150, 180);
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "140");
    EXPECT_EQ(v.text(ctl::PrevIconPosY), "175");
    EXPECT_EQ(at(150, 180), colors::Gray);
    EXPECT_EQ(at(100, 175), colors::Black);
    move(150, 180, false);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::None);

    // The white outline grabs the grid too; blue grabs player 1, red player 2.
    move(140, 175);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Icons);
    move(140, 175, false);
    move(30, 20);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Player1);
    // Grabbed 12 and 7 from the position (18, 13), so (40, 30) gives (28, 23).
    move(40, 30);
    EXPECT_EQ(v.text(ctl::PrevP1PosX), "28");
    EXPECT_EQ(v.text(ctl::PrevP1PosY), "23");
    move(0, 0, false);
    // Player 2 lies left of its position, so the x distance is negative: 299 - 301 = -2. The move
    // to -20 below therefore gives -18.
    move(299, 14);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Player2);
    move(-20, 300);  // off the picture: positions still follow
    EXPECT_EQ(v.text(ctl::PrevP2PosX), "-18");
    EXPECT_EQ(v.text(ctl::PrevP2PosY), "299");
    EXPECT_FALSE(p.state().PreviewHold);
}

TEST_F(Preview_, DraggingAGridTypedNearTheIntLimitsKeepsTheSign) {
    showDemo();
    // The second of two huge cells starts at x 0 and fills the row: the grid sits at the
    // lowest int, so the grab offset itself does not fit an int.
    v.setText(ctl::PrevIconPosX, "-2147483648");
    v.setText(ctl::PrevIconSizeX, "2147483647");
    v.setText(ctl::PrevIconSpacing, "1");
    ASSERT_EQ(at(100, 180), colors::Gray);
    move(100, 180);
    ASSERT_EQ(Preview(p).DragItem, DragTarget::Icons);
    move(90, 180);  // ten to the left: past the lowest int, never wrapped to the far right
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "-2147483658");
    // 90 - 2147483748 is below the lowest int, so the field takes the exact result and the drawing
    // reports it. The drag itself goes on, and the next move brings the value back into range.
    EXPECT_EQ(error(), "'-2147483658' n'est pas un nombre entier");
    move(110, 180);
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "-2147483638");
    EXPECT_EQ(error(), "");
}

TEST_F(Preview_, TemplatesSetTheirFieldsAndTheIconScale) {
    show();
    ASSERT_EQ(v.get(ctl::PreviewTemplates).items.size(), 6u);
    EXPECT_EQ(v.get(ctl::PreviewTemplates).items[0], W("10 chars (padrão)"));
    EXPECT_FALSE(v.checked(ctl::AutoScale));
    // Cells of 16 pixels give the scale 59 even though AutoScale is unchecked: the template sets
    // it by itself.
    choose("180 chars (icones pequenos)");
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "59");
    EXPECT_EQ(v.text(ctl::PrevIconScaleY), "59");
    EXPECT_EQ(v.text(ctl::PrevIconCols), "20");
    EXPECT_EQ(v.text(ctl::PrevP2PosX), "317");
    // Nine rows of 16 pixels from y 90 end at 90 + 144 - 1 = 233, the outline of the bottom row.
    EXPECT_EQ(at(0, 90 + 16 * 8 + 15), colors::White);  // 180 cells down to y 233
    EXPECT_EQ(error(), "");

    choose(W("90 chars (icones médios)"));
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "85");
    EXPECT_EQ(v.text(ctl::PrevIconRows), "9");
    choose("24 chars (vertical, centro)");
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "126");
    EXPECT_EQ(v.text(ctl::PrevIconScaleY), "85");
    choose("60 chars (centro)");
    EXPECT_EQ(v.text(ctl::PrevP1ScaleY), "33");
    choose("22 chars (horizontal, base)");
    EXPECT_EQ(v.text(ctl::PrevIconCols), "11");
    // Choosing an entry also closes the list.
    EXPECT_FALSE(v.get(ctl::PreviewTemplates).visible);
}

TEST_F(Preview_, TheDefaultTemplateOnAnEmptyRosterThenApply) {
    show();
    choose(W("10 chars (padrão)"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(at(90 + (i % 5) * 29 + 5, 170 + (i / 5) * 29 + 5), colors::Gray) << i;
    EXPECT_EQ(at(18, 13), colors::Blue);
    EXPECT_EQ(at(300, 13), colors::Red);
    EXPECT_EQ(at(301, 13), colors::Black);
    EXPECT_EQ(v.text(ctl::SysSelEditPos), "");  // only the preview changed

    // Apply is the step that writes to the System page. Its scale fields were empty, so there was
    // no text to keep and the scales are written from the percents, 100 as "1.00".
    p.fire(ctl::PreviewApply, Event::Click);
    std::map<std::string, std::string> expected = {
        {"SysSelEditPos", "90,170"},       {"SysEditCellSpacing", "2"},
        {"SysEditCellSize", "27,27"},      {"SysSelEditColumns", "5"},
        {"SysSelEditRows", "2"},           {"SysEditPortScale", "1.00,1.00"},
        {"SysEditP1FaceOffset", "18,13"},  {"SysEditP1FaceScale", "1.00,1.00"},
        {"SysEditP2FaceOffset", "301,13"}, {"SysEditP2FaceScale", "1.00,1.00"},
    };
    for (const auto& [field, text] : expected) EXPECT_EQ(v.text(ControlId(field)), text) << field;
}

// Apply gives the motif back its own scales where the preview did not change them, and a
// mirrored portrait stays mirrored when its size does change.
TEST_F(Preview_, ApplyKeepsTheMotifsOwnScalesAndTheirSign) {
    struct Case {
        const char* scale;    // p2.face.scale in the motif
        const char* percent;  // PrevP2ScaleX set before Apply; empty: as read
        const char* applied;
    };
    // A half is rewritten when its percent differs from the one that was read: "-1,1" with 50
    // becomes "-.50,1", with the sign taken from the old text. Untouched halves come back letter
    // for letter, so "0.85,.85" keeps both spellings.
    const Case cases[] = {
        {"-1,1", "", "-1,1"},   {"1,1", "", "1,1"},           {"-1,1", "50", "-.50,1"},
        {"-.5,1", "", "-.5,1"}, {"0.85,.85", "", "0.85,.85"}, {"1,1", "125", "1.25,1"},
    };
    for (const Case& c : cases) {
        showDemo();
        v.setText(ctl::SysEditP2FaceScale, c.scale);
        // showDemo() loads on the first round alone, so the scale under test has to be loaded by
        // this click.
        p.fire(ctl::PreviewLoad, Event::Click);
        if (*c.percent) v.setText(ctl::PrevP2ScaleX, c.percent);
        p.fire(ctl::PreviewApply, Event::Click);
        EXPECT_EQ(v.text(ctl::SysEditP2FaceScale), c.applied) << c.scale;
    }
}

TEST_F(Preview_, ApplyStopsOnceAtABadPercent) {
    showDemo();
    v.setText(ctl::PrevP1ScaleX, "5");
    v.setText(ctl::PrevP2ScaleX, "1000");
    v.setText(ctl::PrevIconRows, "3");
    p.fire(ctl::PreviewApply, Event::Click);
    // The unchanged halves keep the motif's own "1".
    EXPECT_EQ(v.text(ctl::SysEditP1FaceScale), ".05,1");
    EXPECT_EQ(v.text(ctl::SysEditP2FaceScale), "1.000,1");

    v.setText(ctl::PrevIconRows, "4");
    v.setText(ctl::PrevIconPosX, "7");
    v.setText(ctl::PrevP1ScaleY, "big");
    // A marker that is no valid offset: if it is still there afterwards, Apply never reached this
    // field.
    v.setText(ctl::SysEditP2FaceOffset, "old");
    // Unlike a drawing error, a failed Apply makes the event return false and shows a message box.
    EXPECT_FALSE(p.fire(ctl::PreviewApply, Event::Click));
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.errors[0], "'big' n'est pas un nombre entier");
    // Fields are written one after the other and not rolled back, so those before the bad percent
    // keep their new values.
    EXPECT_EQ(v.text(ctl::SysSelEditPos), "7,170");  // before the bad one: new
    EXPECT_EQ(v.text(ctl::SysSelEditRows), "4");
    EXPECT_EQ(v.text(ctl::SysEditP1FaceOffset), "18,13");
    EXPECT_EQ(v.text(ctl::SysEditP1FaceScale), ".05,1");  // from it on: old
    EXPECT_EQ(v.text(ctl::SysEditP2FaceOffset), "old");
}

TEST_F(Preview_, AutoScaleFollowsTheCellSizeWhileChecked) {
    showDemo();
    v.setText(ctl::PrevIconSizeX, "25");
    v.setText(ctl::PrevIconSizeY, "25");
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "100");  // unchecked: nothing follows
    // Checking the box recalculates both scales at once from the present sizes, 25 giving 93, and
    // then locks the scale fields and their arrows.
    v.setChecked(ctl::AutoScale, true);
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "93");
    EXPECT_EQ(v.text(ctl::PrevIconScaleY), "93");
    for (const char* c : {"PrevIconScaleX", "PrevIconScaleY", "UpDown16", "UpDown17"})
        EXPECT_FALSE(v.get(ControlId(c)).enabled) << c;

    v.setText(ctl::PrevIconSizeX, "16", Origin::User);
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "59");
    // Each scale follows its own size: the new width changed X and left Y alone.
    EXPECT_EQ(v.text(ctl::PrevIconScaleY), "93");
    v.setText(ctl::PrevIconSizeY, "", Origin::User);  // bad: shown under the picture
    EXPECT_EQ(error(), "'' n'est pas un nombre entier");
    // A size that cannot be read leaves the last good scale in place.
    EXPECT_EQ(v.text(ctl::PrevIconScaleY), "93");
    EXPECT_TRUE(platform.errors.empty());

    v.setChecked(ctl::AutoScale, false);
    for (const char* c : {"PrevIconScaleX", "PrevIconScaleY", "UpDown16", "UpDown17"})
        EXPECT_TRUE(v.get(ControlId(c)).enabled) << c;
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "59");
    v.setText(ctl::PrevIconSizeX, "27", Origin::User);
    // With the box cleared the size 27 no longer sets the scale to 100.
    EXPECT_EQ(v.text(ctl::PrevIconScaleX), "59");
}

TEST_F(Preview_, TheTemplateListOpensClosesAndHides) {
    EXPECT_FALSE(v.get(ctl::PreviewTemplates).visible);
    p.fire(ctl::PreviewTemplatesButton, Event::Click);
    EXPECT_TRUE(v.get(ctl::PreviewTemplates).visible);
    p.fire(ctl::PreviewTemplatesButton, Event::Click);
    EXPECT_FALSE(v.get(ctl::PreviewTemplates).visible);
    p.fire(ctl::PreviewTemplatesButton, Event::Click);
    // The list closes when either the button or the list itself gets Exit, so both are tried.
    p.fire(ctl::PreviewTemplatesButton, Event::Exit);
    EXPECT_FALSE(v.get(ctl::PreviewTemplates).visible);
    p.fire(ctl::PreviewTemplatesButton, Event::Click);
    p.fire(ctl::PreviewTemplates, Event::Exit);
    EXPECT_FALSE(v.get(ctl::PreviewTemplates).visible);
}

// The step arrives in x, and the result is brought into the field's range: 5000 - 1 ends at 999
// and not at 4999. A text that is not a number does not stop the arrows; one step up from "abc"
// gives 1.
TEST_F(Preview_, UpDownsStepWithinTheirRange) {
    struct Case {
        const char *upDown, *field, *before;
        int step;
        const char* after;
    };
    for (Case c : {Case{"UpDown1", "PrevIconPosX", "5", 1, "6"},
                   {"UpDown1", "PrevIconPosX", "1000", 1, "1000"},
                   {"UpDown3", "PrevIconSizeX", "1", -1, "1"},
                   {"UpDown3", "PrevIconSizeX", "5000", -1, "999"},
                   {"UpDown16", "PrevIconScaleX", "100", 1, "100"},
                   {"UpDown7", "PrevIconEsp", "abc", 1, "1"},
                   {"UpDown8", "PrevP1PosX", "-1000", -1, "-1000"}}) {
        v.setText(ControlId(c.field), c.before);
        EventArgs a;
        a.x = c.step;
        p.fire(ControlId(c.upDown), Event::Click, a);
        EXPECT_EQ(v.text(ControlId(c.field)), c.after) << c.upDown << " from " << c.before;
    }
    EXPECT_EQ(v.get(ctl::PrevIconScaleX).maximum, 100);
    EXPECT_EQ(v.get(ctl::PrevP2ScaleY).minimum, 1);
    EXPECT_EQ(v.get(ctl::PrevIconPosY).minimum, -1000);
}

// Layouts of billions of cells still draw (a hang would be stopped by the test time limit).
TEST_F(Preview_, AbsurdTypedLayoutsStillDraw) {
    showDemo();
    v.setText(ctl::PrevIconCols, "2000000000");
    v.setText(ctl::PrevIconRows, "2000000000");
    v.setText(ctl::PrevIconSpacing, "-27");  // every cell on one spot
    EXPECT_EQ(at(100, 180), colors::Gray);
    v.setText(ctl::PrevIconSizeX, "2000000000");
    v.setText(ctl::PrevIconSizeY, "2000000000");
    // The pitch becomes 2000000000 - 1999999999 = 1, so the huge cells overlap almost completely
    // and, from x -1000000000 on, a vast number of them cross the canvas.
    v.setText(ctl::PrevIconSpacing, "-1999999999");
    v.setText(ctl::PrevIconPosX, "-1000000000");
    EXPECT_EQ(at(100, 200), colors::Gray);
    EXPECT_EQ(error(), "");
}

// Follows a layout the whole way: loaded from the motif on disk, replaced by a template, applied
// to the System page and saved.
TEST(PreviewInProgram, ALayoutAppliedIsSavedWithTheMotif) {
    Harness h;
    h.v().setIndex(ctl::SelectScreenPages, 3, Origin::User);
    EXPECT_EQ(h.v().text(ctl::PrevIconPosX), "90");
    h.v().setIndex(ctl::PreviewTemplates, 5);
    // Setting the index just selects the entry; the click applies it. Apply must then come before
    // Save, since saving writes the System page and not the preview's fields.
    h.p().fire(ctl::PreviewTemplates, Event::Click);
    h.p().fire(ctl::PreviewApply, Event::Click);
    h.p().fire(ctl::SaveButton, Event::Click);
    EXPECT_TRUE(h.platform.errors.empty());
    std::string file = ReadBytes(h.engine() / "data" / "system.def");
    for (const char* line :
         {"ROWS=9\r\n", "COLUMNS=20\r\n", "POS=0,90\r\n", "CELL.SIZE=16,16\r\n",
          "CELL.SPACING=0\r\n", "PORTRAIT.SCALE=.59,.59\r\n", "P1.FACE.OFFSET=3,4\r\n",
          "P1.FACE.SCALE=.59,.59\r\n", "P2.FACE.OFFSET=317,4\r\n",
          "P2.FACE.SCALE=-.59,.59\r\n"})  // the demo mirrors player 2
        EXPECT_NE(file.find(line), std::string::npos) << line;
}
