/*
 * Runs the window in which the player picks a dungeon kind and opens a dungeon of it. The first
 * showing sorts the registered kinds by level limit into both lists; AllKinds stays hidden as the
 * full store, and paging refills the visible KindList from it. A choice goes through SelectKind
 * into SelectedKind, OpenMessage brings up the message window, and that window's OK calls
 * CreateDungeon, which repeats the checks and sends the request. The two windows reach each other
 * through file-level pointers that are null while a window does not exist, so the pointers are
 * tested before use.
 */
#include "missions/dup_create_form.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "missions/dungeons.h"
#include "missions/dup_mis_form.h"
#include "missions/stage_form.h"
#include "net/field_codec.h"
#include "net/messages/missions/dungeon_messages.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace missions {
namespace {

// Set at the end of the constructor and cleared by the destructor only if it still points to that
// object, so the end of an older window cannot unregister a newer one.
TCreateDupMisForm* g_dupCreateForm = nullptr;
TEnterDupMsgForm* g_message = nullptr;

// The list's highlight: red 0xA6, green 0xCA, blue 0xF0.
constexpr TColor kHighlight = 0xF0CAA6;
// Starting value of the search in FillKinds. The comparison there is <=, so a level limit of 9999
// can still be picked, while a higher one never is.
constexpr int32_t kNoKindLimit = 9999;

using widgets::Notice;
void Text(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 145, 18, text, nullptr, 0, 0);
}

// A decimal text, or nothing.
std::optional<uint32_t> NumberOf(const std::string& text) {
  // The whole text must be digits: "12a" stops before its end, an empty text and a value above 32
  // bits report an error, and all three return nothing.
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

uint8_t DupState() { return Dungeons() ? Dungeons()->DupState : 0; }

}  // namespace

TCreateDupMisForm* CreateDupMisForm() { return g_dupCreateForm; }
TEnterDupMsgForm* EnterDupMsgForm() { return g_message; }

// ---- the kind lists

TCreateDupSelectList::TCreateDupSelectList(widgets::TQo_GrBasic* parent) : TQo_SelectText(parent) {
  // Ten rows of 29 fill the height of 290, which matches kPerPage, so the three numbers have to
  // change together.
  SetBounds(35, 116, 159, 290);
  SetRowHeight(29);
  HighlightColour = kHighlight;
}

// Takes the same index out of the five side lists, because a row is read by one index in all of
// them. The bounds test keeps erase away from an index such as -1.
void TCreateDupSelectList::DeleteLine(int32_t Index) {
  TQo_SelectText::DeleteLine(Index);
  for (auto* list : {&LevelTexts, &MemberLimitTexts, &Descriptions, &TimeLimitTexts, &Scenes})
    if (Index >= 0 && static_cast<size_t>(Index) < list->size()) list->erase(list->begin() + Index);
}

void TCreateDupSelectList::Clear() {
  TQo_SelectText::Clear();
  for (auto* list : {&LevelTexts, &MemberLimitTexts, &Descriptions, &TimeLimitTexts, &Scenes}) list->clear();
}

void TCreateDupSelectList::DblClick() {
  TQo_SelectText::DblClick();
  if (OnDouble) OnDouble();
}

// The first argument is not used; the template scene alone decides what the row holds. All five
// lists grow with the item even when no seam is installed and the values are defaults, so the
// indices stay in step.
void TCreateDupSelectList::AddKind(uint32_t, uint16_t templateScene) {
  const TDupSceneValues values = Dungeons() ? Dungeons()->SceneValues(templateScene) : TDupSceneValues{};
  AddLine(values.Title, "", "0");
  LevelTexts.push_back(LimitText(values.LevelLimit));
  MemberLimitTexts.push_back(LimitText(values.MemberLimit));
  Descriptions.push_back(values.Description);
  TimeLimitTexts.push_back(values.TimeLimit == 0 ? base::Big5Text("無") : FormatDupTime(values.TimeLimit));
  Scenes.push_back(std::to_string(templateScene));
}

// ---- the message window

TEnterDupMsgForm::TEnterDupMsgForm() {
  Name = "TEnterDupMsgForm";
  SetPicture("Form_DupEnterMsg", 0, 0, 262, 224, 0, 0, 0, 0, 0);
  Visible = 0;
  Editor = new widgets::TQo_Memo(this);
  Editor->SetBounds(20, 54, 220, 54);
  Editor->MaxLength = kMaxMessage;
  OkButton = widgets::PictureButton(this, "Btn_OK_s", 54, 116, 67, 25);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 135, 116, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_s_1", 232, 7, 17, 17);
  // CreateDungeon reads the editor, so it runs before the window hides. If it refuses, the text
  // stays in the editor for the next opening; the close buttons below throw it away.
  OkButton->OnClick = [this] {
    if (TCreateDupMisForm* create = CreateDupMisForm()) create->CreateDungeon();
    Hide();
  };
  for (auto* b : {CloseButton, CloseSmallButton})
    b->OnClick = [this] {
      Hide();
      Editor->Clear(false);
    };
  g_message = this;
}

TEnterDupMsgForm::~TEnterDupMsgForm() {
  if (g_message == this) g_message = nullptr;
}

void TEnterDupMsgForm::Show() {
  widgets::TQo_FixedForm::Show();
  if (Handler && Handler->Device) Handler->Device->SetFocus(Editor);
}

// ---- the creation window

TCreateDupMisForm::TCreateDupMisForm() {
  Name = "TCreateDupMisForm";
  SetPicture("Form_CreateDupMis", 0, 0, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  auto* close = widgets::PictureButton(this, "Btn_Close_2", 207, 457, 67, 25);
  auto* closeSmall = widgets::PictureButton(this, "Btn_Close_s_1", 373, 23, 17, 17);
  for (auto* b : {close, closeSmall}) b->OnClick = [this] { CloseClick(); };
  OkButton = widgets::PictureButton(this, "Btn_ok_s", 126, 457, 67, 25);
  OkButton->OnClick = [this] { OpenMessage(); };
  KindList = new TCreateDupSelectList(this);
  KindList->OnSelect = [this](int32_t index) { SelectKind(index); };
  KindList->OnDouble = [this] { OpenMessage(); };
  AllKinds = new TCreateDupSelectList(this);
  AllKinds->Visible = 0;
  widgets::PictureButton(this, "Btn_ArrowL_1", 77, 413, 17, 27)->OnClick = [this] { PrevPage(); };
  widgets::PictureButton(this, "Btn_ArrowR_1", 140, 413, 17, 27)->OnClick = [this] { NextPage(); };
  // Entry 0 is a filler, so the tags 1 to 3 serve directly as the index here and in PageButtons.
  const char* pageNames[] = {nullptr, "Btn_DupInfo", "Btn_DupMember", "Btn_ChoseDup"};
  for (int32_t tag = 1; tag <= 3; ++tag) {
    auto* b = widgets::PictureButton(this, pageNames[tag], 21 + 66 * (tag - 1), 51, 66, 22);
    b->Tag = tag;
    b->OnClickTag = [this](int32_t page) { ShowDungeonPage(page); };
    PageButtons[static_cast<size_t>(tag)] = b;
  }
  CreateButton = widgets::PictureButton(this, "Btn_CreateDup", 219, 51, 66, 22);
  CreateButton->HeldDown = 1;  // stays pressed whatever is clicked
  CreateButton->ButtonState = 2;
  auto* missionTab = widgets::PictureButton(this, "Btn_Mission_Tab", 141, 13, 86, 31);
  missionTab->OnClick = [this] { ReturnToStage(*this, false); };
  auto* duplicateTab = widgets::PictureButton(this, "Btn_Duplicate_Tab", 206, 13, 86, 31);
  duplicateTab->HeldDown = 1;  // stays pressed whatever is clicked
  duplicateTab->ButtonState = 2;
  auto* informationTab = widgets::PictureButton(this, "Btn_Infomation_Tab", 141, 13, 86, 31);
  informationTab->Visible = 0;
  informationTab->OnClick = [this] { ReturnToStage(*this, true); };
  g_dupCreateForm = this;
}

TCreateDupMisForm::~TCreateDupMisForm() {
  if (g_dupCreateForm == this) g_dupCreateForm = nullptr;
}

// The register is read at the first showing only, so the kinds should be registered by then;
// KindsFilled stays set afterwards.
void TCreateDupMisForm::Show() {
  widgets::TQo_FixedForm::Show();
  if (!KindsFilled) FillKinds();
  if (TDupMisForm* window = DupMisForm()) SetPos(window->X, window->Y);
  if (TEnterDupMsgForm* message = EnterDupMsgForm()) message->Hide();
}

// Hands this window's position back to the dungeon window, so the two seem to be one window that
// changes its content. The message window belongs to this one and must not stay open without it.
void TCreateDupMisForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  if (TEnterDupMsgForm* message = EnterDupMsgForm()) message->Hide();
  if (TDupMisForm* window = DupMisForm()) window->SetPos(X, Y);
}

// KindCount passes, each taking the unlisted kind of the smallest level limit
// (the last registered among equals). A kind without a level limit is never
// offered, and it does not hold back the kinds after it.
void TCreateDupMisForm::FillKinds() {
  TDungeons* dungeons = Dungeons();
  if (dungeons) {
    TDupMisManage& kinds = dungeons->Kinds;
    // With limits 30, 0, 10 and 10 for kinds 1 to 4, the passes take kind 4, then 3, then 1, and
    // the last pass finds nothing, so kind 2 stays out. Listed is what makes a pass skip the kinds
    // taken earlier.
    for (uint16_t pass = 1; pass <= kinds.KindCount; ++pass) {
      int32_t best = kNoKindLimit;
      uint16_t found = 0;
      for (uint16_t n = 1; n <= kinds.KindCount; ++n) {
        const TDupKind& kind = kinds.Kinds[n];
        if (kind.Listed) continue;
        const int32_t level = dungeons->SceneValues(kind.TemplateScene).LevelLimit;
        if (level != 0 && level <= best) best = level, found = n;
      }
      if (found == 0) continue;
      TDupKind& kind = kinds.Kinds[found];
      KindList->AddKind(kind.SceneIndex, kind.TemplateScene);
      AllKinds->AddKind(kind.SceneIndex, kind.TemplateScene);
      kind.Listed = 1;
    }
  }
  KindPage = 1;
  // Rounds up: 21 kinds give (21 + 9) / 10 = 3 pages. Without any kind the division gives 0, and
  // the maximum keeps page 1 valid.
  KindPageCount = std::max(1, (AllKinds->Count() + kPerPage - 1) / kPerPage);
  KindsFilled = true;
}

void TCreateDupMisForm::CloseClick() {
  SelectedKind = -1;
  KindList->SelectIndex(-1);
  Hide();
}

// Called when the message window opens and again at its OK, because the dungeon state may change
// while the player types. It shows the reason itself, so the caller just returns.
bool TCreateDupMisForm::Refused() {
  if (SelectedKind < 0) {
    Notice("沒有選擇要創造的副本", 1500);
    return true;
  }
  if (DupState() != 0) {
    Notice("請先離開已加入的副本", 1500);
    return true;
  }
  return false;
}

void TCreateDupMisForm::OpenMessage() {
  if (Refused()) return;
  if (TEnterDupMsgForm* message = EnterDupMsgForm()) {
    message->SetPos(X + 60, Y + 285);
    message->Show();
  }
}

// The choice is frozen while the message window is open, so the message goes out with the kind it
// was written for. The paging methods refuse for the same reason, since a new page drops the
// selection.
void TCreateDupMisForm::SelectKind(int32_t index) {
  const TEnterDupMsgForm* message = EnterDupMsgForm();
  if (message && message->Visible) return;
  SelectedKind = index;
  KindList->SelectIndex(index);
}

void TCreateDupMisForm::NextPage() {
  const TEnterDupMsgForm* message = EnterDupMsgForm();
  if (message && message->Visible) return;
  if (KindPageCount >= KindPage + 1) ++KindPage;
  ShowKindPage(KindPage);
}

void TCreateDupMisForm::PrevPage() {
  const TEnterDupMsgForm* message = EnterDupMsgForm();
  if (message && message->Visible) return;
  if (KindPage - 1 >= 1) --KindPage;
  ShowKindPage(KindPage);
}

// SelectedKind is an index into the visible rows, so it is reset before they change. Page 2 starts
// at entry 10 of AllKinds; an entry without a scene record is skipped and takes none of the page's
// ten places.
void TCreateDupMisForm::ShowKindPage(int32_t page) {
  SelectedKind = -1;
  KindList->Clear();
  const int32_t first = page > 0 ? (page - 1) * kPerPage : 0;
  int32_t added = 0;
  for (int32_t i = first; i < AllKinds->Count() && added < kPerPage; ++i) {
    const std::optional<uint32_t> scene = NumberOf(AllKinds->Scenes[static_cast<size_t>(i)]);
    if (!scene || *scene > 0xFFFF || !Dungeons()) continue;
    const gamedb::TGameTables* tables = Dungeons()->Tables();
    const uint16_t index = tables ? tables->SceneData.IndexOf(static_cast<uint16_t>(*scene)) : 0;
    if (index == 0) continue;
    KindList->AddKind(index, static_cast<uint16_t>(*scene));
    ++added;
  }
}

// Each refusal returns before the editor is cleared and this window hidden, so the player can
// correct the text. The length is tested on the trimmed text and counts bytes, not characters.
void TCreateDupMisForm::CreateDungeon() {
  if (Refused()) return;
  TEnterDupMsgForm* window = EnterDupMsgForm();
  const std::string message = window ? Trimmed(window->Editor->Text) : std::string();
  if (message.size() > static_cast<size_t>(TEnterDupMsgForm::kMaxMessage)) {
    Notice("輸入的訊息過長", 1500);
    return;
  }
  if (!message.empty() && !base::Service<seams::MainForm>().PassesWordList(message)) {
    Notice("輸入的字元中含有不合法的字元", 1000);
    return;
  }
  // Refused has already turned away a negative SelectedKind, so the cast cannot wrap and only the
  // upper end needs a test.
  const std::optional<uint32_t> scene = static_cast<size_t>(SelectedKind) < KindList->Scenes.size()
                                            ? NumberOf(KindList->Scenes[static_cast<size_t>(SelectedKind)])
                                            : std::nullopt;
  const net::DungeonCreate request{static_cast<uint16_t>(scene.value_or(0)), message};
  RequestText = request.Encode().substr(2);
  if (Dungeons()) net::SendDungeonCreate(request);
  if (window) window->Editor->Clear(false);
  Hide();
}

// Hide comes first because it moves the dungeon window to this place; the page is then set before
// that window appears.
void TCreateDupMisForm::ShowDungeonPage(int32_t page) {
  Hide();
  if (TDupMisForm* window = DupMisForm()) {
    window->SetPage(page);
    window->Show();
  }
}

void TCreateDupMisForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  if (!Visible) return;
  // With a dungeon joined, the three page buttons stand in a row and the create button follows at
  // 219. Without one only the list button is left, moved to 21, with the create button at 21 + 66
  // = 87. ArrangePageButtons in the dungeon window uses the same places, so the buttons do not
  // jump between the windows.
  if (DupState() != 0) {
    for (int32_t tag = 1; tag <= 3; ++tag) {
      PageButtons[static_cast<size_t>(tag)]->Visible = 1;
      PageButtons[static_cast<size_t>(tag)]->X = 21 + 66 * (tag - 1);
    }
    CreateButton->X = 219;
  } else {
    PageButtons[1]->Visible = PageButtons[2]->Visible = 0;
    PageButtons[3]->Visible = 1;
    PageButtons[3]->X = 21;
    CreateButton->X = 87;
  }
  const TPoint at = GetScreenPos();
  if (TEnterDupMsgForm* message = EnterDupMsgForm(); message && message->Visible) {
    message->SetPos(at.X + 60, at.Y + 285);
    // A click on this window leaves the message window on top and active.
    if (Handler && Handler->ActiveWindow != message) message->SetActive(true);
    // SelectKind ignores clicks while the message window is open, so the highlight is set back to
    // the kind that will be sent.
    if (SelectedKind >= 0) KindList->SelectIndex(SelectedKind);
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t icon = db ? db->GetPicIndex("Icon_StartDupNum") : -1;
  if (db && db->ValidIndex(icon)) db->Draw(icon, at.X + 288, at.Y + 52, 1, 0);
  if (const TDupMisForm* window = DupMisForm()) Text(at.X + 365, at.Y + 52, std::to_string(window->StartDupCount));
  const int32_t row = SelectedKind >= 0 ? SelectedKind : KindList->SelectedIndex();
  if (row >= 0 && static_cast<size_t>(row) < KindList->Scenes.size()) {
    const size_t r = static_cast<size_t>(row);
    Text(at.X + 295, at.Y + 92, KindList->MemberLimitTexts[r]);
    Text(at.X + 295, at.Y + 115, KindList->LevelTexts[r]);
    Text(at.X + 295, at.Y + 138, base::Big5Text("無"));
    Text(at.X + 295, at.Y + 161, KindList->TimeLimitTexts[r]);
    Text(at.X + 219, at.Y + 235, KindList->Descriptions[r]);
  }
  DrawPageIndicator(at.X + 104, at.Y + 420, static_cast<uint32_t>(KindPage), static_cast<uint32_t>(KindPageCount));
}

}  // namespace missions
