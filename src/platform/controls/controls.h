#pragma once
// The control toolkit in one include.
#include "platform/controls/buttons.h"
#include "platform/controls/containers.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/controls/graphic.h"
#include "platform/controls/list_box.h"
#include "platform/controls/popup_menu.h"
#include "platform/controls/rich_edit.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/timer.h"
