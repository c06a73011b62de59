/*
 * Fills two paged lists from the mark table, picks each row's icon by comparing the mission with
 * the local player's marks, and sends the guide and teleport requests for the chosen row. A
 * release on a row sets the selection of the shown list and fills its viewer; Paint then derives
 * the place line and both request buttons from the list's SelectedRecord. StoryShown decides which
 * list, page and selection the shared handlers work on. Selections count from 0 over the whole
 * list with -1 for none, while story entries count from 1. The tables come through Dungeons() and
 * may be absent, so the helpers answer with empty values then.
 */
#include "missions/stage_mission_form.h"

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/mission_list_form.h"
#include "missions/stage_form.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

TPF_Stage_MissionSubForm* g_stageMissionForm = nullptr;

// Compared with the byte length of the name: 19 bytes still fit the place line, 20 leave just the
// coordinates.
constexpr size_t kLongSceneName = 20;
// One line each: wide enough for the window.
constexpr int32_t kLineWrap = 395;
// In the story list these mean finished, taken but unfinished, and open to be taken. The side list
// uses them for finished, target not in the player's scene, and target in the player's scene.
const char* const kPass = "icon_pass_2";
const char* const kNoPass = "icon_nopass_2";
const char* const kCanPass = "icon_canpass_2";

using widgets::Notice;
// Rounds up to full tens: 0 rows give 0 pages, 10 give 1, 11 give 2.
int32_t Pages(size_t n) { return static_cast<int32_t>((n + 9) / 10); }

// Null until the dungeons object exists, so callers test the result before reading a table.
const gamedb::TGameTables* StageMissionFormTables() {
  const TDungeons* owner = Dungeons();
  return owner ? owner->Tables() : nullptr;
}

const player::TPlayer* Me() { return player::LocalPlayer(); }

// Index 0 means the scene was not found and gives an empty name, as missing tables do.
std::string SceneName(uint16_t scene) {
  const gamedb::TGameTables* tables = StageMissionFormTables();
  if (!tables) return {};
  const uint16_t index = tables->SceneData.IndexOf(scene);
  return index == 0 ? std::string() : tables->SceneData.Rows().Text(index, gamedb::SceneOffset::Name);
}

// Both viewers take the same bounds, so the tab handlers must keep one of them hidden.
widgets::TQo_Memo* Viewer(widgets::TQo_GrBasic* parent) {
  auto* memo = new widgets::TQo_Memo(parent);
  memo->SetBounds(225, 75, 160, 260);
  memo->Color = kWhite;
  memo->ReadOnly = 1;
  memo->WrapOn = 1;
  return memo;
}

// The tab handlers test HeldDown to ignore a click on the tab already open; setting both fields
// here keeps them in step.
void SetPressed(widgets::TQo_FixedButton* b, bool pressed) {
  b->HeldDown = pressed;
  b->ButtonState = pressed ? 2 : 0;
}

}  // namespace

TPF_Stage_MissionSubForm* StageMissionSubForm() { return g_stageMissionForm; }

// The lists and viewers of both tabs are laid over each other, with the side pair hidden to match
// StoryShown = 1. The request buttons start hidden because no row is chosen yet. LoadStoryTable
// does nothing while the tables are absent; ShowStoryState tries again later.
TPF_Stage_MissionSubForm::TPF_Stage_MissionSubForm() {
  Name = "TPF_Stage_MissionSubForm";
  widgets::SetUpCentredForm(*this, {.Picture = "", .W = TPF_StageForm::kWidth, .H = TPF_StageForm::kHeight});
  EscClosable = 0;
  StoryList = new TPF_SelectText(this, TPF_SelectText::kMissionList);
  SideList = new TPF_SelectText(this, TPF_SelectText::kMissionList);
  SideList->Visible = 0;
  // Both lists share the handlers, which get a row but not its list. They tell the lists apart by
  // StoryShown, so that flag must agree with the visible list.
  for (TPF_SelectText* list : {StoryList, SideList}) {
    list->OnRowUp = [this](int32_t row) { RowUp(row); };
    list->OnRowDouble = [this](int32_t row) { RowDouble(row); };
  }
  StoryText = Viewer(this);
  SideText = Viewer(this);
  SideText->Visible = 0;
  StoryTab = widgets::PictureButton(this, "Btn_Main", 21, 51, 66, 22);
  SideTab = widgets::PictureButton(this, "btn_NormalMission", 87, 51, 66, 22);
  SetPressed(StoryTab, true);
  StoryTab->OnClick = [this] { StoryTabClick(); };
  SideTab->OnClick = [this] { SideTabClick(); };
  PageBack = widgets::PictureButton(this, "Btn_ArrowL_1", 151, 340, 17, 27);
  PageForward = widgets::PictureButton(this, "Btn_ArrowR_1", 232, 340, 17, 27);
  PageBack->OnClick = [this] { PageBackClick(); };
  PageForward->OnClick = [this] { PageForwardClick(); };
  TeleportButton = widgets::PictureButton(this, "btn_teleport_2", 316, 394, 56, 25);
  GuideButton = widgets::PictureButton(this, "Btn_Guide_2", 260, 394, 56, 25);
  TeleportButton->Visible = GuideButton->Visible = 0;
  TeleportButton->OnClick = [this] { TeleportClick(); };
  GuideButton->OnClick = [this] { GuideClick(); };
  FlowButton = widgets::PictureButton(this, "Btn_MissionFlow", 300, 44, 67, 25);
  FlowButton->SetHint(base::Big5Text("開啟任務流程介面"));
  FlowButton->OnClick = [this] { FlowClick(); };
  LoadStoryTable();
  g_stageMissionForm = this;
}

// The comparison keeps a newer instance registered when an older one is destroyed after it.
TPF_Stage_MissionSubForm::~TPF_Stage_MissionSubForm() {
  if (g_stageMissionForm == this) g_stageMissionForm = nullptr;
}

const gamedb::TFMark* TPF_Stage_MissionSubForm::Marks() const {
  const gamedb::TGameTables* tables = StageMissionFormTables();
  return tables ? &tables->Mark : nullptr;
}

// A record of 0 or below, or absent tables, gives a default TMission instead of an out-of-range
// read.
TMission TPF_Stage_MissionSubForm::Mission(int32_t record) const {
  const gamedb::TFMark* marks = Marks();
  return marks && record > 0 ? MissionAt(*marks, static_cast<uint32_t>(record)) : TMission{};
}

// A story entry counts as finished when the record after its own has a non-zero digit: an entry
// with record 40 is judged by the key of record 41. The last record of the table has no follow-up
// and so reads as unfinished, as does everything without tables or a player.
bool TPF_Stage_MissionSubForm::StoryFinished(int32_t k) const {
  const gamedb::TFMark* marks = Marks();
  const player::TPlayer* me = Me();
  if (!marks || !me) return false;
  // Entry 0 stands for record 0, whose follow-up is record 1.
  const uint32_t next = static_cast<uint32_t>(StoryTable.At(k)) + 1;
  if (next > marks->Count()) return false;
  return me->GetMarkDigit(marks->Rows().U16(next, gamedb::MarkOffset::Key)) != 0;
}

// Adds names without records or icons; ShowStoryState and the page fillers later rebuild the rows
// through AddRow, which sets all three. Both selections are dropped because the rows they pointed
// at are gone.
void TPF_Stage_MissionSubForm::LoadStoryTable() {
  const gamedb::TFMark* marks = Marks();
  if (!marks) return;
  StoryTable = BuildStoryTable(*marks);
  StoryList->Clear();
  SideList->Clear();
  for (int32_t i = 1; i <= kRows && i <= StoryTable.Count; ++i) StoryList->AddLine(Mission(StoryTable.At(i)).Name);
  const std::vector<uint16_t> side = SideMissions(*marks);
  for (size_t i = 0; i < side.size() && i < kRows; ++i) SideList->AddLine(Mission(side[i]).Name);
  SidePages = Pages(side.size());
  StorySelection = SideSelection = -1;
}

// The row number is read before AddLine, so the name, the record and the icon land on the same
// index. An eleventh row is dropped, since RowItems and RowIcons have ten places.
void TPF_Stage_MissionSubForm::AddRow(TPF_SelectText& list, const TMission& m, const char* icon) {
  const int32_t row = list.Count();
  if (row >= kRows) return;
  list.AddLine(m.Name);
  list.RowItems[static_cast<size_t>(row)] = m.Record;
  list.RowIcons[static_cast<size_t>(row)] = widgets::PictureOf(icon);
}

// The place and size are taken from the mission window before the base Show. The reset to the
// first story page runs just while Built is 0.
void TPF_Stage_MissionSubForm::Show() {
  FollowOwner(*this, StageMissionWindow());
  widgets::TQo_Form::Show();
  if (Built == 0) ShowStoryState();
}

void TPF_Stage_MissionSubForm::Hide() {
  StoryList->Clear();
  SideList->Clear();
  widgets::TQo_Form::Hide();
}

// This window lies over the stage window, so a press is handed on to it after the own handling.
void TPF_Stage_MissionSubForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
  if (TPF_StageForm* stage = StageMissionWindow()) stage->MouseDown(Shift, AX, AY);
}

// Puts the tab back to story page 1 with nothing chosen, then rebuilds the rows and the page count
// from the player's marks.
void TPF_Stage_MissionSubForm::ShowStoryState() {
  if (StoryTable.Count == 0) LoadStoryTable();  // the tables came after the window
  SideList->Visible = 0;
  StoryList->Visible = 1;
  TeleportButton->Visible = 0;
  SetPressed(StoryTab, true);
  SetPressed(SideTab, false);
  StoryShown = 1;
  StoryText->Visible = 1;
  SideText->Visible = 0;
  StoryText->Clear(false);
  SideText->Clear(false);
  Built = 1;
  StoryList->Clear();
  StoryList->ClearIcons();
  StoryPage = 1;
  StorySelection = -1;
  const player::TPlayer* me = Me();
  // The walk passes finished entries and stops after the first one that is taken or open. With
  // entries 1 to 3 finished and 4 taken, the page has four rows and the last carries kNoPass. An
  // entry that fits no case adds no row.
  for (int32_t i = 1; i <= kRows && i <= StoryTable.Count; ++i) {
    const TMission m = Mission(StoryTable.At(i));
    if (StoryFinished(i)) {
      AddRow(*StoryList, m, kPass);
    } else if (me && me->FindMark(m.Id) != 0) {
      AddRow(*StoryList, m, kNoPass);
      break;
    } else if (StoryFinished(i - 1)) {
      AddRow(*StoryList, m, kCanPass);
      break;
    }
  }
  // Counts over the whole table, not just the first page: finished entries plus the one taken.
  // Twelve finished and a thirteenth taken give 13, hence 2 pages.
  StoryProgress = 0;
  for (int32_t i = 1; i <= StoryTable.Count; ++i) {
    if (StoryFinished(i)) {
      ++StoryProgress;
    } else if (me && me->FindMark(Mission(StoryTable.At(i)).Id) != 0) {
      ++StoryProgress;
      break;
    }
  }
  StoryPages = Pages(StoryProgress);
}

void TPF_Stage_MissionSubForm::FillStoryPage(bool forward) {
  StoryList->Clear();
  StoryList->ClearIcons();
  const player::TPlayer* me = Me();
  const gamedb::TFMark* marks = Marks();
  // Story entries start at 1, so page 2 covers entries 11 to 20.
  for (int32_t i = (StoryPage - 1) * kRows + 1; i <= StoryPage * kRows && i <= StoryTable.Count; ++i) {
    const TMission m = Mission(StoryTable.At(i));
    const uint32_t next = static_cast<uint32_t>(m.Record) + 1;
    const uint16_t nextId = marks && next <= marks->Count() ? marks->Rows().U16(next, gamedb::MarkOffset::Id) : 0;
    if (StoryFinished(i)) {
      AddRow(*StoryList, m, kPass);
    } else if (me && me->FindMark(nextId) != 0) {
      AddRow(*StoryList, m, kNoPass);
      break;
    } else if (forward && StoryFinished(i - 1)) {
      AddRow(*StoryList, m, kCanPass);
      break;
    }
  }
  // The selection outlives paging and is marked again when its page returns: selection 13 lies on
  // page 2 (10 to 19) and marks row 3.
  if (StorySelection >= (StoryPage - 1) * kRows && StorySelection < StoryPage * kRows)
    StoryList->SelectRow(StorySelection % kRows);
}

// A side mission passes when it is finished or its target lies in the player's current scene; a
// target of 0 never matches a scene. An exception while reading a record hides that record alone,
// so the rest of the list can still be built.
bool TPF_Stage_MissionSubForm::SideVisible(uint16_t record) const {
  const player::TPlayer* me = Me();
  if (!me) return false;
  try {
    const TMission m = Mission(record);
    return FinishDigit(*me, m) == 1 || (m.TargetScene != 0 && m.TargetScene == me->SceneNo);
  } catch (const std::exception&) {
    return false;
  }
}

// The page contents and the page counts both rest on this list, so a change to the filter belongs
// here. With SideFilter at 0 every side mission passes.
std::vector<uint16_t> TPF_Stage_MissionSubForm::SideCandidates() const {
  const gamedb::TFMark* marks = Marks();
  std::vector<uint16_t> candidates;
  if (!marks) return candidates;
  for (uint16_t record : SideMissions(*marks))
    if (!SideFilter || SideVisible(record)) candidates.push_back(record);
  return candidates;
}

// Candidates count from 0, unlike story entries: page 2 takes indexes 10 to 19. They are gathered
// anew at each fill because the player's scene and marks may have changed.
void TPF_Stage_MissionSubForm::FillSidePage() {
  SideList->Clear();
  SideList->ClearIcons();
  const player::TPlayer* me = Me();
  const std::vector<uint16_t> candidates = SideCandidates();
  for (int32_t i = (SidePage - 1) * kRows; i < SidePage * kRows && i < static_cast<int32_t>(candidates.size()); ++i) {
    const TMission m = Mission(candidates[static_cast<size_t>(i)]);
    const bool finished = me && FinishDigit(*me, m) == 1;
    const bool here = me && m.TargetScene == me->SceneNo;
    // Finished wins over being in the target scene.
    AddRow(*SideList, m, finished ? kPass : here ? kCanPass : kNoPass);
  }
  if (SideSelection >= (SidePage - 1) * kRows && SideSelection < SidePage * kRows)
    SideList->SelectRow(SideSelection % kRows);
}

void TPF_Stage_MissionSubForm::StoryTabClick() {
  if (StoryTab->HeldDown) return;
  SetPressed(StoryTab, true);
  SetPressed(SideTab, false);
  StoryShown = 1;
  SideList->Visible = 0;
  StoryList->Visible = 1;
  TeleportButton->Visible = StorySelection != -1;
  StoryText->Visible = 1;
  SideText->Visible = 0;
}

// StoryShown must be cleared before RefreshSide, which returns at once while the story list is
// shown. The refill is needed because the candidates depend on the scene the player is in now.
void TPF_Stage_MissionSubForm::SideTabClick() {
  if (SideTab->HeldDown) return;
  SetPressed(SideTab, true);
  SetPressed(StoryTab, false);
  StoryShown = 0;
  StoryList->Visible = 0;
  SideList->Visible = 1;
  TeleportButton->Visible = SideSelection != -1;
  SideText->Visible = 1;
  StoryText->Visible = 0;
  RefreshSide();
}

// Page 1 is the lower limit. For side missions the page count is taken again after the fill, since
// the candidates may have changed since the last click.
void TPF_Stage_MissionSubForm::PageBackClick() {
  if (StoryShown) {
    if (StoryPage <= 1) return;
    --StoryPage;
    return FillStoryPage(false);
  }
  if (SidePage <= 1) return;
  --SidePage;
  FillSidePage();
  SidePages = Pages(SideCandidates().size());
}

void TPF_Stage_MissionSubForm::PageForwardClick() {
  if (StoryShown) {
    if (StoryPage >= StoryPages) return;
    ++StoryPage;
    return FillStoryPage(true);
  }
  if (SidePage >= SidePages) return;
  ++SidePage;
  FillSidePage();
  SidePages = Pages(SideCandidates().size());
}

// For 20 candidates the count becomes 3 with the filter and 2 without; for 23 it is 3 either way.
void TPF_Stage_MissionSubForm::RefreshSide() {
  if (StoryShown) return;
  if (SidePages >= SidePage) FillSidePage();
  const size_t candidates = SideCandidates().size();
  // With the filter on one page more than needed when the count is a
  // multiple of ten.
  SidePages = SideFilter ? static_cast<int32_t>(candidates / 10 + 1) : Pages(candidates);
}

// Chooses the row released on and writes its text into the viewer, or undoes the choice when the
// row was chosen already. The row check keeps the index inside the ten places of RowItems.
void TPF_Stage_MissionSubForm::RowUp(int32_t row) {
  int32_t& selection = StoryShown ? StorySelection : SideSelection;
  const int32_t page = StoryShown ? StoryPage : SidePage;
  widgets::TQo_Memo& viewer = StoryShown ? *StoryText : *SideText;
  TPF_SelectText& list = StoryShown ? *StoryList : *SideList;
  if (row < 0 || row >= kRows || row >= list.Count()) return;
  // Undoing sets both the selection and SelectedRecord to -1; Paint hides the request buttons on
  // either.
  if (selection == (page - 1) * kRows + row && TeleportButton->Visible) {
    selection = -1;
    TeleportButton->Visible = 0;
    viewer.Clear(false);
    list.SelectedRecord = -1;
    return;
  }
  // Row 4 of page 3 becomes selection 24.
  selection = (page - 1) * kRows + row;
  TeleportButton->Visible = 1;
  viewer.Clear(false);
  std::string name;
  list.GetItem(row, name);
  viewer.AddLine(name);
  viewer.AddLine("");
  const TMission m = Mission(list.RowItems[static_cast<size_t>(row)]);
  if (m.Description.empty()) return;
  const player::TPlayer* me = Me();
  // A leading '#' marks a text divided into sections. An unfinished mission shows the section of
  // the player's current step, or of step 0 without a player, and falls back to the finished
  // section when that step has none.
  const bool marked = m.Description[0] == '#';
  std::string taken;
  if (me && FinishDigit(*me, m) == 1) {
    // Without a finished section the text is shown from its third byte on. The min keeps a text of
    // just "#" from making substr throw.
    if (marked && !FinishedSection(m.Description, taken))
      taken = m.Description.substr(std::min<size_t>(2, m.Description.size()));
    viewer.AddLine(base::Big5Text("(任務已終結)"));
    viewer.AddLine(taken);
  } else if (marked) {
    if (!SectionAfter(m.Description, StepMarker(me ? MissionStep(*me, m) : 0), taken))
      FinishedSection(m.Description, taken);
    viewer.AddLine(taken);
  } else {
    viewer.AddLine("");
  }
  list.SelectedRecord = m.Record;
}

// Sets the selection outright instead of toggling it as RowUp does, then asks for guidance at
// once.
void TPF_Stage_MissionSubForm::RowDouble(int32_t row) {
  int32_t& selection = StoryShown ? StorySelection : SideSelection;
  const int32_t page = StoryShown ? StoryPage : SidePage;
  selection = (page - 1) * kRows + row;
  GuideClick();
}

// Returns the caller's own object, filled, or null when nothing can be requested: no selection, a
// row without a record, or a mission without a target scene. Selection 24 reads row 4 of the shown
// list.
const TMission* TPF_Stage_MissionSubForm::ChosenMission(TMission& out) const {
  const int32_t selection = StoryShown ? StorySelection : SideSelection;
  const TPF_SelectText& list = StoryShown ? *StoryList : *SideList;
  if (selection == -1) return nullptr;
  const int32_t record = list.RowItems[static_cast<size_t>(selection % kRows)];
  if (record == 0) return nullptr;
  out = Mission(record);
  return out.Record != 0 && out.TargetScene != 0 ? &out : nullptr;
}

// The first refusal ends the check. The scene test concerns guiding alone, so teleporting out of
// that scene group is not stopped by it.
bool TPF_Stage_MissionSubForm::Refused(bool guide) {
  if (TeleportRefused()) return true;
  if (guide && gamedb::IsScene61001Group(player::LocalPlayerScene())) {
    Notice("無法由此處前往", 1000);
    return true;
  }
  return TeamMemberRefused();
}

void TPF_Stage_MissionSubForm::TeleportClick() {
  if (Refused(false)) return;
  widgets::TalkBoxes().Ask(
      base::Big5Text("瞬移至任務點，需花費商城點數1點，請問確定嗎?"), [this] { TeleportConfirm(); }, [] {});
}

// The refusals are checked again because the player's state may have changed while the question
// was open. The mission is looked up now, and any walk is stopped before the request goes out.
void TPF_Stage_MissionSubForm::TeleportConfirm() {
  if (Refused(false)) return;
  TMission m;
  if (!ChosenMission(m)) return;
  if (player::TPlayer* me = player::LocalPlayer()) me->StopWalking();
  net::FConnect().SendMsg(net::MsgActivity, 18, m.Id);
  if (TPF_StageForm* stage = StageMissionWindow()) stage->Hide();
}

// Sends the request without a question, unlike teleporting, under the additional scene check.
void TPF_Stage_MissionSubForm::GuideClick() {
  if (Refused(true)) return;
  TMission m;
  if (!ChosenMission(m)) return;
  net::FConnect().SendMsg(net::MsgActivity, 11, m.Id);
  if (TPF_StageForm* stage = StageMissionWindow()) stage->Hide();
}

void TPF_Stage_MissionSubForm::FlowClick() {
  if (THJ_MissionList* flow = MissionListForm()) flow->Show();
}

// The visibility of both request buttons is worked out afresh here, so what the click handlers set
// holds until the next paint. This has to precede the base Paint for the same frame to show it.
void TPF_Stage_MissionSubForm::Paint() {
  const bool story = StoryShown != 0;
  const int32_t selection = story ? StorySelection : SideSelection;
  const TPF_SelectText& list = story ? *StoryList : *SideList;
  PageText = story ? std::to_string(StoryPage) + " / " + std::to_string(StoryPages)
                   : std::to_string(SidePage) + " / " + std::to_string(SidePages);
  PlaceLine.clear();
  TeleportButton->Visible = 0;
  TMission m;
  if (selection != -1 && list.SelectedRecord != -1) {
    m = Mission(list.SelectedRecord);
    if (m.TargetScene != 0) {
      const std::string name = SceneName(m.TargetScene);
      if (name.size() < kLongSceneName) PlaceLine = name;
      PlaceLine +=
          base::Big5Text(" X：") + std::to_string(m.TargetX) + base::Big5Text(" Y：") + std::to_string(m.TargetY);
      TeleportButton->Visible = 1;
    }
  }
  // The order matters: the guide button copies the teleport button first, and just then is
  // teleporting taken away for kGuideOnlyScene. Swapped, that scene would lose both buttons.
  GuideButton->Visible = TeleportButton->Visible;
  if (TeleportButton->Visible && m.TargetScene == kGuideOnlyScene) TeleportButton->Visible = 0;
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOut(at.X + 180, at.Y + 346, 0, kWhite, 0, kLineWrap, 18, PageText, nullptr, 0, 0);
  media::TextWriter.TextOut(at.X + 50, at.Y + 396, 0, kWhite, 0, kLineWrap, 18, PlaceLine, nullptr, 0, 0);
}

}  // namespace missions
