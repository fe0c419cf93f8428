/*
 * Composes button faces in a shared work bitmap and copies them to the back buffer, the form frame
 * or both. DrawButtonCaptions walks the panels and hands their buttons to DrawCommandButton, which
 * builds a face and picks its output by visibility and Panels.CaptionDrawMode. Tags carry state
 * between passes: 1 on a panel lets it be painted while hidden, and 10 added to a button marks it
 * as hidden by mode 4 until mode 5 shows it again.
 */
#include "engine/panels/button_face.h"

#include <set>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panel_types.h"
#include "engine/text/text_draw.h"
#include "engine/text/text_state.h"
#include "engine/timing/timing_state.h"
#include "platform/canvas_shapes.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

using plat::ColorRef;
using plat::ctl::Control;

constexpr uint32_t kFaceBlue = ColorRef(7, 7, 63);
constexpr uint32_t kBevelGrey = ColorRef(124, 124, 124);
constexpr uint32_t kBevelLightGrey = ColorRef(220, 220, 220);
constexpr int kFaceFontHeight = 13;

// The light copy goes to the left of the text and the shadow to the right.
struct CaptionColors {
  uint32_t light, shadow, text;
};
constexpr CaptionColors kHighlightedCaption{ColorRef(218, 218, 218), ColorRef(165, 165, 165), ColorRef(40, 40, 40)};
constexpr CaptionColors kPlainCaption{ColorRef(190, 240, 255), ColorRef(100, 150, 185), ColorRef(5, 30, 47)};

// Set while DrawButtonCaptions paints, so that the faces drawn onto the form
// are shown once at its end instead of once each.
int g_batch_depth = 0;
// Remembers that a batch changed the form frame; cleared when the batch presents it.
bool g_form_touched = false;

// Call after every write to Gfx.FormFrame: outside a batch the frame is shown at once, inside one
// the present is left to the batch's end.
void FormTouched() {
  if (g_batch_depth > 0) {
    g_form_touched = true;
  } else {
    PresentFormFrame();
  }
}

// The decide button counts as highlighted in every mode; a panel type's opening highlight counts
// only in mode 4.
bool IsHighlighted(const Control& button) {
  if (&button == Panels.FocusedButton) return true;
  if (IsControl(button, kDecideButton)) return true;
  return Panels.CaptionDrawMode == 4 && IsControl(button, OpeningHighlightOf(Panels.PanelType));
}

// The black box goes first, because the white lines then cover its top and left sides for a raised
// look.
void DrawFrame(plat::Bitmap& face, int w, int h, bool tab_style) {
  const int top = tab_style ? 5 : 1;
  FrameBox(face, 3, top, w - 4, h - 6, plat::kBlackColor);
  DrawLine(face, 3, top, w - 4, top, plat::kWhiteColor);
  DrawLine(face, 3, top, 3, h - 6, plat::kWhiteColor);
}

// The text is drawn last so that it lies over both the light and the shadow copies.
void DrawCaption(plat::Bitmap& face, int w, const std::string& caption, const CaptionColors& c) {
  const int x = CaptionX(w, caption);
  DrawTextDBCS(face, x - 1, 3, c.light, caption);
  DrawTextDBCS(face, x - 1, 4, c.light, caption);
  DrawTextDBCS(face, x + 1, 5, c.shadow, caption);
  DrawTextDBCS(face, x + 1, 4, c.shadow, caption);
  DrawTextDBCS(face, x, 4, c.text, caption);
}

// The face is h - 3 high, so h - 4 is its bottom row. The corner pixel is set last because the
// grey bottom line starts on it.
void DrawEdges(plat::Bitmap& face, int w, int h) {
  DrawLine(face, 0, -1, 0, h - 4, plat::kWhiteColor);
  DrawLine(face, 1, -1, 1, h - 4, kBevelLightGrey);
  DrawLine(face, 0, h - 4, w - 2, h - 4, kBevelGrey);
  plat::SetPixel(face, 0, h - 4, plat::kWhiteColor);
}

// The face in WorkBitmap, (w-2) x (h-3).
void BuildFace(const Control& button, const std::string& caption, bool tab_style) {
  const int w = button.Width(), h = button.Height();
  plat::Bitmap& face = Gfx.WorkBitmap;
  face.canvas.FontHeight = kFaceFontHeight;
  face.canvas.FontStyle &= ~plat::kFontBold;
  face.Resize(w - 2, h - 3);
  // The backdrop is read at the button's own position, so the face shows the part of the picture
  // that belongs there.
  plat::Blit(face, 0, 0, w - 2, h - 3, Gfx.PanelBackdrop, button.Left(), button.Top(), plat::SRCCOPY);
  const bool highlighted = IsHighlighted(button);
  FillBox(Gfx.LayerA, 0, 0, w - 2, h - 3, highlighted ? plat::kWhiteColor : kFaceBlue);
  // SRCPAINT ORs the bits: white turns the whole face white, while kFaceBlue only lifts dark
  // pixels, so a red of 16 becomes 23 and a blue of 64 becomes 127.
  plat::Blit(face, 0, 0, w - 2, h - 3, Gfx.LayerA, 0, 0, plat::SRCPAINT);
  DrawFrame(face, w, h, tab_style);
  DrawCaption(face, w, caption, highlighted ? kHighlightedCaption : kPlainCaption);
  DrawEdges(face, w, h);
}

// What the hidden button would show of its bevel, painted into BackBuffer.
void DrawOpeningBevel(int l, int t, int w, int h) {
  plat::Bitmap& b = Gfx.BackBuffer;
  const int r = l + w, bottom = t + h;
  DrawLine(b, r - 1, t, r - 1, bottom, plat::kBlackColor);
  DrawLine(b, l, bottom - 1, r, bottom - 1, plat::kBlackColor);
  DrawLine(b, l, t, r - 1, t, plat::kWhiteColor);
  DrawLine(b, l, t, l, bottom - 1, plat::kWhiteColor);
  DrawLine(b, r - 2, t + 1, r - 2, bottom - 1, kBevelGrey);
  DrawLine(b, l + 1, t + 1, r - 2, t + 1, kBevelLightGrey);
}

// Copies whatever face was built last, so it must run before the next BuildFace reuses WorkBitmap.
void FaceInto(plat::Bitmap& target, int x, int y) {
  const plat::Bitmap& face = Gfx.WorkBitmap;
  plat::Blit(target, x, y, face.Width(), face.Height(), face, 0, 0, plat::SRCCOPY);
}

// The decide button is lifted off while its face goes onto the form under it.
void PaintDecideButton(Control& button) {
  // Both tops are fixed values, so the button ends at 406 below the origin, wherever it stood
  // before.
  button.SetTop(Gfx.ScreenOriginY + 500);
  FaceInto(Gfx.FormFrame, button.Left(), Gfx.ScreenOriginY + 406);
  button.SetTop(Gfx.ScreenOriginY + 406);
  FormTouched();
}

// Mode 4 is tested before the decide button, so in that mode the decide button is hidden and
// tagged like the others.
void OutputVisibleFace(Control& button) {
  const int mode = Panels.CaptionDrawMode;
  if (mode == 4) {
    button.Hide();
    FaceInto(Gfx.BackBuffer, button.Left(), button.Top() + 2);
    DrawOpeningBevel(button.Left(), button.Top(), button.Width(), button.Height());
    // A tag of 3 becomes 13; mode 5 later sees a tag above 9, takes the 10 off and shows the
    // button.
    button.SetTag(button.Tag() + 10);
    return;
  }
  if (IsControl(button, kDecideButton)) {
    PaintDecideButton(button);
    return;
  }
  FaceInto(Gfx.BackBuffer, button.Left(), button.Top() + 2);
  if (mode == 1) {
    // The form frame also covers the area around the game, so the back buffer position is shifted
    // by the screen origin.
    FaceInto(Gfx.FormFrame, button.Left() + Gfx.ScreenOriginX, button.Top() + 2 + Gfx.ScreenOriginY);
    FormTouched();
  }
}

// In modes other than 5 and 6 a hidden button's face is built but goes nowhere. Mode 6 paints at
// the button's exact top, without the 2 pixels added for visible ones.
void OutputHiddenFace(Control& button) {
  const int mode = Panels.CaptionDrawMode;
  if (mode == 5 && button.Tag() > 9) {
    button.SetTag(button.Tag() - 10);
    button.Show();
  } else if (mode == 6) {
    FaceInto(Gfx.FormFrame, button.Left(), button.Top());
    FaceInto(Gfx.BackBuffer, button.Left(), button.Top());
    FormTouched();
  }
}

void PaintPanelFaces(plat::ctl::Form& form, FormRef name) {
  Control* panel = FindIn(form, name);
  if (!panel || (!panel->Visible() && panel->Tag() != 1)) return;
  for (const ButtonCaption& face : PanelCaptions(name)) {
    if (Control* button = FindIn(form, face.button)) DrawCommandButton(*button, face.caption, face.tab_style);
  }
  // The request to paint while hidden is good for one pass only.
  panel->SetTag(0);
}

}  // namespace

// Half the caption is taken as 3 pixels a byte. For width 200 and 8 double-byte characters (16
// bytes), k is 2 and a is -1, giving 96 + 1 - 48 - 1 = 48. A 14-byte caption gets k = 6, which
// moves it 2 pixels further left.
int CaptionX(int width, std::string_view caption) {
  const int bytes = int(caption.size());
  const int chars = int(CharCount(caption));
  const int k = bytes == 14 ? 6 : 2;
  const int a = chars < 8 ? 0 : chars <= 11 ? -1 : chars <= 16 ? -2 : -3;
  return (width - 5 - k) / 2 + 1 - 3 * bytes + a;
}

// Overwrites Gfx.WorkBitmap and the top left of Gfx.LayerA, so a caller must not keep anything
// there.
void DrawCommandButton(Control& button, const std::string& caption, bool tab_style) {
  if (Panels.ButtonFacesReady != 1 || Session.QuitRequested == 1) return;
  // The control itself shows no text: the face carries the caption.
  button.SetCaption("　"_sj);
  if (auto* bit_button = dynamic_cast<plat::ctl::BitButton*>(&button)) bit_button->SetMargin(0);
  BuildFace(button, caption, tab_style);
  if (button.Visible()) {
    OutputVisibleFace(button);
  } else {
    OutputHiddenFace(button);
  }
}

void DrawButtonCaptions() {
  if (Texts.QuitDialogState == 1) return;
  plat::ctl::Form* form = GameForm();
  if (!form) return;
  ++g_batch_depth;
  plat::OnScopeExit leave([] { --g_batch_depth; });
  // A panel named by several rows is painted once; in mode 4 a second pass would find its buttons
  // already hidden.
  std::set<std::string_view> done;
  for (const PanelTypeRow& row : PanelTypeRows()) {
    if (done.insert(row.panel.name).second) PaintPanelFaces(*form, row.panel);
  }
  Control* decide = FindIn(*form, kDecideButton);
  if (decide && decide->Visible()) DrawCommandButton(*decide, "決定"_sj, false);
  // Tested while this call still counts in the depth, so 1 means the outermost batch.
  if (g_batch_depth == 1 && g_form_touched) {
    g_form_touched = false;
    PresentFormFrame();
  }
}
