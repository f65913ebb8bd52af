/*
 * Holds the two fixed tables that describe fight.def: its [Files] keys and its display sections,
 * each tied to the names of the controls that show it. Both are built on the first call and then
 * shared by reference for the rest of the run. Row order matters, because WriteFight walks the
 * tables from top to bottom: moving a row moves its line or section in a newly built file.
 */
#include "fight/fight_table.h"

#include "motif/font_slots.h"

namespace quarlen {

const std::vector<FightKey>& FightKeys() {
    static const std::vector<FightKey> kKeys = [] {
        std::vector<FightKey> keys = {
            {"SFF", "FgtEditSff", "Sprites", {"BitBtn17", PickBase::Data, kSpritesFilter}},
            {"SND", "FgtEditSnd", "Sounds", {"BitBtn18", PickBase::Data, kSoundsFilter}},
        };
        // One row per font slot, placed between SND and FIGHTFX.SFF. Their picker starts from
        // PickBase::Engine where the other rows use Data, and the closing `true` lets a blank slot
        // be left out of the file.
        for (const FontSlot& f : kFontSlots)
            keys.push_back({f.key,
                            f.fight.field,
                            f.label,
                            {f.fight.button, PickBase::Engine, kFontsFilter, f.fight.clear},
                            true});
        // `font` is spelled out as false only to reach `blankBefore`, the member after it.
        keys.push_back({"FIGHTFX.SFF",
                        "FgtEditSffFx",
                        "Sprites Fight FX",
                        {"BitBtn19", PickBase::Data, kSpritesFilter},
                        false,
                        true});
        keys.push_back({"FIGHTFX.AIR",
                        "FgtEditAirFx",
                        "Air Fight FX",
                        {"BitBtn20", PickBase::Data, kAnimationsFilter}});
        keys.push_back({"COMMON.SND",
                        "FgtEditCommonSnd",
                        "Common Sounds",
                        {"BitBtn30", PickBase::Data, kSoundsFilter}});
        return keys;
    }();
    return kKeys;
}

// Tab names cannot be derived from the tag or the list: TEAM FACE uses TabSheet4 and TEAM NAME
// uses TabSheet2, so each row states its own.
const std::vector<FightSection>& FightSections() {
    static const std::vector<FightSection> kSections = {
        {"LIFEBAR", "MemoLifeBar", "FgtLifeBar", "Life Bar"},
        {"TEAM LIFEBAR", "MemoTeamLifeBar", "TeamLifeBar", "Team Life Bar"},
        {"POWERBAR", "MemoPowerBar", "FgtPowerBar", "Power Bar"},
        {"FACE", "MemoFace", "FgtFace", "Face"},
        {"TEAM FACE", "MemoTeamFace", "TabSheet4", "Team Face"},
        {"NAME", "MemoName", "FgtName", "Name"},
        {"TEAM NAME", "MemoTeamName", "TabSheet2", "Team Name"},
        {"TIME", "MemoTime", "FgtTime", "Time"},
        {"COMBO", "MemoCombo", "FgtCombo", "Combo"},
        {"ROUND", "MemoRound", "FgtRound", "Round"},
        {"WINICON", "MemoWin", "FgtWinIcon", "Win Icon"},
    };
    return kSections;
}

std::string FightLabelName(const std::string& control) {
    return "Label" + control;
}

}  // namespace quarlen
