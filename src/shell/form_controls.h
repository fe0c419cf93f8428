#pragma once
// The main form's control table (its rows live with the engine, which reaches
// the controls by the table's names) and the fonts the shell makes for it.
#include "engine/panels/form_table.h"

plat::ctl::Font FontOf(FormFont font);
