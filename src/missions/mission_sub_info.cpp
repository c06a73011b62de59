/*
 * Runs the mission detail panel. ShowMission picks the mission by its mark and clears the link, so
 * SetLink has to come after it to tie the panel to a step of the player's route. Paint looks
 * everything up again on each pass and sets both the texts and the buttons. A click leads through
 * questions to a confirm method, which sends the request and closes the mission windows; the panel
 * keeps only the mark and the link, and the mission is fetched anew through Shown.
 */
#include "missions/mission_sub_info.h"

#include <algorithm>

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/mission_list_form.h"
#include "missions/stage_form.h"
#include "missions/stage_mission_form.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace missions {
namespace {

THJ_MissonSubInfo* g_missionSubInfoPanel = nullptr;

constexpr int32_t kWrap = 176;
const char* const kAgain = "此任務已結束，是否確定再度前往任務地點?";
const char* const kCost = "需花費商城點數1點，請問確定嗎?";

// The tables are reached through the dungeons object; null without it, so callers test the result.
const gamedb::TGameTables* MissionSubInfoTables() {
  const TDungeons* owner = Dungeons();
  return owner ? owner->Tables() : nullptr;
}

// Returns at once; what follows the question belongs in onOk. The last callback is empty, so
// declining does nothing here.
void Ask(const char* utf8, std::function<void()> onOk) {
  widgets::TalkBoxes().Ask(base::Big5Text(utf8), std::move(onOk), [] {});
}

// True means the action must stop, and the player has already been told why.
bool RefusedHere() {
  if (!gamedb::IsScene61001Group(player::LocalPlayerScene())) return false;
  widgets::NoticeBoxes().ShowText(base::Big5Text("無法由此處前往"), 1000);
  return true;
}

void HideIfShown(widgets::TQo_GrBasic* w) {
  if (w && w->Visible) w->Hide();
}

}  // namespace

THJ_MissonSubInfo* MissonSubInfo() { return g_missionSubInfoPanel; }

THJ_MissonSubInfo::THJ_MissonSubInfo() {
  Name = "THJ_MissonSubInfo";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_MissonSubInfo", .W = kWidth, .H = kHeight});
  GuideButton = widgets::PictureButton(this, "btn_Guide_2", 36, 246, 56, 25);
  TeleportButton = widgets::PictureButton(this, "btn_teleport_2", 125, 246, 56, 25);
  GuideButton->OnClick = [this] { GuideClick(); };
  TeleportButton->OnClick = [this] { TeleportClick(); };
  for (auto* close : {widgets::PictureButton(this, "Btn_Close_1", 64, 283, 88, 25),
                      widgets::PictureButton(this, "Btn_Close_s_1", 190, 23, 17, 17)})
    close->OnClick = [this] { Hide(); };
  g_missionSubInfoPanel = this;
}

THJ_MissonSubInfo::~THJ_MissonSubInfo() {
  // Only the registered panel clears the pointer, so destroying an older one does not unregister
  // its successor.
  if (g_missionSubInfoPanel == this) g_missionSubInfoPanel = nullptr;
}

void THJ_MissonSubInfo::ShowMission(uint16_t id) {
  if (id == 0) return;
  MarkId = id;
  // A link left from the mission shown before would send the next request along the wrong route.
  Link = RouteIndex = 0;
  if (!Visible)
    Show();
  else
    SetActive(true);
}

void THJ_MissonSubInfo::SetLink(uint16_t link) {
  Link = link;
  RouteIndex = 0;
  const player::TPlayer* me = player::LocalPlayer();
  if (link == 0 || !me) return;
  // Steps are numbered from 1, and the count is capped so that the index stays within the route.
  // The first step with the link's value wins; without a match RouteIndex stays 0 while Link is
  // kept.
  const int32_t count = std::min<int32_t>(me->RouteStepCount, player::TPlayer::kRouteSteps);
  for (int32_t n = 1; n <= count; ++n)
    if (me->Route[static_cast<size_t>(n)].Value == link) {
      RouteIndex = static_cast<uint16_t>(n);
      return;
    }
}

TMission THJ_MissonSubInfo::Shown() const {
  const gamedb::TGameTables* tables = MissionSubInfoTables();
  if (!tables) return {};
  const uint16_t record = tables->Mark.IndexOf(MarkId);
  return record == 0 ? TMission{} : MissionAt(tables->Mark, record);
}

bool THJ_MissonSubInfo::Finished(const TMission& m) const {
  const player::TPlayer* me = player::LocalPlayer();
  // Only digit 1 counts as finished. The Record test keeps an unknown mission, whose flag is 0,
  // from being looked up at all.
  return me && m.Record != 0 && FinishDigit(*me, m) == 1;
}

uint16_t THJ_MissonSubInfo::PlaceScene(const TMission& m) const {
  const player::TPlayer* me = player::LocalPlayer();
  if (RouteIndex != 0 && me && RouteIndex <= player::TPlayer::kRouteSteps) {
    const auto& step = me->Route[RouteIndex];
    // The route step's destination is its last point: with 3 points, Points[3], as they count from
    // 1. A step without points gives 0 and does not fall back to the mission's own place.
    const uint16_t last = std::min<uint16_t>(step.PointCount, player::TPlayer::kRoutePoints);
    return last == 0 ? 0 : step.Points[last].Scene;
  }
  // The follow-up record's place, not the mission record's.
  const gamedb::TGameTables* tables = MissionSubInfoTables();
  if (!tables || m.Record == 0 || m.Record + 1u > tables->Mark.Count()) return 0;
  return tables->Mark.Rows().U16(m.Record + 1u, gamedb::MarkOffset::Word523);
}

void THJ_MissonSubInfo::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TMission m = Shown();
  const TPoint at = GetScreenPos();
  const uint16_t scene = PlaceScene(m);
  PlaceText.clear();
  GuideButton->Visible = scene != 0;
  TeleportButton->Visible = scene != 0 && scene != TPF_Stage_MissionSubForm::kGuideOnlyScene;
  // Alone, the guide button moves towards the middle; at 36 it leaves room for the teleport button
  // at 125.
  GuideButton->X = TeleportButton->Visible || scene == 0 ? 36 : 81;
  if (const gamedb::TGameTables* tables = MissionSubInfoTables(); tables && scene != 0) {
    const uint16_t index = tables->SceneData.IndexOf(scene);
    if (index != 0) PlaceText = tables->SceneData.Rows().Text(index, gamedb::SceneOffset::Name);
  }
  // Centres the name by counting 8 pixels a byte, which suits Big5 with its two bytes per wide
  // character: 10 bytes give (212 - 80) / 2 = 66.
  media::TextWriter.TextOut(at.X + (kWidth - 8 * static_cast<int32_t>(PlaceText.size())) / 2, at.Y + 223, 0, kWhite, 0,
                            kWrap, 20, PlaceText, nullptr, 0, 0);
  Title.clear();
  Body.clear();
  // Only a description starting with "#" is shown. Without one a finished mission still gets its
  // title, an unfinished one gets neither title nor text.
  const bool marked = !m.Description.empty() && m.Description[0] == '#';
  if (Finished(m)) {
    Title = m.Name + base::Big5Text("(完成)");
    // Without its end section the text from the third byte on; a shorter text has none.
    if (marked && !FinishedSection(m.Description, Body))
      Body = m.Description.substr(std::min<size_t>(2, m.Description.size()));
  } else if (marked) {
    Title = m.Name;
    const player::TPlayer* me = player::LocalPlayer();
    // A step without a section of its own shows the "#99" text instead. SectionAfter leaves Body
    // alone when it fails, so with neither section Body stays empty.
    if (!SectionAfter(m.Description, StepMarker(me ? MissionStep(*me, m) : 0), Body))
      FinishedSection(m.Description, Body);
  }
  media::TextWriter.TextOut(at.X + 20, at.Y + 49, 0, kWhite, 0, kWrap, 16, Title, nullptr, 0, 0);
  media::TextWriter.TextOut(at.X + 20, at.Y + 75, 0, kWhite, 0, kWrap, 20, Body, nullptr, 0, 0);
}

void THJ_MissonSubInfo::GuideClick() {
  if (RefusedHere()) return;
  const TMission m = Shown();
  // There must be somewhere to go: a target scene of the mission or a linked route.
  if (m.Record == 0 || (m.TargetScene == 0 && Link == 0)) return;
  if (Finished(m)) return Ask(kAgain, [this] { GuideConfirm(); });
  GuideConfirm();
}

void THJ_MissonSubInfo::GuideConfirm() {
  // Tested again because the player may have changed scene while the question was open.
  if (RefusedHere()) return;
  const TMission m = Shown();
  if (m.Record == 0) return;
  if (Link != 0) {
    net::SendActivityWord(15, Link);
  } else {
    if (m.TargetScene == 0) return;
    net::FConnect().SendMsg(net::MsgActivity, 11, MarkId);
  }
  HideAfterRequest();
}

void THJ_MissonSubInfo::TeleportClick() {
  const TMission m = Shown();
  if (m.Record == 0 || (m.TargetScene == 0 && Link == 0)) return;
  // A finished mission asks twice, first about going again and then about the cost; an unfinished
  // one asks only about the cost.
  if (Finished(m)) return Ask(kAgain, [this] { TeleportAskCost(); });
  Ask(kCost, [this] { TeleportConfirm(); });
}

void THJ_MissonSubInfo::TeleportAskCost() {
  Ask(kCost, [this] { TeleportConfirm(); });
}

void THJ_MissonSubInfo::TeleportConfirm() {
  const TMission m = Shown();
  if (m.Record == 0) return;
  if (player::TPlayer* me = player::LocalPlayer()) me->StopWalking();
  if (Link != 0) {
    // Sends the step's position in the route, whereas the guide request sends the link value
    // itself.
    net::SendActivityWord(19, RouteIndex);
  } else {
    if (m.TargetScene == 0) return;
    net::FConnect().SendMsg(net::MsgActivity, 18, MarkId);
  }
  HideAfterRequest();
}

void THJ_MissonSubInfo::HideAfterRequest() {
  Hide();
  HideIfShown(MissionListForm());
  HideIfShown(StageMissionSubForm());
  HideIfShown(StageMissionWindow());
}

}  // namespace missions
