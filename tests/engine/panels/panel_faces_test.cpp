#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/button_face.h"
#include "engine/panels/panel_types.h"
#include "engine/panels/panels.h"
#include "engine/ports.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3pix::At;

class PanelFacesTest : public k3test::PanelTest {
 protected:
  // The face area of a button as painted into BackBuffer.
  static uint32_t FaceAt(const plat::ctl::Control& button, int x, int y) {
    return At(Gfx.BackBuffer, button.Left() + x, button.Top() + 2 + y);
  }
  static uint32_t BackdropAt(const plat::ctl::Control& button, int x, int y) {
    return At(Gfx.PanelBackdrop, button.Left() + x, button.Top() + y);
  }
  static std::vector<std::string> CaptionsOf(FormRef panel) {
    std::vector<std::string> out;
    for (const ButtonCaption& c : PanelCaptions(panel)) out.push_back(std::string(c.button.name) + "=" + ToUtf8(c.caption));
    return out;
  }
};

TEST(CaptionPlacement, CentresByBytesAndCharacters) {
  struct Case {
    const char* caption;
    int width;
    int x;
  };
  const Case cases[] = {
      {"戻る", 65, 18},                           // ((65 - 5 - 2) div 2) + 1 - 12
      {"最初から始める", 137, 22},                // 14 bytes: k = 6
      {"画面/音楽の設定", 138, 20},               // 8 characters: a = -1
      {"前編のデータを使ってスタート", 242, 32},  // 14 characters: a = -2
      {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱ", 300, 146 + 1 - 102 - 3},  // 17 characters: a = -3
      {"", 10, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CaptionX(c.width, ToGameText(c.caption)), c.x) << c.caption;
}

// The caption is written where CaptionX says: a face with and one without
// its caption first differ about a pixel left of it (the light outline).
TEST_F(PanelFacesTest, TheCaptionStartsWhereItsPlaceSays) {
  plat::ctl::Control& back = form->V1;  // 209 wide
  back.Hide();
  Panels.CaptionDrawMode = 6;
  DrawCommandButton(back, "", false);
  const plat::Bitmap empty = Gfx.BackBuffer;
  DrawCommandButton(back, "戻る"_sj, false);
  int first = -1;
  for (int x = 0; x < back.Width() && first < 0; ++x) {
    for (int y = 0; y < back.Height() - 3; ++y) {
      if (At(Gfx.BackBuffer, back.Left() + x, back.Top() + y) != At(empty, back.Left() + x, back.Top() + y)) {
        first = x;
        break;
      }
    }
  }
  const int x = CaptionX(back.Width(), "戻る"_sj);
  EXPECT_GE(first, x - 1);
  EXPECT_LE(first, x + 1);
}

TEST_F(PanelFacesTest, AFaceIsTheBackdropBrightenedInsideAFrame) {
  plat::ctl::Control& plain = form->V1;
  plat::ctl::Control& lit = form->A9N;
  Panels.FocusedButton = &lit;
  for (plat::ctl::Control* b : {&plain, &lit}) DrawCommandButton(*b, ""_sj, false);
  const int w = plain.Width(), h = plain.Height();
  // Inside the frame: the backdrop ORed with dark blue, or white for the focused one.
  EXPECT_EQ(FaceAt(plain, w - 10, h - 9), BackdropAt(plain, w - 10, h - 9) | 0x07073F);
  EXPECT_EQ(FaceAt(lit, w - 10, h - 9), 0xFFFFFFu);
  // The frame: black right and bottom, white top and left lines.
  EXPECT_EQ(FaceAt(plain, w - 4, 10), 0u);
  EXPECT_EQ(FaceAt(plain, 20, h - 6), 0u);
  EXPECT_EQ(FaceAt(plain, 20, 1), 0xFFFFFFu);
  EXPECT_EQ(FaceAt(plain, 3, 10), 0xFFFFFFu);
  // The edge lines: white and light grey on the left, grey along the bottom.
  EXPECT_EQ(FaceAt(plain, 0, 5), 0xFFFFFFu);
  EXPECT_EQ(FaceAt(plain, 1, 5), 0xDCDCDCu);
  EXPECT_EQ(FaceAt(plain, 30, h - 4), 0x7C7C7Cu);
  // The control shows no caption of its own any more.
  EXPECT_EQ(plain.Caption(), "　"_sj);
  // A tab-style face has its frame lower.
  plat::ctl::Control& tab = form->B8N0;
  DrawCommandButton(tab, "　"_sj, true);
  EXPECT_EQ(FaceAt(tab, 5, 5), 0xFFFFFFu);
  EXPECT_NE(FaceAt(tab, 5, 1), 0xFFFFFFu);
}

// Where a face goes, by the button's visibility and the drawing mode.
TEST_F(PanelFacesTest, TheDrawingModesPutTheFaceWhereTheyShould) {
  plat::ctl::Control& b = form->V1;
  const plat::Bitmap screen = Gfx.BackBuffer;
  struct Case {
    int mode;
    bool visible;
    bool in_back_buffer;
    bool on_form;
    bool visible_after;
    int tag_after;
  };
  const Case cases[] = {
      {0, true, true, false, true, 0},   // plain: BackBuffer only
      {1, true, true, true, true, 0},    // focus change: also the form
      {4, true, true, false, false, 10}, // opening: hidden, tag raised
      {5, false, false, false, true, 0}, // after opening (tag 10): shown again
      {0, false, false, false, false, 0},
      {6, false, true, true, false, 0},  // a hidden button onto the form, without the +2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Gfx.BackBuffer = screen;
    plat::FillPixels(Gfx.FormFrame, 0, 0, Gfx.FormFrame.Width(), Gfx.FormFrame.Height(), 0);
    b.SetVisible(c.visible);
    b.SetTag(c.mode == 5 ? 10 : 0);
    Panels.CaptionDrawMode = c.mode;
    DrawCommandButton(b, "戻る"_sj, false);
    const int y = c.mode == 6 ? b.Top() : b.Top() + 2;
    const uint32_t face = At(Gfx.WorkBitmap, b.Width() - 10, 10);
    EXPECT_EQ(At(Gfx.BackBuffer, b.Left() + b.Width() - 10, y + 10) == face, c.in_back_buffer);
    EXPECT_EQ(At(Gfx.FormFrame, b.Left() + b.Width() - 10, y + 10) == face, c.on_form);
    EXPECT_EQ(b.Visible(), c.visible_after);
    EXPECT_EQ(b.Tag(), c.tag_after);
  }
}

TEST_F(PanelFacesTest, OpeningPaintsTheBevelOfTheHiddenButton) {
  plat::ctl::Control& b = form->V1;
  Panels.CaptionDrawMode = 4;
  DrawCommandButton(b, "戻る"_sj, false);
  const int l = b.Left(), t = b.Top(), r = l + b.Width(), bottom = t + b.Height();
  EXPECT_EQ(At(Gfx.BackBuffer, l + 5, t), 0xFFFFFFu);
  EXPECT_EQ(At(Gfx.BackBuffer, l, t + 5), 0xFFFFFFu);
  EXPECT_EQ(At(Gfx.BackBuffer, r - 1, t + 5), 0u);
  EXPECT_EQ(At(Gfx.BackBuffer, l + 5, bottom - 1), 0u);
  EXPECT_EQ(At(Gfx.BackBuffer, r - 2, t + 5), 0x7C7C7Cu);
  EXPECT_EQ(At(Gfx.BackBuffer, l + 5, t + 1), 0xDCDCDCu);
}

TEST_F(PanelFacesTest, NothingIsPaintedBeforeTheTitleOrWhileClosing) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  form->V1.SetCaption("戻る"_sj);
  for (int step = 0; step < 2; ++step) {
    Panels.ButtonFacesReady = step == 0 ? 0 : 1;
    Session.QuitRequested = step == 0 ? 0 : 1;
    DrawCommandButton(form->V1, "戻る"_sj, false);
    EXPECT_TRUE(k3pix::SamePixels(Gfx.BackBuffer, screen));
    EXPECT_EQ(form->V1.Caption(), "戻る"_sj);
  }
}

// The captions of a panel and its roles follow the state the screens set.
TEST_F(PanelFacesTest, CaptionsFollowTheListModeAndTheActingUnit) {
  struct Case {
    FormRef panel;
    int list_mode;
    int synth_step;
    std::vector<std::string> captions;
  };
  const std::vector<Case> cases = {
      {fc::B3X, 1, 0, {"P4=使う", "P5=戻る"}},
      {fc::B3X, 7, 0, {"P4=使う", "P5=戻る"}},
      {fc::B3X, 3, 0, {"P4=強化", "P5=戻る"}},
      {fc::B3X, 11, 0, {"P4=覚える", "P5=キャンセル"}},
      {fc::B3X, 10, 0, {"P5=戻る"}},
      {fc::B9N, 4, 1, {"B9P=合成１つめ", "B9Q=止める"}},
      {fc::B9N, 4, 2, {"B9P=合成２つめ", "B9Q=止める"}},
      {fc::B9N, 9, 0, {"B9P=頼む", "B9Q=戻る"}},
      {fc::B9N, 12, 0, {"B9P=加える", "B9Q=キャンセル"}},
      {fc::B9N, 13, 0, {"B9P=加える", "B9Q=戻る"}},
      {fc::B9N, 5, 0, {"B9P=装備する", "B9Q=戻る"}},
  };
  for (const Case& c : cases) {
    Panels.ListMode = c.list_mode;
    Panels.SynthStep = c.synth_step;
    EXPECT_EQ(CaptionsOf(c.panel), c.captions) << c.panel.name << " mode " << c.list_mode;
  }

  struct Actor {
    int kind;
    int dragon_mode;
    std::vector<std::string> captions;
  };
  const std::vector<Actor> actors = {
      {2, 0, {"QH=戦う", "QJ=魔法", "VA=召喚", "BFC=食べる", "QM=防御", "QP=戻る"}},
      {79, 0, {"QH=戦う", "QJ=魔法", "VA=召喚", "BFC=食べる", "QM=防御", "QP=戻る"}},
      {9, 0, {"QH=戦う", "QJ=魔法", "VA=魔竜", "QM=防御", "QP=戻る"}},
      {11, 1, {"QH=戦う", "QJ=魔法", "VA=魔竜", "QM=防御", "QP=戻る"}},
      {11, 0, {"QH=戦う", "QJ=魔法", "QM=防御", "QP=戻る"}},
      {5, 1, {"QH=戦う", "QJ=魔法", "QM=防御", "QP=戻る"}},
  };
  Game.ActingSlot = 2;
  for (const Actor& a : actors) {
    Game.Units[2].SlotKind = a.kind;
    Game.ScenarioVars[sv::DragonMode] = a.dragon_mode;
    EXPECT_EQ(CaptionsOf(fc::B4E), a.captions) << "kind " << a.kind;
  }

  // Summons only on the status screen of a summoner; "セーブ" only at a save point.
  Game.Units[0].SlotKind = 2;
  EXPECT_EQ(CaptionsOf(fc::B3Z).size(), 4u);
  Game.Units[0].SlotKind = 3;
  EXPECT_EQ(CaptionsOf(fc::B3Z).size(), 3u);
  EXPECT_EQ(CaptionsOf(fc::B3U)[0], "A9N=ロード");
  ScenarioPort.SavePointRunning = [] { return true; };
  EXPECT_EQ(CaptionsOf(fc::B3U)[0], "A9N=セーブ");
  Panels.OrderDone = 1;
  EXPECT_EQ(CaptionsOf(fc::B4A).back(), "B4C=完了");
}

TEST_F(PanelFacesTest, RolesFollowTheListModeAndTheControlsShown) {
  auto roles = [](TPanelType type) {
    const PanelRoles r = RolesOfType(type);
    return std::string(r.default_button.name) + "/" + std::string(r.cancel_button.name) + "/" + std::string(r.focus.name);
  };
  Panels.ListMode = 10;
  EXPECT_EQ(roles(TPanelType::MagicList), "P5/P5/P2");
  Panels.ListMode = 1;
  EXPECT_EQ(roles(TPanelType::MagicList), "P4/P5/P2");
  EXPECT_EQ(roles(TPanelType::SlotList), "A9N/V1/A8W");
  EXPECT_EQ(roles(TPanelType::ItemView), "B9Q/B9Q/B8T");
  // The party panel: the healer while healing, else the change button while it stands.
  form->WC.Show();
  EXPECT_EQ(roles(TPanelType::Party), "WC/B4C/WC");
  form->WC.Hide();
  EXPECT_EQ(roles(TPanelType::Party), "WA0/B4C/WA0");
  Panels.ListMode = 6;
  Panels.SelectedMember = 3;
  EXPECT_EQ(roles(TPanelType::Party), "WA3/B4C/WA3");
  Panels.EquipFocusButton = &form->B8S1;
  EXPECT_EQ(roles(TPanelType::Equipment), "/B8U/B8S1");
  EXPECT_EQ(OpeningHighlightOf(TPanelType::Equipment), fc::B8S1);
  EXPECT_EQ(roles(TPanelType::MessageWindow), "//");
}

// Every control the captions and the roles name is on the main form.
TEST_F(PanelFacesTest, EveryNamedControlIsOnTheForm) {
  Game.ActingSlot = 0;
  Panels.EquipFocusButton = &form->B8U;
  for (int mode : {0, 1, 3, 4, 6, 9, 10, 11, 12, 13}) {
    Panels.ListMode = mode;
    for (int kind : {2, 9}) {
      Game.Units[0].SlotKind = kind;
      for (const PanelTypeRow& row : PanelTypeRows()) {
        EXPECT_NE(form->FindComponent(row.panel.name), nullptr) << row.panel.name;
        for (const ButtonCaption& c : PanelCaptions(row.panel)) {
          EXPECT_NE(FindIn<plat::ctl::Button>(*form, c.button), nullptr) << c.button.name;
        }
        const PanelRoles r = RolesOfType(row.type);
        for (FormRef name : {r.default_button, r.cancel_button}) {
          if (!name.empty()) {
            EXPECT_NE(FindIn<plat::ctl::Button>(*form, name), nullptr) << name.name;
          }
        }
        if (!r.focus.empty()) {
          EXPECT_NE(form->FindComponent(r.focus.name), nullptr) << r.focus.name;
        }
        const FormRef lit = OpeningHighlightOf(row.type);
        if (!lit.empty()) {
          EXPECT_NE(form->FindComponent(lit.name), nullptr) << lit.name;
        }
      }
    }
  }
}

}  // namespace
