/*
 * Fills a window with one row per signed map NPC or door number and sends a teleport request for
 * the row picked. Show fills the visible list and NpcOfRow side by side, and Pick turns a row back
 * into an NPC number through NpcOfRow, so both must keep the same length and order. The page
 * buttons scroll the list, and the page text is then derived from its top row. Paint compares the
 * player's scene with the one Show noted and hides the window when they differ.
 */
#include "navigation/npc_mark_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "actors/persons/map_npc.h"
#include "base/big5_text.h"
#include "events/event_entry.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/memo.h"
#include "world/world_objects.h"

namespace navigation {

namespace {

constexpr int32_t kBelowNpc = 30;

widgets::TQo_Memo* MakeMemo(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* memo = new widgets::TQo_Memo(parent);
  memo->SetBounds(x, y, w, h);
  memo->ReadOnly = 1;
  return memo;
}

}  // namespace

TSendtoNpcForm::TSendtoNpcForm() {
  SetPicture("Form_onLineInfo_1", 0, 0, 469, 300, 1, 0, 0, 469, 300);
  TitleMemo = MakeMemo(this, 200, 28, 100, 40);
  TitleMemo->Color = 0xFF0000;
  TitleMemo->AddLine(base::Big5Text("Npc標記測試"));
  PageMemo = MakeMemo(this, 30, 270, 40, 30);
  List = new widgets::TQo_SelectText(this);
  List->SetBounds(23, 68, 417, 170);
  List->Color = 0xFFF5;
  List->OnSelect = [this](int32_t row) { Pick(row); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("rail_H4", 469 - 25, 65, 9, 175, 1, 0, 0, 9, 175);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 9, 9);
  ScrollBar->SetCapSizes(9, 9);
  ScrollBar->SetVertical(1);
  ScrollBar->Visible = 0;
  List->SetScrollBar(ScrollBar);
  PrevButton = widgets::PictureButton(this, "Btn_PrePage_1", 145, 265, 56, 20);
  NextButton = widgets::PictureButton(this, "Btn_NextPage_1", 211, 265, 56, 20);
  PrevButton->OnClick = [this] { PageStep(false); };
  NextButton->OnClick = [this] { PageStep(true); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 419, 24, 17, 17);
  TextCloseButton = widgets::PictureButton(this, "Btn_Close_1", 276, 265, 88, 20);
  for (widgets::TQo_FixedButton* b : {CloseButton, TextCloseButton}) b->OnClick = [this] { Hide(); };
}

void TSendtoNpcForm::Show() {
  widgets::TQo_Form::Show();
  List->Clear();
  NpcOfRow.clear();
  const player::TPlayer* me = player::LocalPlayer();
  // Stays 0 without a player, so the first Paint that finds a player in a nonzero scene hides the
  // window.
  SceneOfList = me ? me->SceneNo : 0;
  // A number without an NPC still gets a line with an empty name; leaving it out would shift later
  // rows against NpcOfRow.
  const auto addRow = [this](int32_t n) {
    const actors::TMapNpc* npc = events::MapNpcOfRole(n);
    NpcOfRow.push_back(n);
    List->AddLine(npc ? npc->Name : std::string());
  };
  // Numbers start at 1 and only the first 100 are looked at, so this loop cannot pass kMaxRows by
  // itself.
  const int32_t count = std::min(events::MapNpcCount(), kMaxRows);
  for (int32_t n = 1; n <= count; ++n) {
    const actors::TMapNpc* npc = events::MapNpcOfRole(n);
    if (npc && npc->SignNumber != 0) addRow(n);
  }
  // A signed door event lists the map NPC of its own number, which is the
  // one a pick teleports beside.
  const int32_t doors = events::EventSignCount();
  // Here the cap counts rows already listed: after 97 signed NPCs only three signed doors still
  // fit. A number can appear twice, once for its NPC and once for its door.
  for (int32_t n = 1; n <= doors && static_cast<int32_t>(NpcOfRow.size()) < kMaxRows; ++n) {
    const std::optional<events::TEventSign> sign = events::EventSignOf(n);
    if (sign && sign->Sign != 0) addRow(n);
  }
  Pages = PagesOf(static_cast<int32_t>(NpcOfRow.size()));
  CurrentPage = 1;
  ShowPageText();
}

void TSendtoNpcForm::ShowPageText() {
  PageMemo->Clear(false);
  PageMemo->AddLine(std::to_string(CurrentPage) + "/" + std::to_string(Pages));
}

void TSendtoNpcForm::PageStep(bool next) {
  next ? List->PageDown() : List->PageUp();
  // Read from the list's top row instead of counting clicks: TopIndex 16 gives 16 / 8 + 1 = page
  // 3.
  CurrentPage = List->TopIndex / kRowsPerPage + 1;
  ShowPageText();
}

void TSendtoNpcForm::Pick(int32_t row) {
  world::TWorld* current = world::CurrentWorld();
  if (!current || row < 0 || row >= static_cast<int32_t>(NpcOfRow.size())) return;
  // Looked up again by number, not kept as a pointer from Show, so a row whose NPC cannot be found
  // does nothing.
  const actors::TMapNpc* npc = events::MapNpcOfRole(NpcOfRow[static_cast<size_t>(row)]);
  const player::TPlayer* me = player::LocalPlayer();
  if (!npc || !me) return;
  world::TQD_Twinkle& target = current->Twinkle();
  target.Scene = me->SceneNo;
  target.X = npc->MapX;
  target.Y = npc->MapY + kBelowNpc;
  net::SendTeleportRequest(target.Target());
}

void TSendtoNpcForm::Paint() {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->SceneNo != SceneOfList) {
    Hide();
    return;
  }
  widgets::TQo_Form::Paint();
}

}  // namespace navigation
