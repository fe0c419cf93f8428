/*
 * Paints a panel from the outside in: background, outer bevel, inner bevel, then a caption centred
 * on the full size.
 */
#include "platform/controls/containers.h"

#include "platform/controls/draw3d.h"
#include "platform/controls/control_text.h"
#include "platform/controls/surface.h"

namespace plat::ctl {

Panel::Panel(std::string name) : Container(std::move(name)) {}

void Panel::SetBevelOuter(Bevel b) {
  if (b == outer_) return;
  outer_ = b;
  Invalidate();
}

void Panel::SetBevelInner(Bevel b) {
  if (b == inner_) return;
  inner_ = b;
  Invalidate();
}

void Panel::Paint(Surface& s) {
  int x = 0, y = 0, w = Width(), h = Height();
  s.Fill(x, y, w, h, Color());
  // Each bevel drawn takes one pixel off every side; None takes nothing, so an inner bevel alone
  // lies at the panel's edge.
  for (Bevel b : {outer_, inner_}) {
    if (b == Bevel::None) continue;
    ThinEdge(s, x, y, w, h, b == Bevel::Raised);
    ++x, ++y, w -= 2, h -= 2;
  }
  if (Caption().empty()) return;
  const int cw = CaptionWidth(Caption(), Font());
  DrawCaption(s, (Width() - cw) / 2, (Height() - TextHeight(Font())) / 2, Caption(), Font(), EnabledChain());
}

}  // namespace plat::ctl
