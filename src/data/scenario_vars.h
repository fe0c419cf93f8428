#pragma once
#include <cstddef>
#include <iterator>

inline constexpr int kScenarioVarCount = 1000;

// The indices of ScenarioVars that the game's own code reads or writes, each
// named once; every other index is the script's alone. A row names its first
// index and how many follow under that name (per party slot, for example).
// K3_SV(name, first index, count)
#define K3_SCENARIO_VARS(K3_SV)                                                                  \
  K3_SV(StartPreset8, 8, 1)           /* the script's own; start-up sets 50 */                  \
  K3_SV(FieldMusic, 12, 1)            /* music track of the field; played after every load */  \
  K3_SV(BattleMusic, 13, 1)           /* music track of random battles (0 = keep) */            \
  K3_SV(WaitScalePercent, 14, 1)      /* battle wait scale */                                   \
  K3_SV(WalkWait, 17, 1)              /* walk wait in ms */                                     \
  K3_SV(OptFastText, 26, 1)           /* option: faster dialogue */                             \
  K3_SV(ShipXCopy, 30, 1)             /* save copies of ShipX, ShipY */                         \
  K3_SV(ShipYCopy, 31, 1)                                                                        \
  K3_SV(StartPreset34, 34, 1)         /* the script's own; start-up sets 50 */                  \
  K3_SV(MusicOn, 42, 1)                                                                          \
  K3_SV(SwitchAutoWin, 48, 1)         /* 48..58: test switches, never carried by a save */      \
  K3_SV(SwitchNoEncounter, 49, 1)                                                                \
  K3_SV(SwitchExpX5, 50, 1)                                                                      \
  K3_SV(SkipWaits, 51, 1)                                                                        \
  K3_SV(SwitchGaugeFull, 52, 1)                                                                  \
  K3_SV(SwitchEatAlways, 53, 1)                                                                  \
  K3_SV(LastTestSwitch, 58, 1)        /* 54..58 are cleared with the named ones */              \
  K3_SV(DragonLevel, 70, 1)           /* the strength of the dragons summoned */                \
  K3_SV(ScriptLeaderFacing, 81, 1)    /* the leader's facing as a script turned it */           \
  K3_SV(OptRememberMagic, 83, 1)      /* option: remember the last magic and the save number */ \
  K3_SV(StartPreset84, 84, 1)         /* the script's own; start-up sets 1 */                   \
  K3_SV(ShowEnemyNumbers, 86, 1)                                                                 \
  K3_SV(EnemyStatusBoostA, 88, 1)     /* while both are 0, enemy casters' status chance drops */ \
  K3_SV(LastMagicRow, 90, 5)          /* per party slot */                                      \
  K3_SV(BackdropStyle, 103, 1)                                                                   \
  K3_SV(BarrierCountCopy, 115, 1)                                                                \
  K3_SV(LastSummonRow, 130, 5)        /* per party slot */                                      \
  K3_SV(OptAutoTarget, 158, 1)                                                                   \
  K3_SV(SynthesisBackedOut, 173, 1)   /* 1 when the player backed out of a synthesis, shop or take-back */\
  K3_SV(NothingInReach, 202, 1)       /* 1 = the world map's choice is locked to the current place */ \
  K3_SV(WorldMapMusic, 210, 1)        /* music track of the world map */                        \
  K3_SV(SeaMarkAGone, 222, 1)         /* 1 = the sea minimap's marks are gone */                \
  K3_SV(SeaMarkBGone, 223, 1)                                                                    \
  K3_SV(StoryCounter225, 225, 1)      /* story counters; their meaning is the story's */        \
  K3_SV(UnstableCountCopy, 244, 1)                                                               \
  K3_SV(SpecialGaugeCopy, 245, 5)     /* per party slot */                                      \
  K3_SV(OptManualWalkWait, 250, 1)                                                               \
  K3_SV(StoryFlag283, 283, 1)                                                                    \
  K3_SV(EnemyStatusBoostB, 289, 1)                                                               \
  K3_SV(SummonCostCut, 297, 1)                                                                   \
  K3_SV(ViewerFromSystem, 344, 1)     /* the help viewer: 0 opened from the title, 1 the system */ \
  K3_SV(MarkedSaveSeen, 345, 1)       /* progress flags the save-slot scan raises */            \
  K3_SV(SecondPartSaveSeen, 346, 1)                                                              \
  K3_SV(OptMouseToTarget, 353, 1)                                                                \
  K3_SV(StartPresets354, 354, 5)      /* the script's own; start-up sets 1 */                   \
  K3_SV(DragonMode, 359, 1)                                                                      \
  K3_SV(CorridorClouds, 366, 1)       /* clouds of the corridor views: 0 none, 1 near, 2 far */ \
  K3_SV(KindTwoSecondName, 370, 1)    /* character kind 2 goes by its second name */            \
  K3_SV(EquipChangeBarred, 408, 1)    /* 1 = the story forbids changing equipment */           \
  K3_SV(StoryCounter422, 422, 1)                                                                 \
  K3_SV(LightSwordStage, 498, 1)                                                                 \
  K3_SV(FairyEatingAllowed, 511, 1)   /* 1 = the healing-only fairies may be eaten too */      \
  K3_SV(StoryCounter525, 525, 1)                                                                 \
  K3_SV(M208RisesOnly, 539, 1)       /* 1 = the lightning machine only rises and stays */       \
  K3_SV(M208CannonEpilogue, 540, 1)  /* 1 = after the cannon shot the machine is gone */         \
  K3_SV(StoryFlag545, 545, 1)         /* how some boss battles end */                           \
  K3_SV(SecondPartDone, 550, 1)       /* 550, 552, 622: the ending's re-save */                 \
  K3_SV(ThunderBannerAgain, 551, 1)  /* 1 = the thunder god's name is shown (again) */          \
  K3_SV(EndingResaved, 552, 1)                                                                   \
  K3_SV(KeptReturnRecord, 554, 1)     /* the travelling party's return record and music, */     \
  K3_SV(KeptFieldMusic, 555, 1)       /* kept while the second party travels */                 \
  K3_SV(SecondPartyTravels, 556, 1)   /* the reserve then gains battle experience */            \
  K3_SV(RememberedParty, 557, 5)      /* the party's kinds, leader first, kept over a reorganisation */ \
  K3_SV(ReserveJoinsSecondParty, 570, 1)                                                         \
  K3_SV(VrwExpLowered, 606, 1)        /* lowers the experience of enemy type 89 */              \
  K3_SV(FastFadeIn, 610, 1)           /* 1 = the three-step fade-in */                          \
  K3_SV(LateSecondPartSaveSeen, 619, 1)                                                          \
  K3_SV(SavedAfterSecondPart, 622, 1)

namespace sv {

enum : int {
#define K3_SV_NAME(name, index, count) name = index,
  K3_SCENARIO_VARS(K3_SV_NAME)
#undef K3_SV_NAME
};

struct NamedRange {
  int first;
  int count;
};

inline constexpr NamedRange kNamed[] = {
#define K3_SV_RANGE(name, index, count) {index, count},
    K3_SCENARIO_VARS(K3_SV_RANGE)
#undef K3_SV_RANGE
};

// Every named index lies inside the 1000 variables, and no two names share one.
constexpr bool NamedRangesFit() {
  for (const NamedRange& r : kNamed) {
    if (r.first < 0 || r.count < 1 || r.first + r.count > kScenarioVarCount) return false;
  }
  return true;
}
constexpr bool NamedRangesApart() {
  for (size_t i = 1; i < std::size(kNamed); ++i) {
    if (kNamed[i].first < kNamed[i - 1].first + kNamed[i - 1].count) return false;
  }
  return true;
}
static_assert(NamedRangesFit(), "a ScenarioVars name points outside 0..999");
static_assert(NamedRangesApart(), "two ScenarioVars names share an index (rows go in index order)");

}  // namespace sv
