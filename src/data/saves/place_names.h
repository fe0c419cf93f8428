#pragma once
#include <string>

// The name of a place code as the save list shows it (CP932); a code the
// table does not know is "未定義です。".
const std::string& PlaceName(int code);
