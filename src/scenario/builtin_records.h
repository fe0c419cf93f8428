#pragma once
#include <array>
#include <optional>
#include <string>

// Record numbers whose lines are built into the program: GetScenarioLine
// returns them without touching the data file.
inline constexpr std::array<int, 7> kBuiltinRecords = {692, 734, 735, 834, 1896, 1930, 2426};

bool IsBuiltinRecord(int n);
// The built-in line of record n (CP932); none for other numbers.
std::optional<std::string> BuiltinRecordText(int n);
