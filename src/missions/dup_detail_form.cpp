/*
 * Shows one open dungeon with its limits, description and members, and lets the player ask to join
 * it. A details message goes through RevDetails, which empties the record, refills the member list
 * and lets SetDetail look up the scene's values; FramePass draws the stored texts while the window
 * is visible. DetailScene ties later join and leave messages to the dungeon shown, and those for
 * another scene change nothing. JoinClick sends the request, and RevJoinResult turns the code of
 * the answer into a notice.
 */
#include "missions/dup_detail_form.h"

#include <charconv>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/dup_mis_form.h"
#include "net/field_codec.h"
#include "net/messages/missions/dungeon_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"

namespace missions {
namespace {

TDupDetailForm* g_dupDetailForm = nullptr;

constexpr int32_t kDupDetailFormScreenX = 447, kDupDetailFormScreenY = 67;

using widgets::Notice;
void DupDetailFormText(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 256, 18, text, nullptr, 0, 0);
}

uint32_t DupDetailFormNumberOf(const std::string& text) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

TDupDetailForm* DupDetailForm() { return g_dupDetailForm; }

TDupDetailForm::TDupDetailForm() {
  Name = "TDupDetailForm";
  SetPicture("Form_DupDetail", kDupDetailFormScreenX, kDupDetailFormScreenY, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  JoinButton = widgets::PictureButton(this, "Btn_Join", 76, 447, 67, 25);
  JoinButton->OnClick = [this] { JoinClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 157, 447, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 276, 23, 17, 17);
  for (auto* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  MemberList = new widgets::TQo_SelectText(this);
  MemberList->SetBounds(21, 323, 247, 113);
  MemberList->SetRowHeight(24);
  MemberList->HoverHighlight = 0;
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H4", 270, 337, 13, 85, 1, 0, 0, 13, 85);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 13, 13);
  ScrollBar->SetVertical(1);
  MemberList->SetScrollBar(ScrollBar);
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_1", 271, 324, 11, 13);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_1", 271, 422, 11, 13);
  UpButton->OnClick = [this] { MemberList->ScrollUp(); };
  DownButton->OnClick = [this] { MemberList->ScrollDown(); };
  g_dupDetailForm = this;
}

TDupDetailForm::~TDupDetailForm() {
  if (g_dupDetailForm == this) g_dupDetailForm = nullptr;
}

void TDupDetailForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  // Centres the title around x 110 by moving its start 8 to the left for every two bytes: a title
  // of 12 bytes starts 48 further left.
  DupDetailFormText(at.X + 110 - static_cast<int32_t>(DetailTitle.size() / 2) * 8, at.Y + 14, DetailTitle);
  DupDetailFormText(at.X + 23, at.Y + 61, base::Big5Text("限制等級:") + DetailLevel);
  DupDetailFormText(at.X + 155, at.Y + 61,
                    base::Big5Text("目前人數:") + std::to_string(DetailMembers) + "/" + DetailMemberLimit);
  DupDetailFormText(at.X + 23, at.Y + 79, base::Big5Text("組織限制:無"));
  DupDetailFormText(at.X + 155, at.Y + 79, base::Big5Text("時間限制:") + DetailTimeLimit);
  DupDetailFormText(at.X + 24, at.Y + 137, DetailDescription);
}

// The old record goes before the new one is read in, so a scene that SetDetail turns away leaves
// empty texts and not those of the previous dungeon.
void TDupDetailForm::RevDetails(const net::BodyReader& body) {
  const net::DungeonDetails details = net::DungeonDetails::Decode(body);
  DetailScene = 0;
  DetailMembers = 0;
  DetailTitle.clear(), DetailDescription.clear();
  DetailLevel.clear(), DetailMemberLimit.clear(), DetailTimeLimit.clear();
  MemberList->Clear();
  for (const net::DungeonDetails::Member& member : details.Members)
    MemberList->AddLine(member.Name, "", std::to_string(member.Id));
  // Thrown after the rows that did arrive are in the list but before SetDetail and Show, so
  // DetailScene stays 0 and a cut-off message does not bring up the window.
  if (details.Truncated) throw RangeFault("85/4 holds fewer members than its count");
  SetDetail(details.Scene, static_cast<uint8_t>(details.Members.size()));
  Show();
}

void TDupDetailForm::SetDetail(uint16_t scene, uint8_t memberCount) {
  TDungeons* owner = Dungeons();
  if (!owner || !owner->Kinds.IsDungeonScene(scene)) return;
  const TDupSceneValues values = owner->SceneValues(scene);
  DetailScene = scene;
  DetailMembers = memberCount;
  DetailTitle = values.Title;
  DetailDescription = values.Description;
  DetailLevel = LimitText(values.LevelLimit);
  DetailMemberLimit = LimitText(values.MemberLimit);
  DetailTimeLimit = values.TimeLimit == 0 ? base::Big5Text("無") : FormatDupTime(values.TimeLimit);
}

// Codes 3, 4 and 6 say that the dungeon has started, was cancelled or has ended, so the list it
// was picked from is out of date: relist requests the page again and closes the window. Codes 1,
// 2, 5 and 255 only show a notice and leave it open, and an unknown code does nothing.
void TDupDetailForm::RevJoinResult(const net::BodyReader& body) {
  const uint8_t code = body.U8(2);
  const auto relist = [this] {
    if (TDungeons* owner = Dungeons()) owner->Send(2);
    Hide();
  };
  switch (code) {
    case 0:
      Notice("加入副本成功", 1500);
      Hide();
      break;
    case 1:
      Notice("該副本人數已達上限", 1500);
      break;
    case 2:
      Notice("等級不足", 1500);
      break;
    case 3:
      Notice("該副本已開始", 1500);
      relist();
      break;
    case 4:
      Notice("該副本已取消", 1500);
      relist();
      break;
    case 5:
      Notice("今日已解過此副本", 1500);
      break;
    case 6:
      Notice("該副本已結束", 1500);
      relist();
      break;
    case 255:
      Notice("加入副本失敗", 1500);
      break;
    default:
      break;
  }
}

void TDupDetailForm::JoinClick() {
  TDungeons* owner = Dungeons();
  const TDupMisForm* window = DupMisForm();
  const uint16_t dupScene = window ? window->Record.DupScene : 0;
  // Compared before the state, because for the player's own dungeon the state test would also
  // refuse, but with the less fitting advice to leave it first.
  if (dupScene == DetailScene) {
    Notice("你已加入此副本", 1500);
    return;
  }
  if (owner && owner->DupState != 0) {
    Notice("請先離開已加入的副本", 1500);
    return;
  }
  if (owner) owner->Send(5);
}

// The ids are kept as text in the row data, and a text that is no number reads as 0, so id 0 is
// never matched.
int32_t TDupDetailForm::RowOfMember(uint32_t id) const {
  for (size_t i = 0; i < MemberList->ItemData.size(); ++i)
    if (DupDetailFormNumberOf(MemberList->ItemData[i]) == id && id != 0) return static_cast<int32_t>(i);
  return -1;
}

// The row test keeps a repeated message from listing a member twice. The local player's name comes
// from their own record, others' from the cache; when the cache has none, the row and the count
// both stay as they are.
void TDupDetailForm::AddMember(uint32_t id, uint8_t memberCount, uint16_t scene) {
  if (scene != DetailScene || RowOfMember(id) >= 0) return;
  const player::TPlayer* me = player::LocalPlayer();
  const std::optional<std::string> name =
      id == player::LocalPlayerId() ? std::optional<std::string>(me ? me->Name : "") : actors::CachedName(id);
  if (!name) return;
  DetailMembers = memberCount;
  MemberList->AddLine(*name, "", std::to_string(id));
}

// The count comes from the message and not from the rows, because AddMember leaves out members
// whose name is unknown.
void TDupDetailForm::RemoveMember(uint32_t id, uint8_t memberCount, uint16_t scene) {
  const int32_t row = RowOfMember(id);
  if (scene != DetailScene || row < 0) return;
  DetailMembers = memberCount;
  MemberList->DeleteLine(row);
}

}  // namespace missions
