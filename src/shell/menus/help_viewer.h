#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/controls/popup_menu.h"

class TForm1;

// The help and artwork viewer: "原画／ヘルプ" on the title and on the system
// panel opens a small menu of three galleries of concept art and the built-in
// help. Each page is a sub-scenario script that draws it (a picture, or a help
// page in the page text BFP) and waits for the page viewer BFJ's "進む",
// "戻る" and "終わる".

// The title's "原画／ヘルプ": the menu over the title, back to the title after.
void A8LClick();
// The system panel's "原画／ヘルプ": the same menu over the field. It returns
// with the field picture and the party's status bar back on screen; the
// system panel's caller then shows the panel again.
void A9MClick();
// The built-in help's topics, asked until "戻る".
void ShowBuiltInHelp();

// The page viewer's buttons: while a page waits, "進む" posts 1, "戻る" 2
// (both 3 when a story script opened the page), "終わる" 3.
void BFKClick();
void BFLClick();
void BFMClick();

// The viewer's handlers on the form: the menu buttons, the page viewer's
// buttons, and the page text with its right-click menu.
void WireHelpViewer(TForm1& form);
// The page text's right-click menu BFQ: "ｺﾋﾟｰ(&C)" (Copy1) and "全て選択(&A)" (A1).
plat::ctl::PopupMenu& PageTextMenu();
// A help page (RTF) into the page text.
void LoadPageText(const std::string& rtf);
// The page text scrolled by lines (the up and down keys).
void ScrollPageText(int lines);

// The pages of one menu entry: data-file records of page scripts, 0 ends.
inline constexpr size_t kHelpPageSlots = 10;
using HelpPageList = std::array<int, kHelpPageSlots>;

struct HelpTopic {
  std::string_view choice;   // the menu's text (UTF-8)
  std::string_view caption;  // what BFN shows over its pages (UTF-8)
  HelpPageList pages;
  bool text_pages;           // pages of the page text; else pictures under the button strip
};

// The galleries 1..3 and the built-in help's topics, in menu order; the last
// topic is the external help page as a page of its own (full screen).
const HelpTopic& GalleryTopic(int gallery);
const HelpTopic& HelpTopicAt(int index);
inline constexpr int kHelpTopicCount = 4;

// The external help page, opened by the desktop in window mode.
std::string ExternalHelpPath();
