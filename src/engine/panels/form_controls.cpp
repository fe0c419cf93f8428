#include "engine/panels/form_controls.h"

plat::ctl::Form* GameForm() { return plat::ctl::MainForm(); }
