#include "scenario/command_table.h"

#include <array>

namespace {

struct SelectionCodes {
  Selection selection;
  std::string_view codes;  // two characters each, blank-separated
};

constexpr SelectionCodes kInterpreterCodes[] = {
    {Selection::First,
     "A2 A3 A4 A5 A6 A7 A8 A9 AA AB AE AF AJ AK AL AM AN AP AQ AR AU AV AW AX AY B1 B2 B3 B4 B5 B6 B7 B8 "
     "EV LU LV MH N5 NA PW PX QM QN"},
    {Selection::Second, "BD BG BH BJ BT BX BY BZ C2 C6 C7 CM CN CP DC DK E2 E3"},
    {Selection::Third, "EK EL EM EN EQ ES EU EW EX EY EZ G1 G2 G3 G4 G5 G6 G7 G8 GA GB GC N9 QP"},
    {Selection::Fourth, "GF GG GH GK GL GM GN GU GV GW GX GY H2 H4 HB HD HE NP"},
    {Selection::Fifth, "HU HW HX HY HZ K2 K3 K6 K7 K9 KF KG KM KN KQ KR KS KU"},
    // By family: map loading; field map editing; party placement, camera and
    // view; script sprite walks; sprites and objects on cells; choices,
    // variables, money and data records; healing; party members and items;
    // magic shop; light effects; pictures and fades; battle-screen hooks;
    // corridor walks and cue waits; no operation.
    {Selection::Last,
     "L3 "
     "LA LB LD LE LG LN M3 M5 M9 MW N2 N3 QF "
     "L4 L5 L6 L8 LH M4 MC MF MP MU MX MZ "
     "L7 LT "
     "LC LS M1 M6 NB NN "
     "LF LJ LK LM MA MG MN MQ MR MS MV N8 NG NH NL NM P7 P9 PA PH PI PJ PK PU PV Q1 QK QL "
     "LP LQ MD ME PQ QG "
     "M7 MK ML MM MT N4 N6 N7 P3 P4 P5 P6 PN PP PT QI QJ "
     "PL "
     "EP LR LX MJ N1 NT P2 PR PS QQ "
     "M2 NE NQ NR NU NV P1 P8 PC PD PE PF PG PY Q7 QB QC QR "
     "LW MY NW PB PZ Q3 Q4 Q5 Q6 Q8 Q9 "
     "NY NZ P0 QA QD QE QH "
     "M8"},
};

// 38 shared with the interpreter, 9 of the runner's own.
constexpr std::string_view kSubScenarioCodes =
    "A2 A3 A4 A5 A6 A7 A8 AA AB AK AP AQ AW AY B1 B2 B5 B7 B8 BD BG BH DC EK G5 GA GM "
    "LW LX LY LZ M2 MQ NC ND NE NF NH NJ NK NP NU NW NX PG PR Q2";

bool ListHolds(std::string_view list, std::string_view code) {
  for (size_t i = 0; i + 1 < list.size(); i += 3) {
    if (list.substr(i, 2) == code) return true;
  }
  return false;
}

}  // namespace

std::optional<Selection> SelectionOfCode(std::string_view code) {
  if (code.size() != 2) return std::nullopt;
  for (const auto& entry : kInterpreterCodes) {
    if (ListHolds(entry.codes, code)) return entry.selection;
  }
  return std::nullopt;
}

bool IsSubScenarioCode(std::string_view code) { return code.size() == 2 && ListHolds(kSubScenarioCodes, code); }
