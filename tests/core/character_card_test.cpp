// The card of a roster row: what the character's definition says, the files it names and
// whether each is there, and what the check found on the row.
#include "preview/character_card.h"

#include <gtest/gtest.h>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "preview/preview.h"
#include "roster/roster_insert.h"
#include "test_support.h"

namespace quarlen {
namespace {

// A card is a snapshot, so while it is pending the row is asked again after each wait for the
// sprite work. After ten rounds a card that never settles is returned still pending, instead of
// looping forever.
CharacterCard Settled(Program& p, int row) {
    CharacterCard card = CardOfRow(p, row);
    for (int i = 0; card.pending && i < 10; ++i) {
        Preview(p).sprites.waitIdle();
        card = CardOfRow(p, row);
    }
    return card;
}

TEST(CharacterCard, TellsWhatTheDefinitionSaysAndWhichFilesAreThere) {
    test::Harness h;
    test::WriteBytes(
        h.engine() / "chars" / "kfm" / "kfm.def",
        test::Crlf({"[Info]", "name = \"Kung Fu Man\"", "displayname = \"KFM\"",
                    "versiondate = 07,31,2000", "mugenversion = 04,14,2001",
                    "author = \"Elecbyte\" ; the makers", "[Files]", "sprite = kfm.sff",
                    "sound = KFM/missing.snd", "stcommon = common1.cns"}));
    // Put in data and not beside kfm.def, so that stcommon is found only through the engine's own
    // folder. An empty file will do, since only its presence is tested.
    test::WriteBytes(h.engine() / "data" / "common1.cns", "");
    h.v().editGrid(ctl::RosterGrid, [](Grid& g) {
        g.setRows({{"Kung Fu Man", "", "", "kfm"},
                   {"Ghost", "", "", "ghost"},
                   {"RandomSelect", "", "", "RandomSelect"}});
        // With no header row, grid row 0 is the first entry, and the rows 0, 1 and 2 asked for
        // below match the list.
        g.fixedRows = 0;
    });
    // The check must run after the rows are set, as the card's findings come from it.
    h.p().fire(ctl::RosterCheckButton, Event::Click);

    CharacterCard kfm = Settled(h.p(), 0);
    EXPECT_TRUE(kfm.character && kfm.defPresent);
    EXPECT_EQ(kfm.name, "Kung Fu Man");
    EXPECT_EQ(kfm.displayName, "KFM");
    // The value ends at its quotes, without the comment after ";".
    EXPECT_EQ(kfm.author, "Elecbyte");
    EXPECT_EQ(kfm.versionDate, "07,31,2000");
    EXPECT_EQ(kfm.engineRelease, "04,14,2001");
    EXPECT_EQ(kfm.folder, "chars\\kfm\\");
    ASSERT_EQ(kfm.files.size(), 3u);
    EXPECT_EQ(kfm.files[0].file, "kfm.sff");
    EXPECT_TRUE(kfm.files[0].present);
    // Slashes become backslashes, but the letter case stays as written.
    EXPECT_EQ(kfm.files[1].file, "KFM\\missing.snd");
    EXPECT_FALSE(kfm.files[1].present);
    EXPECT_TRUE(kfm.files[2].present) << "the common states may be the engine's own";
    EXPECT_TRUE(kfm.findings.empty());

    CharacterCard ghost = Settled(h.p(), 1);
    EXPECT_TRUE(ghost.character);
    EXPECT_FALSE(ghost.defPresent);
    EXPECT_EQ(ghost.defFile, "chars\\ghost\\ghost.def");
    ASSERT_EQ(ghost.findings.size(), 1u);
    EXPECT_NE(ghost.findings[0].find(test::Shown("chars/ghost/ghost.def")), std::string::npos);

    EXPECT_FALSE(Settled(h.p(), 2).character) << "a slot names no character";
    // Row 7 is past the three rows and gives a card without a character.
    EXPECT_FALSE(Settled(h.p(), 7).character);
}

}  // namespace
}  // namespace quarlen
