#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/panels/form_controls.h"
#include "engine/text/labels.h"
#include "platform/scope_guard.h"
#include "shell/main_form.h"
#include "support/headless.h"

namespace {

using plat::ctl::Control;

class FormControlsTest : public k3test::HeadlessTest {
 protected:
  TForm1 form;
};

// Every row makes a control of its kind, under its parent, where the row says,
// and the form finds it by its name.
TEST_F(FormControlsTest, EveryRowIsAMemberFoundByName) {
  std::set<std::string_view> names;
  for (const FormControlRow& row : kFormControlRows) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_TRUE(names.insert(row.name).second) << "the name is used twice";
    auto* control = dynamic_cast<Control*>(form.FindComponent(row.name));
    ASSERT_NE(control, nullptr);
    const Control* parent = row.parent == "Self" ? &form : dynamic_cast<Control*>(form.FindComponent(row.parent));
    EXPECT_EQ(control->Parent(), parent);
    EXPECT_EQ(control->Bounds(), (plat::ctl::Rect{row.left, row.top, row.width, row.height}));
    EXPECT_EQ(control->Caption(), ToGameText(row.caption));
    EXPECT_EQ(control->Tag(), row.tag);
    // A parent's row comes before its children's.
    EXPECT_TRUE(row.parent == "Self" || names.count(row.parent)) << "parent " << row.parent << " comes later";
  }
  for (const FormTimerRow& row : kFormTimerRows) {
    auto* timer = form.Find<plat::ctl::Timer>(row.name);
    ASSERT_NE(timer, nullptr) << row.name;
    EXPECT_EQ(timer->Interval(), uint32_t(row.interval));
    EXPECT_EQ(timer->Enabled(), row.enabled);
  }
}

// What the engine reaches through the table's references is on the built
// form, as a control of the kind the reference promises, and the engine finds
// it through the main form.
TEST_F(FormControlsTest, EveryReferenceFindsItsControlOfItsKind) {
  plat::ctl::SetMainForm(&form);
  plat::OnScopeExit unset([] { plat::ctl::SetMainForm(nullptr); });
  ASSERT_EQ(std::size(fc::kAll), std::size(kFormControlRows));
  for (const FormRef& ref : fc::kAll) {
    SCOPED_TRACE(std::string(ref.name));
    const plat::ctl::Component* control = form.FindComponent(ref.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(HasKind(*control, ref.kind));
    EXPECT_EQ(FormControl(ref), control);
  }
  // A typed reference hands out the control as its own class.
  plat::ctl::ListBox* list = FormControl(fc::A8W);
  EXPECT_EQ(list, &form.A8W);
  TZtTransBtn* decide = FormControl(fc::BAH);
  EXPECT_EQ(decide, &form.BAH);
  EXPECT_FALSE(HasKind(form.A8W, ControlKind::Label));
  EXPECT_FALSE(HasKind(form.BEN, ControlKind::TransBtn));
  plat::ctl::SetMainForm(nullptr);
  EXPECT_EQ(FormControl(fc::BEN), nullptr) << "no main form, nothing to reach";
}

TEST_F(FormControlsTest, TheGamePanelsAreTransparentChildrenOfTheForm) {
  for (const char* name : {"B3P", "B3U", "B3V", "B3W", "B3X", "B3Z", "B4A", "B4D", "B4E", "B4G", "B6A", "B8M", "B9N",
                           "BEM", "BFJ"}) {
    auto* panel = form.Find<TZtTransparent>(name);
    ASSERT_NE(panel, nullptr) << name;
    EXPECT_EQ(panel->Parent(), &form) << name;
  }
  EXPECT_NE(form.Find<plat::ctl::Panel>("Panel1"), nullptr);
  EXPECT_EQ(form.Command2.Caption(), "最初から始める"_sj);
  EXPECT_EQ(form.Label1.Font().Name, "ＭＳ ゴシック"_sj);
}

// The control lists that screens index by member or slot: kind and Tag match.
TEST_F(FormControlsTest, IndexedControlsCarryTheirIndexAsTag) {
  struct List {
    const char* prefix;
    int count;
  };
  for (List list : {List{"WA", 5}, List{"B4B", 5}, List{"BEU", 5}, List{"B8N", 5}, List{"BEP", 6}}) {
    for (int i = 0; i < list.count; ++i) {
      const std::string name = list.prefix + std::to_string(i);
      auto* c = dynamic_cast<Control*>(form.FindComponent(name));
      ASSERT_NE(c, nullptr) << name;
      EXPECT_EQ(c->Tag(), i) << name;
    }
  }
  EXPECT_EQ(form.QD1.Tag(), 1);
  EXPECT_EQ(form.QD2.Tag(), 2);
  EXPECT_EQ(form.B8S1.Tag(), 1);
  EXPECT_EQ(form.B9U1.Tag(), 1);
}

// The label renderers of the text layer take the table's labels as they are.
TEST_F(FormControlsTest, TheLabelRenderersTakeTheTablesLabels) {
  CreateGameBitmaps();
  form.B3W.Show();
  RenderLabel(form.B5J);
  EXPECT_FALSE(form.B5J.Visible());
  // Drawn into BackBuffer at the label's place, on the label's own colour.
  const plat::Bitmap& b = Gfx.BackBuffer;
  int ground = 0;
  for (int x = form.B5J.Left(); x < form.B5J.Left() + form.B5J.Width(); ++x) {
    ground += b.Row(form.B5J.Top())[x] == plat::PixelFromColor(form.B5J.Color());
  }
  EXPECT_GT(ground, form.B5J.Width() / 2);
}

}  // namespace
