#pragma once
#include <string_view>

// Data of the interpreter's loop. Some entries are codes no selection knows;
// they stay listed as the loop has always had them.

// Commands after which the loop runs no after-command frame.
inline constexpr std::string_view kFrameExemptCommands =
    "BZ C2 DH A6 A7 AB A5 C6 CZ A3 G6 KR A4 AV AW GJ AQ LU BT L4 AM AP AN L8 N9 MH A9 L3 P8 LD E2 QK";

// Commands after which the event is released (and ended when the command set
// EventEndFlag).
inline constexpr std::string_view kStopCommands = "A8 AN C6 C3 CZ G6 N9";

// A cycle made only of jumps never pumps; this many jumps in a row end it as a
// scenario error.
inline constexpr int kMaxJumpsInARow = 100000;
