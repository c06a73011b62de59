/*
 * Provides three sub-windows laid over the stage windows: the battle conditions over the
 * information window, and the teleport list and dungeon pages over the mission window. Their Show
 * takes the owner's place before the base Show runs. In the teleport list a row becomes an entry
 * number counted from 1, a click copies it to Pending and asks, and the confirmation sends
 * Pending. The dungeon pages have no pictures of their own but change the background of the
 * mission window.
 */
#include "missions/stage_sub_forms.h"

#include "base/big5_text.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/skills/skill_checks.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/stage_form.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

TPF_Stage_Info_BattleSubForm* g_battle = nullptr;
TPF_Stage_Info_TeleportSubForm* g_teleport = nullptr;
TPF_Stage_DupSubForm* g_dup = nullptr;

constexpr uint16_t kSilverCoin = 30000;
constexpr int32_t kTeleportCoins = 3;
constexpr int32_t kTeleportRows = 5;

using widgets::Notice;

// A sub-window: no picture of its own, not closed by Esc.
void SetUpSubWindow(widgets::TQo_Form& form, const char* name) {
  form.Name = name;
  widgets::SetUpCentredForm(form, {.Picture = "", .W = TPF_StageForm::kWidth, .H = TPF_StageForm::kHeight});
  form.EscClosable = 0;
}

void Text16(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, TPF_StageForm::kWidth, 18, text, nullptr, 0, 0);
}

}  // namespace

TPF_Stage_Info_BattleSubForm* BattleSubForm() { return g_battle; }
TPF_Stage_Info_TeleportSubForm* TeleportSubForm() { return g_teleport; }
TPF_Stage_DupSubForm* DupSubForm() { return g_dup; }

// Centres on X + 205, taking 12 pixels a byte: a text of 6 bytes is taken as 72 wide and starts at
// X + 169.
int32_t CentredTextX(int32_t X, const std::string& text) {
  return X + 205 - static_cast<int32_t>(text.size()) * 12 / 2;
}

// ---- battle information

TPF_Stage_Info_BattleSubForm::TPF_Stage_Info_BattleSubForm() {
  SetUpSubWindow(*this, "TPF_Stage_Info_BattleSubForm");
  g_battle = this;
}

TPF_Stage_Info_BattleSubForm::~TPF_Stage_Info_BattleSubForm() {
  if (g_battle == this) g_battle = nullptr;
}

// The judge texts are built before the window shows, as Paint merely asks for them.
void TPF_Stage_Info_BattleSubForm::Show() {
  fight::BuildJudgeTexts();
  FollowOwner(*this, StageInfoWindow());
  widgets::TQo_Form::Show();
}

// Nothing is drawn beyond the form itself when the information window is gone, is in another mode,
// or there are no texts.
void TPF_Stage_Info_BattleSubForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPF_StageForm* info = StageInfoWindow();
  if (!info || info->Mode != TPF_StageForm::kInformation) return;
  const std::optional<fight::JudgeTexts> texts = fight::FieldJudgeTexts();
  if (!texts) return;
  const TPoint at = GetScreenPos();
  DrawBattleConditions(at.X, at.Y, texts->Win, texts->Lose, texts->FightKind);
}

// Winning conditions start at Y + 100 and losing ones at Y + 300, 24 pixels a line, so the third
// winning line stands at Y + 148. An empty win list switches to two default lines whatever lose
// holds, and the fight kind picks the first of them.
void DrawBattleConditions(int32_t X, int32_t Y, const std::vector<std::string>& win,
                          const std::vector<std::string>& lose, uint8_t fightKind) {
  const auto draw = [&](const std::string& text, int32_t y) {
    media::TextWriter.TextOutLarge(CentredTextX(X, text), y, 0, kWhite, 0, 312, 30, text, nullptr, 0);
  };
  if (!win.empty()) {
    for (size_t i = 0; i < win.size(); ++i) draw(win[i], Y + 100 + 24 * static_cast<int32_t>(i));
    for (size_t i = 0; i < lose.size(); ++i) draw(lose[i], Y + 300 + 24 * static_cast<int32_t>(i));
    return;
  }
  const bool fortress = fightKind == 5 || fightKind == 12 || fightKind == 18;
  draw(base::Big5Text(fortress ? "要塞摧毀" : "敵全滅"), Y + 100);
  draw(base::Big5Text("我全滅"), Y + 300);
}

// ---- teleport list

TPF_Stage_Info_TeleportSubForm::TPF_Stage_Info_TeleportSubForm() {
  SetUpSubWindow(*this, "TPF_Stage_Info_TeleportSubForm");
  // Index 0 is a filler in both vectors, so entry 1 is the first destination and the texts and
  // pictures share their index.
  EntryTexts.emplace_back();
  EntryPictures.push_back(-1);
  DestinationList = new TPF_SelectText(this, TPF_SelectText::kTeleportList);
  DestinationList->OnRowUp = [this](int32_t row) { RowUp(row); };
  // Sets the entry directly instead of toggling it as RowUp does, so the teleport request always
  // has this row chosen.
  DestinationList->OnRowDouble = [this](int32_t row) {
    const int32_t e = (Page - 1) * kTeleportRows + row + 1;
    if (Selection != e) Selection = e;
    TeleportClick();
  };
  PageBack = widgets::PictureButton(this, "Btn_ArrowL_1", 152, 232, 17, 27);
  PageForward = widgets::PictureButton(this, "Btn_ArrowR_1", 235, 232, 17, 27);
  TeleportButton = widgets::PictureButton(this, "StageTele_1", 132, 428, 135, 25);
  TeleportButton->Visible = 0;
  PageBack->OnClick = [this] { PageBackClick(); };
  PageForward->OnClick = [this] { PageForwardClick(); };
  TeleportButton->OnClick = [this] { TeleportClick(); };
  g_teleport = this;
}

TPF_Stage_Info_TeleportSubForm::~TPF_Stage_Info_TeleportSubForm() {
  if (g_teleport == this) g_teleport = nullptr;
}

void TPF_Stage_Info_TeleportSubForm::Show() {
  FollowOwner(*this, StageMissionWindow());
  widgets::TQo_Form::Show();
}

// Row 3 of page 2 is entry 5 + 3 + 1 = 9. A second release on the chosen entry undoes the choice
// and removes its picture; an entry without a picture gives -1, which Paint skips.
void TPF_Stage_Info_TeleportSubForm::RowUp(int32_t row) {
  const int32_t e = (Page - 1) * kTeleportRows + row + 1;
  if (e == Selection && TeleportButton->Visible) {
    Selection = -1;
    TeleportButton->Visible = 0;
    ShownPicture = -1;
    return;
  }
  Selection = e;
  TeleportButton->Visible = 1;
  ShownPicture = e < static_cast<int32_t>(EntryPictures.size()) ? EntryPictures[static_cast<size_t>(e)] : -1;
}

// The last page may be short, so entries past the end add no line. A selection on this page is
// marked again: entry 9 gives row (9 - 1) % 5 = 3.
void TPF_Stage_Info_TeleportSubForm::FillPage() {
  DestinationList->Clear();
  for (int32_t e = (Page - 1) * kTeleportRows + 1; e <= Page * kTeleportRows; ++e)
    if (e < static_cast<int32_t>(EntryTexts.size())) DestinationList->AddLine(EntryTexts[static_cast<size_t>(e)]);
  if (Selection >= (Page - 1) * kTeleportRows + 1 && Selection <= Page * kTeleportRows)
    DestinationList->SelectRow((Selection - 1) % kTeleportRows);
}

void TPF_Stage_Info_TeleportSubForm::PageBackClick() {
  if (Page <= 1) return;
  --Page;
  FillPage();
}

void TPF_Stage_Info_TeleportSubForm::PageForwardClick() {
  if (Page >= Pages) return;
  ++Page;
  FillPage();
}

// Runs the refusals, then freezes the choice in Pending so that the confirmation sends the entry
// asked about. The number is checked against both EntryCount and the texts, because the count is
// kept apart from the vector. The stage window is hidden while the question is open, and
// TeleportCancel shows it again.
void TPF_Stage_Info_TeleportSubForm::TeleportClick() {
  if (EntryCount == 0 || TeleportRefused()) return;
  if (TeamMemberRefused()) return;
  Pending = Selection;
  if (Pending <= 0 || Pending > EntryCount || Pending >= static_cast<int32_t>(EntryTexts.size())) return;
  const std::string& caption = EntryTexts[static_cast<size_t>(Pending)];
  const size_t blank = caption.find(' ');
  // The name in the question is the caption up to and including its first blank; a caption without
  // a blank leaves it empty.
  const std::string name = blank == std::string::npos ? std::string() : caption.substr(0, blank + 1);
  widgets::TalkBoxes().Ask(
      base::Big5Text("瞬移至") + name + base::Big5Text("需要花費點數1點，請問確定嗎?"), [this] { TeleportConfirm(); },
      [this] { TeleportCancel(); });
  if (TPF_StageForm* stage = StageMissionWindow()) stage->Hide();
}

// The coins are counted at this point rather than at the click, since the bag may have changed
// meanwhile. Three coins pass, two bring the notice and no request is sent.
void TPF_Stage_Info_TeleportSubForm::TeleportConfirm() {
  if (Pending <= 0) return;
  items::TItems* carried = items::CurrentItems();
  if (!carried || items::CountItem(*carried, kSilverCoin) < kTeleportCoins) {
    Notice("瞬移所需要的銀幣數量不足，無法使用", 2000);
    return;
  }
  net::FConnect().SendMsg(net::MsgActivity, 10, Pending);
  if (TPF_StageForm* stage = StageMissionWindow()) stage->Hide();
}

void TPF_Stage_Info_TeleportSubForm::TeleportCancel() {
  if (TPF_StageForm* stage = StageMissionWindow()) stage->Show();
}

void TPF_Stage_Info_TeleportSubForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  Text16(at.X + 180, at.Y + 237, std::to_string(Page) + " / " + std::to_string(Pages));
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (ShownPicture == -1 || !db || !db->ValidIndex(ShownPicture)) return;
  // The picture is centred across the window and within the part below 200 pixels: at a height of
  // 486, a picture 100 high starts at 200 + (286 - 100) / 2 = 293.
  const int32_t x = at.X + (W - db->GetPicWidth(ShownPicture)) / 2;
  const int32_t y = at.Y + 200 + (H - 200 - db->GetPicHeight(ShownPicture)) / 2;
  db->Draw(ShownPicture, x, y, 1, 0);
}

// ---- dungeon summary

TPF_Stage_DupSubForm::TPF_Stage_DupSubForm() {
  SetUpSubWindow(*this, "TPF_Stage_DupSubForm");
  InfoPage = widgets::PictureButton(this, "Btn_DupInfo", 21, 51, 66, 22);
  MemberPage = widgets::PictureButton(this, "Btn_DupMember", 87, 51, 66, 22);
  ChoicePage = widgets::PictureButton(this, "Btn_ChoseDup", 153, 51, 66, 22);
  // The choice page starts as the open one. It is set by hand instead of through Press, which
  // would also change the background of the mission window.
  ChoicePage->HeldDown = 1;
  ChoicePage->ButtonState = 2;
  InfoPage->OnClick = [this] { InfoPageClick(); };
  MemberPage->OnClick = [this] { MemberPageClick(); };
  ChoicePage->OnClick = [this] { ChoicePageClick(); };
  ArrowLeft = widgets::PictureButton(this, "Btn_ArrowL_1", 156, 420, 17, 27);
  ArrowRight = widgets::PictureButton(this, "Btn_ArrowR_1", 229, 420, 17, 27);
  CreateButton = widgets::PictureButton(this, "Btn_CreateDup", 282, 423, 88, 25);
  g_dup = this;
}

TPF_Stage_DupSubForm::~TPF_Stage_DupSubForm() {
  if (g_dup == this) g_dup = nullptr;
}

// The background is chosen again from the page still held down, because the mission window owns
// the picture and may have been given another since. Without an owner there is nothing to set.
void TPF_Stage_DupSubForm::Show() {
  TPF_StageForm* owner = StageMissionWindow();
  FollowOwner(*this, owner);
  widgets::TQo_Form::Show();
  if (!owner) return;
  owner->SetBackground(InfoPage->HeldDown     ? "Form_StageDup_1"
                       : MemberPage->HeldDown ? "Form_StageDup_2"
                                              : "Form_StageDup_3");
}

// Leaves exactly the given page held down, provided it is one of the three, and shows or hides
// both arrows together.
void TPF_Stage_DupSubForm::Press(widgets::TQo_FixedButton* page, const char* background, bool arrows) {
  for (widgets::TQo_FixedButton* b : {InfoPage, MemberPage, ChoicePage}) {
    b->HeldDown = b == page;
    b->ButtonState = b == page ? 2 : 0;
  }
  if (TPF_StageForm* owner = StageMissionWindow()) owner->SetBackground(background);
  ArrowLeft->Visible = ArrowRight->Visible = arrows;
}

// Works whether or not Ready is set, while the information and member pages stay shut until it is.
void TPF_Stage_DupSubForm::ChoicePageClick() {
  if (!ChoicePage->HeldDown) Press(ChoicePage, "Form_StageDup_3", true);
}

// The information page is the one that hides the arrows.
void TPF_Stage_DupSubForm::InfoPageClick() {
  if (Ready && !InfoPage->HeldDown) Press(InfoPage, "Form_StageDup_1", false);
}

void TPF_Stage_DupSubForm::MemberPageClick() {
  if (Ready && !MemberPage->HeldDown) Press(MemberPage, "Form_StageDup_2", true);
}

}  // namespace missions
