#include "data/tables/tables_state.h"

TablesState Tables;

void ResetTablesState() { Tables = TablesState{}; }

std::function<void(int slot, const std::string& picture_code)> LoadMemberSpritesHook =
    [](int, const std::string&) {};
