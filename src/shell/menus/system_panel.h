#pragma once
#include "platform/controls/control.h"

// The system options panel: sets its check boxes and the walk-wait bar from
// their slots and opens. The boxes write their slots only while it is up.
void ShowSystemPanel();

// A check box as the form shows it, copied into BackBuffer at its place.
void CaptureCheckBox(plat::ctl::Control& box);
