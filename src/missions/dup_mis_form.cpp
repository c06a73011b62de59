/*
 * Keeps the data of the player's dungeon and shows it in a window of three pages: the dungeon
 * itself, its members and the list of open dungeons. The Rev methods take in the server's messages
 * and write Record, MemberIds, the order list and the page numbers, and the drawing methods read
 * these. Buttons store their choice in a field such as ListPage, RequestField or KickTarget before
 * they call Send with a bare sub-code, because the seam takes the values from there. DupState
 * lives in the seam and decides which pages can be reached and which actions are open.
 */
#include "missions/dup_mis_form.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "actors/figures/window_figures.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/skills/skill_checks.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/dup_create_form.h"
#include "missions/dup_detail_form.h"
#include "missions/stage_form.h"
#include "net/field_codec.h"
#include "net/messages/missions/dungeon_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/text/message_markup.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

TDupMisForm* g_dupMisForm = nullptr;

constexpr int32_t kLineHeight = 18, kPageWrap = 288;
constexpr int32_t kSystemChannel = 0, kSystemColour = 255;
constexpr uint32_t kMinuteMs = 60000;
constexpr uint16_t kNoTeleportScene = 11094;
// The hint box: red 0x66, green 0x9B, blue 0xE0.
constexpr uint32_t kHintRgb = 0x669BE0;
// The box is 50 more see-through than the other hints.
constexpr int32_t kHintWidth = 196, kHintLighter = 50;
// Stands among the digits 0 to 9 in the glyph row, so it must be a value that no digit has.
constexpr int32_t kSeparator = -1;
constexpr TColor kSeparatorColour = 0xC8F0FA;

using widgets::Notice;
void SystemLine(const std::string& big5) { chat::AddTalkLine(0, big5, kSystemChannel, kSystemColour); }
void DupMisFormText(int32_t x, int32_t y, const std::string& text, int32_t wrap = kPageWrap, int32_t effect = 0) {
  media::TextWriter.TextOut(x, y, effect, kWhite, 0, wrap, kLineHeight, text, nullptr, 0, 0);
}

// A decimal text; anything else is 0.
uint32_t DupMisFormNumberOf(const std::string& text) {
  // An empty text, trailing characters and a value above 32 bits all give 0. MemberIds never holds
  // that id, since RevMemberPage and RevMemberJoined leave it out.
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// This helper and those below let the window work without an installed seam: the state reads as 0,
// a send does nothing and no scene counts as a dungeon.
TDungeons* Owner() { return Dungeons(); }
uint8_t DupMisFormDupState() { return Owner() ? Owner()->DupState : 0; }
void SetDupState(uint8_t state) {
  if (Owner()) Owner()->DupState = state;
}
void Send(uint8_t sub) {
  if (Owner()) Owner()->Send(sub);
}
bool IsDungeonScene(uint16_t scene) { return Owner() && Owner()->Kinds.IsDungeonScene(scene); }
bool InDungeonScene() { return IsDungeonScene(player::LocalPlayerScene()); }
TDupSceneValues Values(uint16_t scene) { return Owner() ? Owner()->SceneValues(scene) : TDupSceneValues{}; }

void DrawPicture(const char* name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = db ? db->GetPicIndex(name) : -1;
  if (db && db->ValidIndex(index)) db->Draw(index, x, y, 1, 0);
}

}  // namespace

TDupMisForm* DupMisForm() { return g_dupMisForm; }

// "Num_MainInfo" glyphs, a glyph width apart: the number, the separator and
// the count; a two-digit number starts a glyph further left. The picture's
// eleven glyphs (digits and a sign) hold no separator, so a small "/" of the
// text writer stands in its place.
void DrawPageIndicator(int32_t x, int32_t y, uint32_t number, uint32_t count) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t strip = widgets::PictureOf("Num_MainInfo");
  if (!db || !db->ValidIndex(strip)) return;
  // The strip stacks eleven glyphs of equal height, and digit 3 is cut from 3 * glyphH to 4 *
  // glyphH. A picture less than eleven pixels high gives a height of 0, and nothing is drawn.
  const int32_t glyphW = db->GetPicWidth(strip), glyphH = db->GetPicHeight(strip) / 11;
  if (glyphH <= 0) return;
  std::vector<int32_t> glyphs;
  for (char c : std::to_string(number)) glyphs.push_back(c - '0');
  glyphs.push_back(kSeparator);
  for (char c : std::to_string(count)) glyphs.push_back(c - '0');
  // Keeps the separator in place: 7 starts at x and 12 at x - glyphW, and both put it at x +
  // glyphW. A number of three digits would push it one glyph to the right.
  int32_t at = number >= 10 ? x - glyphW : x;
  for (int32_t glyph : glyphs) {
    if (glyph == kSeparator)
      media::TextWriter.TextOutSmall(at, y, 0, kSeparatorColour, 0, 0, 0, "/", nullptr, 0);
    else
      db->DrawClipped(strip, at, y, TRect{0, glyph * glyphH, glyphW, (glyph + 1) * glyphH}, 1, 0);
    at += glyphW;
  }
}

// ---- the list

TDupOrderList::TDupOrderList(widgets::TQo_GrBasic* parent) : TQo_SelectText(parent) {
  Name = "TDupOrderList";
  SetBounds(29, 81, kWidth, kRowPitch * kRows);
  SetRowHeight(kRowPitch);
  HoverHighlight = 0;
}

// AY is a screen position, so the top of the list is taken off first. The row has to lie below the
// number of entries and below kRows, since no more rows than that are drawn.
void TDupOrderList::MouseDown(uint8_t, int32_t, int32_t AY) {
  const int32_t row = (AY - GetScreenPos().Y) / kRowPitch;
  if (row >= 0 && row < std::min(Count(), kRows) && OnRowPressed) OnRowPressed(row);
}

void TDupOrderList::MouseMove(uint8_t, int32_t, int32_t AY) {
  HoverFlag = 1;
  PointerY = AY;
}

// RequestField names a scene from the rows being removed, so it is reset with them.
void TDupOrderList::Clear() {
  TQo_SelectText::Clear();
  for (auto* list : {&Titles, &Creators, &LevelTexts, &Scenes, &Messages, &MemberTexts}) list->clear();
  RequestField = 0;
}

// A scene outside the dungeon register adds nothing to any list. The item text is only blanks
// because DrawPage3 draws the row from the side lists; these are filled together, so one index
// fits them all.
void TDupOrderList::AddDungeon(uint16_t scene, const std::string& creator, uint8_t memberCount,
                               const std::string& message) {
  if (!IsDungeonScene(scene)) return;
  const TDupSceneValues values = Values(scene);
  AddLine("  ", "", "0");
  Creators.push_back(creator);
  Messages.push_back(message);
  Scenes.push_back(std::to_string(scene));
  LevelTexts.push_back(std::to_string(values.LevelLimit));
  Titles.push_back(values.Title);
  MemberTexts.push_back(std::to_string(memberCount) + "/" + std::to_string(values.MemberLimit));
}

int32_t TDupOrderList::RowOfScene(uint16_t scene) const {
  for (size_t i = 0; i < Scenes.size(); ++i)
    if (DupMisFormNumberOf(Scenes[i]) == scene) return static_cast<int32_t>(i);
  return -1;
}

uint16_t TDupOrderList::SceneOfRow(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= Scenes.size()) return 0;
  return static_cast<uint16_t>(DupMisFormNumberOf(Scenes[static_cast<size_t>(row)]));
}

void TDupOrderList::DrawHint() {
  if (!HoverFlag) return;
  const TPoint at = GetScreenPos();
  const int32_t row = (PointerY - at.Y) / kRowPitch;
  // The division rounds towards zero, so a pointer just above the list would still give row 0;
  // comparing it with the top rules that out.
  if (PointerY < at.Y || row >= std::min(Count(), kRows)) return;
  const std::string& creator = Creators[static_cast<size_t>(row)];
  const std::string line = creator.empty() ? base::Big5Text("創造者已離開") : base::Big5Text("創造者:") + creator;
  int32_t x = at.X + kWidth;
  // Where the box would run past the right edge of the screen, it goes to the left side of the
  // list.
  if (x + kHintWidth > base::Service<seams::MainForm>().ScreenWidth()) x = at.X - kHintWidth;
  const int32_t y = at.Y - 3 + kRowPitch * row, h = 1 * 20 + 20;
  const media::TDrawTarget target = base::Service<seams::MainForm>().MainSurface();
  // The maximum keeps the value from going below 0: a level of 30 would give -20, and after the
  // cast and the shift its low byte 236 would make the box almost solid.
  const uint32_t alpha =
      static_cast<uint32_t>(std::max(0, base::Service<seams::MainForm>().TranslucencyLevel() - kHintLighter));
  if (target.Pixels)
    media::FillRectAlpha16(target.Width, target.Height, target.Pixels, target.Pitch, x + 3, y + 3, kHintWidth - 6,
                           h - 6, alpha << 24 | kHintRgb, false);
  DupMisFormText(x + 10, y + 10, line, 176);
}

// ---- the window

TDupMisForm::TDupMisForm() {
  Name = "TDupMisForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_StageDup_3", .W = kWidth, .H = kHeight});
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 207, 457, 67, 25);
  CloseButton->SetHint("[ESC]");
  OkButton = widgets::PictureButton(this, "btn_ok_s", 126, 457, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 373, 23, 21, 17);
  for (auto* b : {CloseButton, OkButton, CloseSmallButton}) b->OnClick = [this] { Hide(); };
  MissionTab = widgets::PictureButton(this, "Btn_Mission_Tab", 141, 13, 86, 31);
  DuplicateTab = widgets::PictureButton(this, "Btn_Duplicate_Tab", 206, 13, 86, 31);
  DuplicateTab->HeldDown = 1;  // stays pressed whatever is clicked
  DuplicateTab->ButtonState = 2;
  InformationTab = widgets::PictureButton(this, "Btn_Infomation_Tab", 141, 13, 86, 31);
  InformationTab->Visible = 0;
  MissionTab->OnClick = [this] { ReturnToStage(*this, false); };
  InformationTab->OnClick = [this] { ReturnToStage(*this, true); };
  const char* pageNames[] = {nullptr, "btn_DupInfo", "btn_DupMember", "btn_ChoseDup"};
  for (int32_t tag = 1; tag <= 3; ++tag) {
    auto* b = widgets::PictureButton(this, pageNames[tag], 21 + 66 * (tag - 1), 51, 66, 22);
    b->Tag = tag;
    b->OnClickTag = [this](int32_t page) { SetPage(page); };
    PageButtons[static_cast<size_t>(tag)] = b;
  }
  CreateButton = widgets::PictureButton(this, "Btn_CreateDup", 219, 51, 66, 22);
  CreateButton->OnClick = [this] {
    Hide();
    OpenCreationWindow();
  };
  OrderList = new TDupOrderList(this);
  OrderList->OnRowPressed = [this](int32_t row) { RequestDetails(row); };
  // The tag is the row, so a join button and a press on the row itself end in the same request.
  for (int32_t k = 0; k < TDupOrderList::kRows; ++k) {
    auto* b = widgets::PictureButton(OrderList, "Btn_Join", 275, 37 + 70 * k, 67, 25);
    b->Tag = k;
    b->Visible = 0;
    b->OnClickTag = [this](int32_t row) { RequestDetails(row); };
    JoinButtons[static_cast<size_t>(k)] = b;
  }
  ListLeft = widgets::PictureButton(this, "Btn_ArrowL_1", 156, 420, 17, 27);
  ListRight = widgets::PictureButton(this, "Btn_ArrowR_1", 229, 420, 17, 27);
  ListLeft->OnClick = [this] { ListBack(); };
  ListRight->OnClick = [this] { ListForward(); };
  MemberLeft = widgets::PictureButton(this, "Btn_ArrowL_1", 150, 422, 17, 27);
  MemberRight = widgets::PictureButton(this, "Btn_ArrowR_1", 223, 422, 17, 27);
  MemberLeft->OnClick = [this] { MemberBack(); };
  MemberRight->OnClick = [this] { MemberForward(); };
  // Member rows count from 1 to 5 and lie 65 apart, so entry 0 of the panel, button and figure
  // arrays is not filled. The id of row j is at j - 1 in MemberIds.
  for (int32_t j = 1; j <= 5; ++j) {
    auto* panel = new widgets::TQo_panel(this);
    panel->SetPicture("", 290, 40 + 65 * j, 30, 30, 0, 0, 0, 0, 0);
    panel->Visible = 0;
    ElementPanels[static_cast<size_t>(j)] = panel;
    auto* kick = widgets::PictureButton(this, "Btn_AssignLeave_1", 310, 66 + 65 * j, 56, 25);
    kick->Tag = j;
    kick->Visible = 0;
    kick->OnClickTag = [this](int32_t member) { KickClick(member); };
    KickButtons[static_cast<size_t>(j)] = kick;
  }
  for (size_t j = 1; j < MemberFigures.size(); ++j) MemberFigures[j] = std::make_unique<actors::THuman>(-2);
  EnterButton = widgets::PictureButton(this, "Btn_EnterDup", 148, 425, 88, 25);
  LeaveButton = widgets::PictureButton(this, "Btn_LeaveDup", 290, 420, 88, 25);
  EnterButton->OnClick = [this] { EnterClick(); };
  LeaveButton->OnClick = [this] { LeaveClick(); };
  LastMinuteTick = platform::GetClock().TickCount();
  // SetPage touches the lists, panels and buttons made above, so it can run only after them. Page
  // 3 sends no request, unlike page 2.
  SetPage(3);
  g_dupMisForm = this;
}

TDupMisForm::~TDupMisForm() {
  if (g_dupMisForm == this) g_dupMisForm = nullptr;
}

// RequestPending is set by ResetState, so the first showing after a reset sends request 1. It is
// cleared before the send, and later showings do not repeat it.
void TDupMisForm::Show() {
  if (const TPF_StageForm* stage = StageMissionWindow()) {
    X = stage->X;
    Y = stage->Y;
  }
  widgets::TQo_FixedForm::Show();
  if (RequestPending) {
    RequestPending = 0;
    Send(1);
  }
}

// Paint calls this again through ArrangePageButtons, so repeating it must do no harm: request 10
// goes out when page 2 is entered and not while it stays open.
void TDupMisForm::SetPage(int32_t page) {
  if (page < 1 || page > 3) return;
  const bool was2 = Page == 2;
  Page = page;
  const bool list = page == 3, members = page == 2, info = page == 1;
  OrderList->Visible = list;
  ListLeft->Visible = ListRight->Visible = list;
  MemberLeft->Visible = MemberRight->Visible = members;
  // The panels and kick buttons are only switched off here; DrawPage2 switches on those of the
  // rows it can draw.
  if (!members) {
    for (int32_t j = 1; j <= 5; ++j) {
      ElementPanels[static_cast<size_t>(j)]->Visible = 0;
      KickButtons[static_cast<size_t>(j)]->Visible = 0;
    }
  }
  LeaveButton->Visible = info;
  // Entering makes sense only for a running dungeon and a player outside the dungeon scenes. As
  // this runs with each Paint, the button follows both conditions without a call from the receive
  // handlers.
  EnterButton->Visible = info && DupMisFormDupState() == 2 && !InDungeonScene();
  // Held down, not toggled: the click's own toggle would undo the mark.
  for (int32_t tag = 1; tag <= 3; ++tag) PageButtons[static_cast<size_t>(tag)]->HeldDown = tag == page ? 1 : 0;
  if (members && !was2) Send(10);
}

// Without a dungeon the first two pages have nothing to show, so their buttons go and page 3 is
// forced. A player whose dungeon ends while the member page is open thus lands on the list.
void TDupMisForm::ArrangePageButtons() {
  if (DupMisFormDupState() != 0) {
    for (int32_t tag = 1; tag <= 3; ++tag) {
      widgets::TQo_FixedButton& b = *PageButtons[static_cast<size_t>(tag)];
      b.Visible = 1;
      b.X = 21 + b.W * (tag - 1);
    }
    CreateButton->X = 219;
    SetPage(Page);
  } else {
    PageButtons[1]->Visible = PageButtons[2]->Visible = 0;
    PageButtons[3]->Visible = 1;
    PageButtons[3]->X = 21;
    CreateButton->X = 87;
    SetPage(3);
  }
}

// The buttons are arranged before the base class paints, so a change of state shows at once. The
// page's own picture then goes over the form; its name ends in the page number, Form_StageDup_2
// for the members.
void TDupMisForm::Paint() {
  ArrangePageButtons();
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const std::string page = "Form_StageDup_" + std::to_string(Page);
  DrawPicture(page.c_str(), at.X, at.Y);
}

void TDupMisForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  if (!Visible) return;
  const TPoint at = GetScreenPos();
  DrawPicture("Icon_StartDupNum", at.X + 288, at.Y + 52);
  DupMisFormText(at.X + 365, at.Y + 52, std::to_string(StartDupCount));
  if (Page == 1) DrawPage1(at.X, at.Y);
  if (Page == 2) DrawPage2(at.X, at.Y);
  if (Page == 3) DrawPage3(at.X, at.Y);
}

// MinutesLeft has two meanings. Normally it is the time left to play; once RevResult has set
// ClearPrefix, it is the time until the dungeon is cleared, and the text says so.
std::string TDupMisForm::TimeText() const {
  if (Record.ClearPrefix.empty()) return FormatDupTime(Record.MinutesLeft);
  return Record.ClearPrefix + FormatDupTime(Record.MinutesLeft) + base::Big5Text("清除");
}

void TDupMisForm::DrawPage1(int32_t X, int32_t Y) {
  DupMisFormText(X + 114, Y + 85, Record.DupTitle);
  DupMisFormText(X + 114, Y + 102, Record.TimeLimitText);
  DupMisFormText(X + 314, Y + 75, std::to_string(Record.MemberCount) + "/" + Record.MemberLimitText);
  DupMisFormText(X + 114, Y + 121, DupMisFormDupState() == 2 ? TimeText() : base::Big5Text("尚未開始"));
  DupMisFormText(X + 329, Y + 119, Record.LevelText);
  const std::vector<TConditionIcon> lines = IconLines();
  // With neither conditions nor a boss the area gives the reason: not started in state 1, not
  // entered otherwise.
  if (lines.empty())
    DupMisFormText(X + 46, Y + 159,
                   DupMisFormDupState() == 1 ? base::Big5Text("尚未開始") : base::Big5Text("尚未進入副本"));
  for (const TConditionIcon& line : lines) {
    const int32_t x = X + 46 + line.DX, y = Y + 159 + line.DY;
    DrawPicture(line.Icon, x, y);
    if (line.Passed) DrawPicture("Icon_Pass_1", x, y);
    DupMisFormText(x + 52, y + 2, line.Text);
  }
  DupMisFormText(X + 44, Y + 318, Record.DupDescription);
}

void TDupMisForm::DrawPage2(int32_t X, int32_t Y) {
  DupMisFormText(X + 33, Y + 79, Record.DupTitle);
  DupMisFormText(X + 323, Y + 78, std::to_string(Record.MemberCount) + "/" + Record.MemberLimitText);
  DrawPageIndicator(X + 179, Y + 430, MemberPage, MemberPageCount);
  // Everything is switched off first and comes back row by row, so a row that has lost its member
  // leaves no button behind. RowDrawn also tells WhisperRowAt which rows can be clicked.
  for (int32_t j = 1; j <= 5; ++j) {
    ElementPanels[static_cast<size_t>(j)]->Visible = 0;
    KickButtons[static_cast<size_t>(j)]->Visible = 0;
    RowDrawn[static_cast<size_t>(j)] = 0;
  }
  for (int32_t j = 1; j <= 5 && static_cast<size_t>(j) <= MemberIds.size(); ++j) {
    const uint32_t id = DupMisFormNumberOf(MemberIds[static_cast<size_t>(j - 1)]);
    std::unique_ptr<actors::THuman>& figure = MemberFigures[static_cast<size_t>(j)];
    // Another member in the row starts from a plain figure, so nothing of the
    // last one's look stays.
    if (figure->Id != 0 && figure->Id != static_cast<int32_t>(id)) figure = std::make_unique<actors::THuman>(-2);
    if (!DressMemberFigure(id, *figure)) continue;
    RowDrawn[static_cast<size_t>(j)] = 1;
    DrawMemberRow(j, X + 31, Y + 75 + 65 * j, *figure);
  }
}

// False means there is no look to draw yet. DrawPage2 then leaves the row empty and asks again at
// its next call, so a member appears once the cache knows them.
bool TDupMisForm::DressMemberFigure(uint32_t id, actors::THuman& figure) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return false;
  if (id == player::LocalPlayerId()) {
    figure.Assign(*me);
    figure.Level = me->Level;
    figure.Attr24 = me->Attr24;
    figure.Attr67 = me->Attr67;
    figure.Attr69 = me->Attr69;
    figure.ProfileText = me->ProfileText;
    return true;
  }
  actors::TWHumManage* cache = actors::WHumManage();
  if (!cache || cache->FindSlot(static_cast<int32_t>(id)) == 0) return false;
  // The cache keeps no rank of other players: theirs shows no merit icon.
  cache->CopyLook(static_cast<int32_t>(id), figure, *me);
  return true;
}

void TDupMisForm::DrawMemberRow(int32_t j, int32_t x, int32_t y, actors::THuman& figure) {
  // The element is attribute 24; the element icons go from 0 to 4.
  widgets::TQo_panel& panel = *ElementPanels[static_cast<size_t>(j)];
  // Values above 4 have no icon. The picture is set at each draw because another member may have
  // moved into the row.
  const std::string element = figure.Attr24 <= 4 ? "Icon_Element_" + std::to_string(figure.Attr24) + "_1" : "";
  panel.SetPicture(element, panel.X, panel.Y, panel.W, panel.H, 0, 0, 0, 0, 0);
  panel.Visible = 1;
  figure.ScreenX = x + 28;
  figure.ScreenY = y - 13;
  actors::DrawHumanFigure(figure, 0, false);
  seams::Hud& hud = base::Service<seams::Hud>();
  hud.DrawLevel(figure.Level, x + 180, y - 37);
  DupMisFormText(x + 67, y - 38, figure.Name);
  hud.DrawMeritIcon(figure.Attr67, x + 155, y - 39, figure.Attr69);
  DrawPicture("Icon_Nick", x + 65, y - 18);
  DupMisFormText(x + 110, y - 16, figure.ProfileText);
  if (MayKick(j)) KickButtons[static_cast<size_t>(j)]->Visible = 1;
}

void TDupMisForm::DrawPage3(int32_t X, int32_t Y) {
  DrawPageIndicator(X + 185, Y + 430, ListPage, ListPageCount);
  const TPoint list = OrderList->GetScreenPos();
  for (int32_t r = 0; r < TDupOrderList::kRows; ++r) {
    const bool drawn = r < OrderList->Count();
    // Follows the number of entries at each draw, so a page with fewer dungeons leaves no join
    // button on an empty row.
    JoinButtons[static_cast<size_t>(r)]->Visible = drawn;
    if (!drawn) continue;
    const size_t i = static_cast<size_t>(r);
    const int32_t x = list.X + 5, y = list.Y + 2 + TDupOrderList::kRowPitch * r;
    DupMisFormText(x, y, OrderList->Titles[i]);
    DupMisFormText(x + 150, y, base::Big5Text("等級限制:"));
    DupMisFormText(x + 231, y, OrderList->LevelTexts[i]);
    DupMisFormText(x, y + 18, base::Big5Text("目前人數: ") + OrderList->MemberTexts[i]);
    DupMisFormText(x + 150, y + 18, base::Big5Text("組織限制: 無"));
    DupMisFormText(x, y + 36, OrderList->Messages[i]);
  }
}

void TDupMisForm::DblClick() {
  widgets::TQo_FixedForm::DblClick();
  if (Handler && Handler->Device) WhisperRowAt(Handler->Device->MouseX, Handler->Device->MouseY);
}

// Takes a screen position and accepts only the strip of the figures, x 33 to 92 in the window. Row
// 1 covers y 142 to 201 and row 2 starts at 207, so a click in the gap between them hits no row.
void TDupMisForm::WhisperRowAt(int32_t x, int32_t y) {
  if (Page != 2) return;
  const TPoint at = GetScreenPos();
  x -= at.X, y -= at.Y;
  if (x < 33 || x > 92) return;
  for (int32_t j = 1; j <= 5 && static_cast<size_t>(j) <= MemberIds.size(); ++j) {
    if (y < 77 + 65 * j || y > 136 + 65 * j) continue;
    const uint32_t id = DupMisFormNumberOf(MemberIds[static_cast<size_t>(j - 1)]);
    const int kind = gamedb::StaffKindOf(static_cast<int32_t>(id));
    // The player's own row, a row that was not drawn and the staff kinds 105 to 107 are no whisper
    // targets. The search can end here because the rows do not overlap.
    if (id == player::LocalPlayerId() || !RowDrawn[static_cast<size_t>(j)] || (kind >= 105 && kind <= 107)) return;
    chat::SetWhisperTarget(id);
    return;
  }
}

// Moves the player on to the creation window when there is nothing to join. Both numbers must be
// 0: an empty page with a count above 0 leaves this window open.
void TDupMisForm::CheckEmptyList() {
  if (!Visible || StartDupCount != 0 || OrderList->Count() != 0) return;
  Hide();
  OpenCreationWindow();
}

void TDupMisForm::OpenCreationWindow() {
  if (TCreateDupMisForm* create = CreateDupMisForm()) {
    create->SetPos(X, Y);
    create->Show();
  }
}

// Page is assigned directly, which sends nothing; the next Paint brings the buttons in line.
// DupState belongs to the seam and is not touched here.
void TDupMisForm::ResetState() {
  Record = TRecord{};
  LastMinuteTick = platform::GetClock().TickCount();
  RequestPending = 1;
  ListPage = ListPageCount = 0;
  Page = 3;
  StartDupCount = 0;
  OrderList->Clear();
  MemberPage = MemberPageCount = 0;
  KickTarget = 0;
}

void TDupMisForm::MinuteTick() {
  const uint32_t now = platform::GetClock().TickCount();
  // The unsigned difference stays right when the tick count wraps around: from 4294967290 to 10 it
  // is 16.
  if (now - LastMinuteTick <= kMinuteMs) return;
  // The mark moves on in every state, so minutes that pass before a dungeon starts are not taken
  // off later. One call removes at most one minute, however long the gap was.
  LastMinuteTick = now;
  if (DupMisFormDupState() == 2 && Record.MinutesLeft >= 1) --Record.MinutesLeft;
}

// Gives one line for each condition in use, then one for the boss; a condition with npc 0 is
// unused. The overlay leaves out conditions already met, and iconMode leaves out the verb because
// the icon stands for it.
std::vector<std::string> TDupMisForm::ConditionLines(bool overlay, bool iconMode) {
  std::vector<std::string> lines;
  const gamedb::TGameTables* tables = Owner() ? Owner()->Tables() : nullptr;
  const auto npcName = [tables](uint16_t npc) { return tables ? tables->Npc.NameOf(npc) : std::string(); };
  for (int32_t i = 1; i <= kConditions; ++i) {
    TDupCondition& c = Record.Conditions[static_cast<size_t>(i)];
    if (c.NpcId == 0) continue;
    if (overlay && c.Done >= c.Required) continue;
    // Writes the capped number back into Record, so 7 of 5 becomes 5 for later readers as well.
    if (c.Done > c.Required) c.Done = c.Required;
    if (c.Required > 1)
      lines.push_back(npcName(c.NpcId) + " " + std::to_string(c.Done) + "/" + std::to_string(c.Required));
    else
      lines.push_back(iconMode ? npcName(c.NpcId) : base::Big5Text("擊敗") + npcName(c.NpcId));
  }
  if (Record.BossNpc != 0) {
    // In the overlay a beaten boss turns into the line for a finished task, while a met condition
    // simply disappears.
    if (overlay && Record.BossBeaten)
      lines.push_back(base::Big5Text("任務已完成"));
    else
      lines.push_back(iconMode ? npcName(Record.BossNpc) : base::Big5Text("擊敗") + npcName(Record.BossNpc));
  }
  return lines;
}

std::vector<TDupMisForm::TConditionIcon> TDupMisForm::IconLines() {
  const std::vector<std::string> texts = ConditionLines(false, true);
  std::vector<TConditionIcon> lines;
  for (int32_t i = 1; i <= kConditions; ++i) {
    const TDupCondition& c = Record.Conditions[static_cast<size_t>(i)];
    if (c.NpcId == 0) continue;
    lines.push_back({.Icon = c.Required > 1 ? "Icon_DupKillNum" : "Icon_Beat", .Passed = c.Done >= c.Required});
  }
  const size_t conditions = lines.size();
  if (Record.BossNpc != 0) lines.push_back({.Icon = "Icon_Beat", .Passed = Record.BossBeaten != 0});
  for (size_t i = 0; i < lines.size(); ++i) {
    // Texts and icons are paired by position. That works because both loops skip npc 0 and put the
    // boss last, and because the overlay is off in the call above; with it on, met conditions
    // would be missing and the index would run past the end of texts.
    lines[i].Text = texts[i];
    // A column holds five lines. A boss that follows exactly four conditions does not take the
    // fifth place but starts the second column. Otherwise index 6, for example, gets column 1 and
    // row 1, which is an offset of 142 and 23.
    const bool bossToSecondColumn = i == conditions && i == 4;
    const size_t column = i < 5 && !bossToSecondColumn ? 0 : 1;
    const size_t row = bossToSecondColumn ? 0 : i < 5 ? i : i - 5;
    lines[i].DX = 142 * static_cast<int32_t>(column);
    lines[i].DY = 23 * static_cast<int32_t>(row);
  }
  return lines;
}

void TDupMisForm::DrawTimeLeft(int32_t X, int32_t Y, bool inFight) {
  if (DupMisFormDupState() != 2 || !InDungeonScene()) return;
  // Outside a fight the time has a fixed place at 335, 10 and the list begins at Y. In a fight
  // both follow the given position, so the list moves down by 15 to make room for the time.
  const int32_t labelX = inFight ? X : 335, labelY = inFight ? Y : 10;
  DupMisFormText(labelX, labelY, base::Big5Text("剩餘時間:"), kPageWrap, 2);
  DupMisFormText(labelX + 72, labelY, TimeText(), kPageWrap, 2);
  const int32_t top = inFight ? Y + 15 : Y;
  std::vector<std::string> lines = ConditionLines(true, false);
  // The overlay lists what is left to do, so no lines means that nothing is open, and the finished
  // text takes their place.
  if (lines.empty()) lines.push_back(base::Big5Text("任務已完成"));
  media::TextWriter.TextOut(X, top, 2, kWhite, 0, kPageWrap, 15, base::Big5Text("勝利條件:"), nullptr, 0, 0);
  for (size_t i = 0; i < lines.size(); ++i)
    media::TextWriter.TextOut(X, top + 15 * static_cast<int32_t>(i + 1), 2, kWhite, 0, kPageWrap, 15, lines[i], nullptr,
                              0, 0);
}

// ---- buttons

void TDupMisForm::ListBack() {
  if (ListPage < 2) return;
  // The request carries ListPage, so the number has to change before the send. RevListPage later
  // overwrites it with the page the server answers with.
  --ListPage;
  Send(2);
}
void TDupMisForm::ListForward() {
  // While both numbers are still 0, before the first answer, neither arrow sends anything.
  if (ListPageCount < ListPage + 1) return;
  ++ListPage;
  Send(2);
}
void TDupMisForm::MemberBack() {
  if (MemberPage < 2) return;
  --MemberPage;
  Send(11);
}
void TDupMisForm::MemberForward() {
  if (MemberPageCount < MemberPage + 1) return;
  ++MemberPage;
  Send(11);
}

void TDupMisForm::RequestDetails(int32_t row) {
  if (row < 0 || row >= OrderList->Count()) return;
  // Request 4 takes its scene from RequestField, so this comes before the send.
  OrderList->RequestField = OrderList->SceneOfRow(row);
  Send(4);
}

void TDupMisForm::EnterClick() {
  widgets::TalkBoxes().AskModal(
      base::Big5Text("是否確定要進入目前副本場景?"),
      [] {
        // Scene and tables are read when the player confirms and not when the question opens, so
        // the checks hold for the moment of sending.
        const uint16_t scene = player::LocalPlayerScene();
        const gamedb::TGameTables* tables = Owner() ? Owner()->Tables() : nullptr;
        // The shared check shows its own refusal.
        if (tables && gamedb::TeleportBlocked(tables->SceneData)) return;
        const bool barred =
            scene == kNoTeleportScene || (tables && (tables->SceneData.FlagsOf(scene) & gamedb::kSceneNoTeleport) != 0);
        if (barred) {
          Notice(base::Big5Text("此處無法傳送"), 1500);
          return;
        }
        Send(9);
      },
      [] {});
}

void TDupMisForm::LeaveClick() {
  widgets::TalkBoxes().AskModal(
      base::Big5Text("是否確定要離開目前的副本?"),
      [] {
        // Tested after the answer, because a fight may have begun while the question was open.
        if (player::LocalPlayerFightState() != 0) {
          Notice(base::Big5Text("戰鬥中無法使用"), 1500);
          return;
        }
        Send(6);
      },
      [] {});
}

// Only the creator may send members away, only while the dungeon has not started (state 1), and
// never themselves. The row counts from 1, MemberIds from 0.
bool TDupMisForm::MayKick(int32_t member) {
  if (member < 1 || static_cast<size_t>(member) > MemberIds.size() || DupMisFormDupState() != 1) return false;
  const uint32_t id = DupMisFormNumberOf(MemberIds[static_cast<size_t>(member - 1)]);
  return player::LocalPlayerId() == Record.CreatorId && id != Record.CreatorId;
}

void TDupMisForm::KickClick(int32_t member) {
  if (!MayKick(member)) return;
  // The id is stored before the question opens, so the request still names the same member if a
  // new page replaces MemberIds in the meantime.
  KickTarget = DupMisFormNumberOf(MemberIds[static_cast<size_t>(member - 1)]);
  // The box reads markup in its text, so the player's name is escaped first. A name that is not
  // cached leaves its place empty.
  const std::string name = widgets::EscapeMarkup(actors::CachedName(KickTarget).value_or(""));
  widgets::TalkBoxes().AskTimed(
      base::Big5Text("你確定要請") + name + base::Big5Text("離開這個副本嗎?"), 5000, 0, [] { Send(13); }, [] {}, [] {});
}

// ---- receive handlers

void TDupMisForm::RevListPage(const net::BodyReader& body) {
  const net::DungeonListPage page = net::DungeonListPage::Decode(body);
  ListPageCount = page.PageCount;
  ListPage = page.Page;
  OrderList->Clear();
  for (const net::DungeonRow& row : page.Entries)
    OrderList->AddDungeon(row.Scene, row.Creator, row.MemberCount, row.Message);
  // The rows that did arrive stay in the list, but the fault comes before CheckEmptyList, so a
  // cut-off message cannot switch to the creation window.
  if (page.Truncated) throw RangeFault("85/1 holds fewer entries than its count");
  CheckEmptyList();
}

void TDupMisForm::RevResult(const net::BodyReader& body) {
  const uint8_t code = body.U8(2);
  const bool inDungeon = InDungeonScene();
  // From here on MinutesLeft counts down to the clearing, and the prefix switches TimeText to that
  // wording. Codes 4, 5 and 7 set this wherever the player stands, while their notices appear only
  // inside a dungeon scene, since page 1 shows the time outside it too.
  const auto clearing = [&](int32_t minutes) {
    Record.MinutesLeft = minutes;
    Record.ClearPrefix = base::Big5Text("還有");
  };
  const auto twoLines = [&](const char* first, const char* second, bool notice) {
    if (!inDungeon) return;
    if (notice) Notice(base::Big5Text(first) + "\r" + base::Big5Text(second), 5000);
    SystemLine(base::Big5Text(first));
    SystemLine(base::Big5Text(second));
  };
  switch (code) {
    case 0:
      Notice(base::Big5Text("創造副本成功"), 1500);
      Send(1);
      if (!Visible) Show();
      break;
    case 1:
      Notice(base::Big5Text("該副本數量已達上限"), 1500);
      break;
    case 2:
      Notice(base::Big5Text("等級不足"), 1500);
      break;
    case 3:
      Notice(base::Big5Text("今日已解過此副本"), 1500);
      break;
    case 4:
      twoLines("此副本已完成請趕快領取獎勵喔", "系統將在10分鐘後清除副本", true);
      clearing(10);
      break;
    case 5:
      twoLines("系統將在5分鐘後清除副本", "請還在副本的玩家儘快離開喔", true);
      clearing(5);
      break;
    case 6:
      Notice(base::Big5Text("此副本已進行清除，無法傳送"), 1500);
      break;
    case 7:
      if (inDungeon) {
        Notice(base::Big5Text("此副本已超過完成時限"), 5000);
        SystemLine(base::Big5Text("此副本已超過完成時限"));
      }
      clearing(10);
      break;
    case 8:
    case 9:
      SystemLine(base::Big5Text(code == 8 ? "該場景系統無法傳送至副本" : "玩家忙碌中無法傳送至副本"));
      SystemLine(base::Big5Text("請由副本介面進入副本"));
      if (Visible) {
        // Page 1 holds the enter button that the line above sends the player to.
        SetPage(1);
        Show();
      }
      break;
    case 10:
      Notice(base::Big5Text("系統清除副本場景"), 3000);
      SystemLine(base::Big5Text("系統清除副本場景"));
      break;
    case 11:
      Notice(base::Big5Text("此副本暫不開放"), 3000);
      break;
    case 255:
      Notice(base::Big5Text("創造副本失敗"), 1500);
      break;
    default:
      break;
  }
}

// Scene, member count and creator come from the message, limits and texts from the game tables.
// Assigning Page directly sends nothing; the next Paint adjusts the buttons.
void TDupMisForm::SetDungeonInfo(uint16_t scene, uint8_t memberCount, uint32_t creatorId) {
  Page = 1;
  Record.DupScene = scene;
  Record.MemberCount = memberCount;
  Record.CreatorId = creatorId;
  const TDupSceneValues values = Values(scene);
  Record.LevelText = LimitText(values.LevelLimit);
  Record.TimeLimitText = values.TimeLimit == 0 ? base::Big5Text("無") : FormatDupTime(values.TimeLimit);
  Record.MemberLimitText = LimitText(values.MemberLimit);
  Record.DupTitle = values.Title;
  Record.DupDescription = values.Description;
}

void TDupMisForm::RevDungeonState(const net::BodyReader& body) {
  const net::DungeonState state = net::DungeonState::Decode(body);
  switch (state.Kind) {
    case 1:
      SetDupState(state.State);
      // The state is taken over for any scene, but the record is filled only for one in the
      // dungeon register.
      if (IsDungeonScene(state.Scene)) SetDungeonInfo(state.Scene, state.MemberCount, state.CreatorId);
      // State 1 is a dungeon that has not started, so progress and time left over from an earlier
      // one are wiped. With another state they are kept.
      if (state.State == 1) {
        Record.Conditions.fill({});
        Record.BossNpc = Record.BossBeaten = 0;
        Record.MinutesLeft = 0;
        Record.ClearPrefix.clear();
      }
      break;
    case 2:
      SetDupState(0);
      // A fresh record also sets DupScene to 0, so later join messages for the dungeon just left
      // no longer match in RevMemberJoined.
      Record = TRecord{};
      Notice(base::Big5Text("已離開目前的副本"), 1500);
      break;
    case 3: {
      SetDupState(2);
      // The scene comes from an earlier message of kind 1. If the tables have no values for it,
      // the time stays as it was.
      const TDupSceneValues values = Values(Record.DupScene);
      if (values.Found) Record.MinutesLeft = values.TimeLimit;
      SystemLine(base::Big5Text("副本開始囉"));
      break;
    }
    case 4:
      SetDupState(0);
      Record = TRecord{};
      Notice(base::Big5Text("創造者婉拒你加入此副本"), 5000);
      Notice(base::Big5Text("已離開目前的副本"), 5000);
      break;
    default:
      break;
  }
}

void TDupMisForm::RevMemberPage(const net::BodyReader& body) {
  const net::DungeonMemberPage page = net::DungeonMemberPage::Decode(body);
  MemberPageCount = page.PageCount;
  MemberPage = page.Page;
  Record.MemberCount = page.MemberCount;
  MemberIds.clear();
  // An id of 0 is left out, so the rows close up without gaps.
  for (uint32_t id : page.Ids)
    if (id != 0) MemberIds.push_back(std::to_string(id));
}

void TDupMisForm::UpdateRowMembers(uint16_t scene, uint8_t memberCount) {
  const int32_t row = OrderList->RowOfScene(scene);
  if (row < 0) return;
  OrderList->MemberTexts[static_cast<size_t>(row)] =
      std::to_string(memberCount) + "/" + std::to_string(Values(scene).MemberLimit);
}

void TDupMisForm::RevMemberJoined(const net::BodyReader& body) {
  const net::DungeonMemberJoined joined = net::DungeonMemberJoined::Decode(body);
  const std::string id = std::to_string(joined.PlayerId);
  // Scene 0 is ruled out because it would equal the scene of an empty record. The search for the
  // id keeps a repeated message from adding a second row.
  if (joined.PlayerId != 0 && joined.Scene != 0 && joined.Scene == Record.DupScene &&
      std::find(MemberIds.begin(), MemberIds.end(), id) == MemberIds.end()) {
    Record.MemberCount = joined.MemberCount;
    MemberPageCount = joined.PageCount;
    MemberIds.push_back(id);
  }
  // Called for any scene, not just the player's own dungeon: the detail window and the list each
  // look for the scene themselves.
  if (TDupDetailForm* detail = DupDetailForm()) detail->AddMember(joined.PlayerId, joined.MemberCount, joined.Scene);
  UpdateRowMembers(joined.Scene, joined.MemberCount);
}

void TDupMisForm::RevListAdd(const net::BodyReader& body) {
  const net::DungeonListAdd add = net::DungeonListAdd::Decode(body);
  ListPageCount = add.PageCount;
  // The new dungeon belongs on the last page, so it is added only if that page is open: with 3
  // pages and page 2 showing, only the page count changes.
  if (add.PageCount == ListPage && OrderList->RowOfScene(add.Row.Scene) < 0)
    OrderList->AddDungeon(add.Row.Scene, add.Row.Creator, add.Row.MemberCount, add.Row.Message);
}

void TDupMisForm::RevTimeLeft(const net::BodyReader& body) {
  const net::DungeonTime time = net::DungeonTime::Decode(body);
  // The message holds an unsigned number, and the cap at INT32_MAX keeps the cast from making it
  // negative.
  if (time.Kind == 1) Record.MinutesLeft = static_cast<int32_t>(std::min<uint32_t>(time.Minutes, INT32_MAX));
  if (time.Kind == 2) Notice(base::Big5Text("副本等待清除中"), 1300);
}

void TDupMisForm::Announce(uint16_t npcId, const std::string& names) {
  const gamedb::TGameTables* tables = Owner() ? Owner()->Tables() : nullptr;
  const std::string enemy = base::CutForDisplay(base::Big5Text("敵人") + (tables ? tables->Npc.NameOf(npcId) : ""), 14);
  SystemLine(names.empty() ? enemy + base::Big5Text("已經被擊敗")
                           : enemy + base::Big5Text("已被") + names + base::Big5Text("等人給擊敗!"));
}

void TDupMisForm::RevKillProgress(const net::BodyReader& body) {
  const net::DungeonKills kills = net::DungeonKills::Decode(body);
  switch (kills.Kind) {
    case 1: {
      TDupCondition& c = Record.Conditions[kills.Index];
      // Compares with the old Done, so it must run before the assignment below: going from 0 to 1
      // announces the enemy, and a second message with 1 does not. Conditions that need more than
      // one kill are not announced.
      if (InDungeonScene() && c.NpcId != 0 && c.Required == 1 && c.Done < c.Required && c.Required <= kills.Count)
        Announce(c.NpcId, kills.Names);
      c.Done = kills.Count;
      break;
    }
    case 2:
      // As with the conditions, the old value is tested before it is overwritten, so a boss is
      // announced once.
      if (InDungeonScene() && Record.BossBeaten == 0 && Record.BossNpc != 0 && kills.Count == 1)
        Announce(Record.BossNpc, kills.Names);
      Record.BossBeaten = kills.Count;
      break;
    // Kind 3 describes a condition and leaves Done alone; kind 1 brings the progress.
    case 3: {
      TDupCondition& c = Record.Conditions[kills.Index];
      c.Required = kills.Count;
      c.NpcId = kills.NpcId;
      break;
    }
    case 4:
      Record.BossNpc = kills.NpcId;
      break;
    default:
      break;
  }
}

void TDupMisForm::RevDungeonClosed(const net::BodyReader& body) {
  const net::DungeonClosed closed = net::DungeonClosed::Decode(body);
  TDupDetailForm* detail = DupDetailForm();
  if (detail && detail->Visible && detail->DetailScene == closed.Scene) {
    if (closed.Code == 1) Notice(base::Big5Text("該副本已開始"), 1500);
    if (closed.Code == 2) Notice(base::Big5Text("該副本已取消"), 1500);
    detail->Hide();
  }
  // The row is not taken out here. The page is requested again, and the answer rebuilds the whole
  // list.
  if (OrderList->RowOfScene(closed.Scene) >= 0) Send(2);
}

void TDupMisForm::RevMemberLeft(const net::BodyReader& body) {
  const net::DungeonMemberLeft left = net::DungeonMemberLeft::Decode(body);
  if (std::find(MemberIds.begin(), MemberIds.end(), std::to_string(left.PlayerId)) != MemberIds.end()) {
    Record.MemberCount = left.MemberCount;
    if (left.CreatorLeft == 1) Record.CreatorId = 0;
    // The id stays in MemberIds until the answer to this request replaces the page.
    Send(11);
  }
  if (TDupDetailForm* detail = DupDetailForm()) detail->RemoveMember(left.PlayerId, left.MemberCount, left.Scene);
  UpdateRowMembers(left.Scene, left.MemberCount);
  const int32_t row = OrderList->RowOfScene(left.Scene);
  // DrawHint reads an empty creator as one who has left.
  if (left.CreatorLeft == 1 && row >= 0) OrderList->Creators[static_cast<size_t>(row)].clear();
}

// The creation window draws this number too, and CheckEmptyList needs it at 0 before it changes
// windows.
void TDupMisForm::RevStartDupCount(const net::BodyReader& body) { StartDupCount = body.U16(2); }

}  // namespace missions
