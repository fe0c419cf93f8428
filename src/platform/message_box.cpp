/*
 * Builds a modal dialog from a set of button bits and returns the number of the button that ended
 * it. The set is matched against a fixed table, and each match becomes a Button whose modal result
 * is its answer; the box then sizes itself around the text, icon and button row. Keys are handled
 * by the form, which clicks or focuses buttons by index. When the backend has a scripted answer,
 * the dialog is still built, but only to turn the index into an answer.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/controls/buttons.h"
#include "platform/controls/draw3d.h"
#include "platform/controls/form.h"
#include "platform/controls/graphic.h"
#include "platform/controls/surface.h"
#include "platform/controls/control_text.h"
#include "platform/encoding.h"
#include "platform/message_box_icons.h"

namespace plat {

namespace {

using namespace ctl;

struct ButtonInfo {
  MsgButton bit;
  const char* utf8_caption;
  int answer;
  int accel_vk;  // 0: none
};

constexpr ButtonInfo kButtons[] = {
    {mbYes, "はい(&Y)", IDYES, 'Y'},      {mbNo, "いいえ(&N)", IDNO, 'N'},
    {mbOK, "OK", IDOK, 0},                {mbCancel, "キャンセル", IDCANCEL, 0},
    {mbAbort, "中止(&A)", IDABORT, 'A'},  {mbRetry, "再試行(&R)", IDRETRY, 'R'},
    {mbIgnore, "無視(&I)", IDIGNORE, 'I'},
};

std::vector<const ButtonInfo*> ButtonsOf(uint32_t set) {
  std::vector<const ButtonInfo*> out;
  for (const ButtonInfo& b : kButtons) {
    if (set & b.bit) out.push_back(&b);
  }
  // Entry 2 of the table is OK; moving it would change this fallback.
  if (out.empty()) out.push_back(&kButtons[2]);
  return out;
}

// Takes "\r\n" as one break, so "a\r\nb" gives two lines and "a\n\nb" three. Empty text still
// gives one line. Going byte by byte is sound for CP932, whose second bytes start at 0x40, above
// both break characters.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

constexpr int kFrame = 3;
constexpr int kTitle = 18;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;
constexpr int kButtonGap = 6;

class MessageDialog : public Form {
 public:
  MessageDialog(const std::string& text, const std::string& caption, uint32_t buttons, MsgIcon icon)
      : Form("MessageBox"), icon_(icon), text_("MessageText") {
    SetCaption(caption);
    ctl::Font f;
    f.Height = -12;
    text_.SetFont(f);
    text_.SetCaption(text);
    text_.SetParent(this);
    for (const ButtonInfo* info : ButtonsOf(buttons)) {
      auto b = std::make_unique<Button>(std::string("Button") + std::to_string(info->answer));
      b->SetCaption(Utf8ToCp932(info->utf8_caption));
      b->SetModalResult(info->answer);
      b->SetFont(f);
      b->SetParent(this);
      infos_.push_back(info);
      buttons_.push_back(std::move(b));
    }
    buttons_.front()->SetDefault(true);
    // Must follow the font and the buttons: the layout measures with the label's font and counts
    // buttons_.
    LayOut(text);
    OnKeyDown = [this](int vk, uint32_t) { Key(vk); };
    OnShow = [this] { buttons_.front()->SetFocus(); };
  }

  // Children are placed relative to this origin, inside the frame and below the title, while Paint
  // draws from the outer corner and adds the offsets itself.
  int ClientOriginX() const override { return kFrame; }
  int ClientOriginY() const override { return kFrame + kTitle; }

  void Paint(Surface& s) override {
    s.Fill(0, 0, Width(), Height(), kButtonFaceColor);
    RaisedEdge(s, 0, 0, Width(), Height());
    s.Fill(kFrame, kFrame, Width() - 2 * kFrame, kTitle, kCaptionColor);
    ctl::Font title;
    title.Height = -12;
    title.Bold = true;
    title.Color = kHighlightTextColor;
    s.Text(kFrame + 3, kFrame + (kTitle - TextHeight(title)) / 2, Caption(), title);
    if (icon_ != MsgIcon::None) {
      Surface icon = s.Sub(kFrame + kMargin, kFrame + kTitle + kMargin, kIconSize, kIconSize);
      DrawMessageIcon(icon, icon_);
    }
  }

  // The answer a button index stands for; the first button's when out of range.
  int AnswerAt(int index) const {
    if (index < 0 || index >= int(infos_.size())) index = 0;
    return infos_[size_t(index)]->answer;
  }

 private:
  void LayOut(const std::string& text) {
    const std::vector<std::string> lines = SplitLines(text);
    const int line_h = TextHeight(text_.Font());
    int text_w = 0;
    for (const auto& line : lines) text_w = std::max(text_w, TextWidth(line, text_.Font()));
    const int text_h = int(lines.size()) * line_h;
    const int text_x = kMargin + (icon_ != MsgIcon::None ? kIconSize + kMargin : 0);
    const int block_h = std::max(text_h, icon_ != MsgIcon::None ? kIconSize : 0);
    const int text_y = kMargin + (block_h - text_h) / 2;
    const int n = int(buttons_.size());
    const int row_w = n * kButtonW + (n - 1) * kButtonGap;
    const int client_w = std::min(kClientWidth - 2 * kFrame,
                                  std::max({text_x + text_w + kMargin, row_w + 2 * kMargin, 160}));
    const int buttons_y = kMargin + block_h + kMargin + 4;
    const int client_h = buttons_y + kButtonH + kMargin;
    // The label reaches half a margin past the measured text when the text sets the width, leaving
    // 6 spare pixels.
    text_.SetBounds(text_x, text_y, client_w - text_x - kMargin / 2, text_h);
    int x = (client_w - row_w) / 2;
    for (auto& b : buttons_) {
      b->SetBounds(x, buttons_y, kButtonW, kButtonH);
      x += kButtonW + kButtonGap;
    }
    SetBounds(0, 0, client_w + 2 * kFrame, client_h + 2 * kFrame + kTitle);
  }

  // Falls back to the first button when none has the focus, so the result is always a usable
  // index.
  int FocusedIndex() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
      if (buttons_[i].get() == ActiveControl()) return int(i);
    }
    return 0;
  }

  // The cases are virtual key codes: 13 Enter, 32 Space, 27 Escape, 37 Left, 39 Right, 9 Tab.
  // Letter keys have the code of their capital, which is what accel_vk holds.
  void Key(int vk) {
    const int n = int(buttons_.size());
    switch (vk) {
      case 13:
      case 32:
        buttons_[size_t(FocusedIndex())]->Click();
        return;
      case 27:
        for (const ButtonInfo* info : infos_) {
          if (info->answer == IDCANCEL) SetModalResult(IDCANCEL);
        }
        // A Yes/No box meets neither condition, so Escape leaves it open.
        if (n == 1 && infos_[0]->answer == IDOK) SetModalResult(IDOK);
        return;
      case 37:
        // Adding n - 1 steps back without going negative: from button 0 of 3, (0 + 3 - 1) % 3 = 2,
        // the last one.
        buttons_[size_t((FocusedIndex() + n - 1) % n)]->SetFocus();
        return;
      case 39:
      case 9:
        buttons_[size_t((FocusedIndex() + 1) % n)]->SetFocus();
        return;
      default:
        for (int i = 0; i < n; ++i) {
          if (infos_[size_t(i)]->accel_vk == vk) buttons_[size_t(i)]->Click();
        }
        return;
    }
  }

  MsgIcon icon_;
  Label text_;
  std::vector<const ButtonInfo*> infos_;
  std::vector<std::unique_ptr<Button>> buttons_;
};

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, uint32_t buttons, MsgIcon icon) {
  MessageDialog dialog(text, caption, buttons, icon);
  if (HasBackend()) {
    if (std::optional<int> scripted = CurrentBackend().ScriptedAnswer(text)) return dialog.AnswerAt(*scripted);
  }
  return dialog.ShowModal();
}

}  // namespace plat
