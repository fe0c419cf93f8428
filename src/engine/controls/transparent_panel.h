// The transparent panel, unit ZtTransparent (TZtTransparent).
#pragma once
#include <string>

#include "platform/controls/containers.h"

// The container of every game panel: it paints nothing, so the picture the
// game painted under it shows through, and its children still take clicks
// and the focus.
class TZtTransparent : public plat::ctl::Container {
 public:
  explicit TZtTransparent(std::string name);
};
