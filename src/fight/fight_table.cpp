#include "fight/fight_table.h"

namespace quarlen {

const std::vector<FightKey>& FightKeys() {
    static const std::vector<std::string> kFontNames = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= 9; ++i) {
            std::string d = std::to_string(i);
            n.push_back("FONT" + d);
            n.push_back("FgtEditFont" + d);
            n.push_back("Font " + d);
            n.push_back("BitBtn" + std::to_string(20 + i));
            n.push_back("Button" + std::to_string(17 + i));
        }
        return n;
    }();
    static const std::vector<FightKey> kKeys = [] {
        std::vector<FightKey> keys = {
            {"SFF", "FgtEditSff", "Sprites", {"BitBtn17", PickBase::Data, kSpritesFilter}},
            {"SND", "FgtEditSnd", "Sounds", {"BitBtn18", PickBase::Data, kSoundsFilter}},
        };
        for (size_t i = 0; i < 9; ++i) {
            const std::string* n = &kFontNames[i * 5];
            keys.push_back({n[0].c_str(),
                            n[1].c_str(),
                            n[2].c_str(),
                            {n[3].c_str(), PickBase::Engine, kFontsFilter, n[4].c_str()},
                            true});
        }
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

const std::vector<FightSection>& FightSections() {
    static const std::vector<FightSection> kSections = {
        {"[LIFEBAR]", "LIFEBAR", "MemoLifeBar", "FgtLifeBar", "Life Bar"},
        {"[TEAM LIFEBAR]", "TEAM LIFEBAR", "MemoTeamLifeBar", "TeamLifeBar", "Team Life Bar"},
        {"[POWERBAR]", "POWERBAR", "MemoPowerBar", "FgtPowerBar", "Power Bar"},
        {"[FACE]", "FACE", "MemoFace", "FgtFace", "Face"},
        {"[TEAM FACE]", "TEAM FACE", "MemoTeamFace", "TabSheet4", "Team Face"},
        {"[NAME]", "NAME", "MemoName", "FgtName", "Name"},
        {"[TEAM NAME]", "TEAM NAME", "MemoTeamName", "TabSheet2", "Team Name"},
        {"[TIME]", "TIME", "MemoTime", "FgtTime", "Time"},
        {"[COMBO]", "COMBO", "MemoCombo", "FgtCombo", "Combo"},
        {"[ROUND]", "ROUND", "MemoRound", "FgtRound", "Round"},
        {"[WINICON]", "WINICON", "MemoWin", "FgtWinIcon", "Win Icon"},
    };
    return kSections;
}

std::string FightLabelName(const std::string& control) {
    return "Label" + control;
}

}  // namespace quarlen
