#pragma once
#include <memory>

#include "platform/ddraw.h"

// What the display component and the full-screen set-up keep for the run.
struct DisplayComponentState {
  int LogLines = 0;  // lines written to "dddd.debug" in this run; the first one starts the file afresh
  // The object full screen creates for itself, besides the component's own; kept while full screen is on.
  std::shared_ptr<plat::dd::DirectDraw> ExclusiveDirectDraw;
};

extern DisplayComponentState DisplayComponent;

void ResetDisplayComponentState();
