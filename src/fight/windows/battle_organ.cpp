/*
 * Runs the window where the player chooses which partners and support NPCs join a fight, and sends
 * that choice to the server. Server messages fill the support and forbidden lists and open the
 * window; clicks go through the duty pop-up, which changes Assigned. Each visible frame rebuilds
 * the row states from the player, Assigned and those lists, and Confirm sends what is unsent,
 * saves it and hides the window. Two indexes run side by side: the partner number shown in the
 * list and the partner row in Followers, with PartnerRowOf leading from the first to the second.
 */
#include "fight/windows/battle_organ.h"

#include "fight/field/partner_team_links.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/fighters/fight_hum.h"
#include "fight/windows/battle_main_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/screen/draw_helpers.h"
#include "housing/housing_access.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/fight/lineup_messages.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace fight {
namespace {

// Non-owning pointer through which the message receivers find the window; set at the end of the
// constructor and cleared by the destructor.
TBattleOrganForm* theOrganForm = nullptr;

constexpr int32_t kBattleOrganFormW = 666, kBattleOrganFormH = 497;
constexpr uint8_t kSpectator = 4;
constexpr uint8_t kBattleOrganPlayerKind = 1;
// A support entry with this flag is preselected and cannot be switched off.
constexpr uint8_t kLockedFlag = 2;
// Stored in a row's Auto field for automatic control; the saved file writes it as 1.
constexpr uint8_t kBattleOrganAutoOn = 3;
constexpr int32_t kArrowFrameW = 39, kArrowFrameH = 46, kArrowFrames = 3, kArrowTicks = 5;
constexpr TPoint kPanelFigureOffset{6, 2};  // where each partner panel stands its figure
constexpr TPoint kPanelInfoOffset{150, 1};  // its level and gauges
constexpr uint16_t kHintMark = 13011, kHintDoneMark = 13015, kSpecialMark = 12001, kSpecialHeld = 12000;
constexpr uint16_t kHintScene = 11110, kSpecialScene = 11107, kSpecialNpc = 12017;

// The duty states' pictures: duty button, check box, and whether the button
// keeps its hover look.
struct TStateLook {
  const char* Duty;
  const char* Check;
  bool Hover;
};
// Indexed by the row state that RefreshRows computes, so the order must match: 0 waiting, 1 main
// partner, 2 ridden, 3 working, 4 assigned, 5 unable to fight, 6 locked support, 7 locked support
// that is also the main partner, 8 already sent in this fight. The fifth letter of the check box
// name matters too, because SetRowState reads the tick from it.
constexpr TStateLook kStateLooks[] = {
    {"btn_Await", "Btn_Uncheck_1", true},
    {"btn_MainPet", "Btn_Check_1", true},
    {"Btn_AssignRide_1", "Btn_Uncheck_1", true},
    {"Btn_Make_1", "Btn_Uncheck_1", true},
    {"btn_AssignFight_1", "Btn_Check_1", true},
    {"Icon_ForbitFight", "Icon_uncheck_gray", false},
    {"Icon_AssignFight_gray", "Btn_Check_2", false},
    {"Icon_MainPet_gray", "Btn_Check_2", false},
    {"Btn_JoinedBattle", "Btn_Check_2", false},
};

using widgets::Notice;

// Looked up afresh on each call, so no field pointer is held beyond the fight it belongs to.
TFightField* CurrentField() {
  TFightManage* m = FightManage();
  return m ? m->Field() : nullptr;
}

void PutU16(std::array<uint8_t, kOrganFileBytes>& b, std::size_t at, uint16_t v) {
  // Low byte first, as ReadOrganFile expects: 0x1234 is stored as 0x34, 0x12.
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

// ---- the running fight, as the program's field shows it
bool TOrganFight::FieldExists() const { return CurrentField() != nullptr; }
bool TOrganFight::CurrentIsPlayerKind() const {
  const TFightField* f = CurrentField();
  const TFightHum* h = f ? f->Fighter(f->CurrentSlot) : nullptr;
  return h && f->CurrentSlot >= 1 && h->Kind == kBattleOrganPlayerKind;
}
bool TOrganFight::PlayerIsCurrent(uint32_t playerId) const {
  const TFightField* f = CurrentField();
  // Asking for a current slot of at least 1 keeps a search result of 0 from matching a field that
  // has no current fighter.
  return f && f->CurrentSlot >= 1 && f->FindHumanSlot(static_cast<int32_t>(playerId)) == f->CurrentSlot;
}
// A command phase runs while its countdown does (255: none), not merely
// since the phase began: a watched phase never starts one.
bool TOrganFight::CommandPhaseRunning() const {
  const TFightField* f = CurrentField();
  return f && f->CommandTimeLeft != 255;
}
void TOrganFight::AdvanceToNextFighter() {
  if (TFightField* f = CurrentField()) f->AdvanceToNextFighter();
}
// The field's own search: the main partner (kind 4) and the line-up's (24).
int32_t TOrganFight::FindPartnerSlot(uint32_t npcId, uint32_t ownerId) const {
  const TFightField* f = CurrentField();
  return f ? f->FindPartnerSlot(npcId, ownerId) : 0;
}
void TOrganFight::RefreshFighterRow(uint8_t kind, uint8_t row) {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->RefreshFighterRow(kind, row);
}
void TOrganFight::ClearPartnerRow(uint8_t row) {
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->ClearPartnerRow(row);
}
uint8_t TOrganFight::FighterPresetFlag(int32_t slot) const {
  const TWY_BattleMainForm* bar = BattleMainForm();
  return bar ? bar->FighterPresetFlag(slot) : 0;
}

TBattleOrganForm* BattleOrganForm() { return theOrganForm; }

// Builds the window hidden, with its child widgets made once and reused. The player, file, NPC and
// music accesses are held as replaceable functions, and the methods go through them instead of
// calling the services directly.
TBattleOrganForm::TBattleOrganForm() : Fight(std::make_unique<TOrganFight>()) {
  Name = "TBattleOrganForm";
  PlayerSource = []() -> player::TPlayer* {
    actors::THumManage* people = actors::HumManage();
    return people ? &player::LocalPlayerOf(*people) : nullptr;
  };
  FilesSource = [] { return base::Service<seams::RoadShell>().Files(); };
  KnownNpc = [](uint16_t id) {
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    // An index of 0 from the table counts as unknown, and so does id 0.
    return tables && id != 0 && tables->Npc.IndexOf(id) != 0;
  };
  Music.Current = [] {
    if (media::MusicMode == media::MusicModePlayer && media::MediaPlayer2) return media::MediaPlayer2->FileName;
    return media::CurrentMusicName;
  };
  Music.Stop = [] { media::StopMusic(); };
  Music.Play = [](const std::string& path) { media::PlayMusic(path, false); };
  // The event manager plays the scene's music; with no event manager made
  // (a fight window alone), the music that played when the window opened
  // comes back.
  Music.SceneMusic = [this] {
    if (events::EventsMade())
      events::PlaySceneMusic();
    else
      media::PlayMusic(MusicName, false);
  };

  const int32_t screenW = base::Service<seams::MainForm>().ScreenWidth();
  // 333 is half the width of 666, which centres the window horizontally.
  SetPicture("Form_BattleOrgan", screenW / 2 - 333, 30, kBattleOrganFormW, kBattleOrganFormH, 0, 0, 0,
             kBattleOrganFormW, kBattleOrganFormH);
  Visible = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 644, 24, 17, 17);
  LeaveButton = widgets::PictureButton(this, "Btn_Leave_1", 342, 467, 67, 25);
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 261, 467, 67, 25);
  HealAllButton = widgets::PictureButton(this, "Btn_HealAll", 104, 44, 88, 25);
  CloseButton->OnClick = [this] { CloseClick(); };
  LeaveButton->OnClick = [this] { CloseClick(); };
  OkButton->OnClick = [this] { Confirm(); };
  HealAllButton->OnClick = [this] { HealAllClick(); };
  LineupPuppet = std::make_unique<actors::THuman>(-2, nullptr);
  for (int32_t j = 1; j <= 5; ++j) {
    auto* p = new player::TWy_MiniPetInfo(this);
    // Panels stand 38 pixels apart; the third one lies at 76 + 76 = 152.
    p->SetPos(37, 76 + 38 * (j - 1));
    p->FigureOffset = kPanelFigureOffset;
    p->InfoOffset = kPanelInfoOffset;
    p->Visible = 0;
    LineupPanels[static_cast<std::size_t>(j)] = p;
  }
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    auto* p = new player::TWy_MiniPetInfo(this);
    p->SetPos(440, 76 + 38 * (k - 1));
    p->FigureOffset = kPanelFigureOffset;
    p->InfoOffset = kPanelInfoOffset;
    p->Visible = 0;
    PartnerPanels[static_cast<std::size_t>(k)] = p;
    const std::size_t i = static_cast<std::size_t>(k);
    DutyButtons[i] = new TOrganDutyButton(this);
    DutyButtons[i]->SetPicture("btn_Await", 378, 38 * k + 42, 67, 25, 1, 0, 0, 67, 25);
    CheckBoxes[i] = widgets::PictureButton(this, "Btn_Uncheck_1", 357, 38 * k + 45, 16, 16);
    AutoButtons[i] = widgets::PictureButton(this, "Btn_Manual_s", 585, 38 * k + 42, 56, 25);
    for (widgets::TQo_FixedButton* b :
         {static_cast<widgets::TQo_FixedButton*>(DutyButtons[i]), CheckBoxes[i], AutoButtons[i]}) {
      // The tag is the partner number, so one handler per kind of button serves all rows.
      b->Tag = k;
      b->Visible = 0;
    }
    DutyButtons[i]->OnClickTag = [this](int32_t tag) { StateClick(tag); };
    CheckBoxes[i]->OnClickTag = [this](int32_t tag) { CheckClick(tag); };
    AutoButtons[i]->OnClickTag = [this](int32_t tag) { AutoClick(tag); };
  }
  for (std::size_t k = 0; k < FigurePanels.size(); ++k) {
    auto* p = new player::TWy_MiniPetInfo(this);
    p->FigureOffset = kPanelFigureOffset;
    p->InfoOffset = {0, 0};
    // Here the index is the partner row itself, counted from 0, unlike the two panel lists above,
    // whose rows are filled in while drawing.
    p->PartnerRow = static_cast<uint8_t>(k);
    p->Visible = 0;
    FigurePanels[k] = p;
  }
  // Children pass last to first: made after the rows' buttons, the list is
  // drawn under them and leaves their clicks to them.
  RowList = new widgets::TWy_ImgListItem(this);
  RowList->SetBounds(349, 74, 295, 374);
  RowList->SetRowHeight(32);
  RowList->HighlightColour = 0xF0CAA6;
  // Published last, so that a receiver finding the window sees it with its children in place.
  theOrganForm = this;
}

TBattleOrganForm::~TBattleOrganForm() {
  // Clears the pointer only if it still names this window; a window made later stays registered.
  if (theOrganForm == this) theOrganForm = nullptr;
}

void TOrganDutyButton::Paint() {
  // With the hover look off, the button state is forced back to 0 before drawing, so a greyed duty
  // button does not react to the mouse.
  if (!HoverHighlight) ButtonState = 0;
  widgets::TQo_FixedButton::Paint();
}

// Spares the picture lookup when the button already shows this name, which matters because the
// rows are refreshed in each visible frame. The buttons tend to be updated in the same order, so
// the entry after the last one used is tried first and a search is the fallback.
void TBattleOrganForm::SetButtonPicture(widgets::TQo_FixedButton& b, const char* name) {
  auto shown = shownPictures_.end();
  if (nextShown_ < shownPictures_.size() && shownPictures_[nextShown_].first == &b)
    shown = shownPictures_.begin() + static_cast<std::ptrdiff_t>(nextShown_);
  else
    shown = std::find_if(shownPictures_.begin(), shownPictures_.end(), [&b](const auto& e) { return e.first == &b; });
  // Worked out before anything is appended, since push_back may invalidate the iterator.
  nextShown_ = static_cast<std::size_t>(shown - shownPictures_.begin()) + 1;
  // A negative PicIndex means that no picture is set, so the name is tried again even if it is
  // unchanged.
  if (shown != shownPictures_.end() && shown->second == name && b.PicIndex >= 0) return;
  // Position and size are taken from the button itself, so one that DrawLineup has moved stays
  // where it is.
  b.SetPicture(name, b.X, b.Y, b.W, b.H, 1, 0, 0, b.W, b.H);
  if (shown != shownPictures_.end())
    shown->second = name;
  else
    shownPictures_.push_back({&b, name});
}

// ---- partner and fight reads
player::TPlayer* TBattleOrganForm::Player() const { return PlayerSource ? PlayerSource() : nullptr; }

// Translates a partner number into the partner row; 0 stands for no player, a number out of range
// or no such partner.
uint8_t TBattleOrganForm::PartnerRowOf(int32_t number) const {
  const player::TPlayer* p = Player();
  if (!p || number < 1 || number > kOrganRows) return 0;
  return p->FindPartnerByNo(static_cast<uint8_t>(number));
}

// Accepts row 0 and returns null for it, which lets callers chain it with PartnerRowOf without a
// test between. A follower that is not Present counts as absent.
actors::TFollowNpc* TBattleOrganForm::PartnerAt(uint8_t row) const {
  const player::TPlayer* p = Player();
  if (!p || row < 1 || row > kOrganRows) return nullptr;
  actors::TFollowNpc* f = p->Followers[row].get();
  return f && f->Present ? f : nullptr;
}

uint8_t TBattleOrganForm::LineupPos(uint8_t row) const {
  const player::TPlayer* p = Player();
  // Row 0 is turned away because free places hold 0 and would match it.
  if (!p || row == 0) return 0;
  for (uint8_t i = 1; i < p->Lineup.size(); ++i)
    if (p->Lineup[i] == row) return i;
  return 0;
}

// The first line-up place holding 0; a result of 0 means that all are taken or there is no player.
uint8_t TBattleOrganForm::FreeLineupPos() const {
  const player::TPlayer* p = Player();
  if (!p) return 0;
  for (uint8_t i = 1; i < p->Lineup.size(); ++i)
    if (p->Lineup[i] == 0) return i;
  return 0;
}

uint8_t TBattleOrganForm::FightState() const {
  const player::TPlayer* p = Player();
  return p ? p->FightState : 0;
}

bool TBattleOrganForm::InFight() const {
  const uint8_t s = FightState();
  // Watching does not count as being in a fight here, so code that asks InFight treats a spectator
  // like someone outside one.
  return s != 0 && s != kSpectator;
}

// Reports the tick that SetRowState last set, so it is as fresh as the last RefreshRows.
bool TBattleOrganForm::PartnerTicked(int32_t k) const {
  return k >= 1 && k <= kOrganRows && ticked_[static_cast<std::size_t>(k)] != 0;
}

// ---- the window
void TBattleOrganForm::ClearData() {
  SupportCount = 0;
  SupportNpcs.fill({});
  Rows.fill({});
  ForbiddenIds.fill(0);
  Assigned.fill(0);
  ForbidMode = 0;
  AutoApplied = 0;
  OpenedByServer = 0;
  HintShown = 0;
  ShowLimitNotice = 1;
}

void TBattleOrganForm::Show() {
  widgets::TQo_FixedForm::Show();
  events::TakeSwallowedRelease();
  UpdateHint();
  SetButtonPicture(*LeaveButton, FightState() != 0 ? "Btn_Close_2" : "Btn_Leave_1");
  LeaveButton->SetPos(342, 467);
  // A running fight already has automatic settings in the battle bar, and these replace what the
  // rows held, including what LoadFile applied.
  if (Fight && Fight->FieldExists()) ReadAutoFromBar();
  if (FightState() == 0 && base::Service<seams::HudSettings>().SoundOn()) {
    // The current music is noted before it is stopped, so that it can be brought back when the
    // window closes.
    MusicName = Music.Current ? Music.Current() : std::string();
    platform::GetClock().Sleep(50);
    if (Music.Stop) Music.Stop();
    if (Music.Play) Music.Play(base::Service<seams::MainForm>().ProgramDir() + "Sound\\BGM0005.wav");
  }
}

// Besides hiding the window, this closes both pop-ups and, outside a fight, marks the event step
// done and releases its hold. Hiding the window by other means would skip that.
void TBattleOrganForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  if (FightState() == 0) {
    events::SetStepDone(true);
    events::SetStepHold(false);
  }
  if (PetStatus) PetStatus->Hide();
  if (HelpStatus) HelpStatus->Hide();
  // Music is put back only if Show noted a name, so nothing is restarted when the sound was off
  // from the start.
  if (FightState() == 0 && !MusicName.empty() && Music.SceneMusic) Music.SceneMusic();
}

void TBattleOrganForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (PetStatus) PetStatus->Hide();
  if (HelpStatus) HelpStatus->Hide();
  widgets::TQo_FixedForm::MouseDown(Shift, AX, AY);
}

void TBattleOrganForm::Paint() {
  try {
    widgets::TQo_FixedForm::Paint();
    ListPartners();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("TBattleOrganForm.Paint: ") + e.what());
  }
}

int32_t TBattleOrganForm::Picture(int32_t& cached, const std::string& name) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // A failed lookup leaves the value negative and is repeated on the next call; a found index is
  // kept.
  if (cached < 0 && db) cached = db->GetPicIndex(name);
  return cached;
}

void TBattleOrganForm::WriteName(const actors::TFollowNpc& partner, TPoint at) const {
  media::TextWriter.TextOut(at.X + 33, at.Y + 10, 0, 0xFFFFFF, 0, 100, 16, partner.Name, nullptr, 0, 0);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The bound keeps the element a valid index into the icon cache; higher values get a name but no
  // icon.
  if (db && partner.Element <= 8) {
    int32_t& slot = elementIcons_[partner.Element];
    // The cached index is tested first so that the picture name is not put together in each frame.
    const int32_t icon = slot >= 0 ? slot : Picture(slot, "Icon_Element_" + std::to_string(partner.Element) + "_1");
    db->Draw(icon, at.X + 116, at.Y + 3, 1, 0);
  }
}

// The base pass comes first, then the rows are refreshed, and names, line-up, counts and hint are
// drawn over it. RefreshRows has to run before the drawing, because DrawLineup reads the ticks and
// DrawCounts the states that it sets.
void TBattleOrganForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  try {
    // In a fight the window is for the player's own turn; it is hidden as soon as another kind of
    // fighter is current.
    if (InFight() && !(Fight && Fight->CurrentIsPlayerKind())) {
      SetVisible(0);
      return;
    }
    widgets::TQo_FixedForm::FramePass(Device);
    RefreshRows();
    for (int32_t k = 1; k <= kOrganRows; ++k) {
      const actors::TFollowNpc* f = PartnerAt(PartnerRowOf(k));
      // ListPartners packs the panels without gaps, so panel k belongs to number k only while no
      // earlier number is missing. The loop therefore ends at the first gap.
      if (!f) break;
      WriteName(*f, PartnerPanels[static_cast<std::size_t>(k)]->GetScreenPos());
    }
    DrawLineup();
    DrawCounts();
    DrawHint();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("TBattleOrganForm.FramePass: ") + e.what());
  }
}

// Sets both pictures, the tick, the stored state and the hover look for one partner number. A
// state beyond the table gets an empty check box and keeps its duty button as it was.
void TBattleOrganForm::SetRowState(int32_t number, uint8_t state) {
  if (number < 1 || number > kOrganRows) return;
  const std::size_t i = static_cast<std::size_t>(number);
  // Every state starts unticked and shown; the table's states then set their
  // own pictures.
  const TStateLook* look = state < std::size(kStateLooks) ? &kStateLooks[state] : nullptr;
  const char* check = look ? look->Check : "Btn_Uncheck_1";
  SetButtonPicture(*CheckBoxes[i], check);
  // Index 4 is 'C' in "Btn_Check_1" but 'U' in "Btn_Uncheck_1" and '_' in "Icon_uncheck_gray". A
  // new picture name must keep to this pattern.
  ticked_[i] = check[4] == 'C' ? 1 : 0;  // "Btn_Check_1", "Btn_Check_2"
  CheckBoxes[i]->Visible = 1;
  Rows[i].State = state;
  SetButtonPicture(*AutoButtons[i], Rows[i].Auto != 0 ? "Btn_Auto" : "Btn_Manual_s");
  if (!look) return;
  SetButtonPicture(*DutyButtons[i], look->Duty);
  DutyButtons[i]->HoverHighlight = look->Hover ? 1 : 0;
}

void TBattleOrganForm::SetRowAuto(int32_t number, bool on) {
  if (number < 1 || number > kOrganRows) return;
  const std::size_t i = static_cast<std::size_t>(number);
  Rows[i].Auto = on ? kBattleOrganAutoOn : 0;
  SetButtonPicture(*AutoButtons[i], on ? "Btn_Auto" : "Btn_Manual_s");
}

// Recomputes all rows from scratch. A partner that is the main one (1) and also assigned becomes
// 4, and if its id is forbidden as well it ends at 5.
void TBattleOrganForm::RefreshRows() {
  // The states of the steps below, each later one overriding an earlier one,
  // applied once at the end.
  std::array<uint8_t, kOrganRows + 1> state{};
  std::array<bool, kOrganRows + 1> shown{};
  const player::TPlayer* p = Player();
  std::array<uint8_t, kOrganRows + 1> rowOf{};
  for (int32_t k = 1; k <= kOrganRows; ++k) rowOf[static_cast<std::size_t>(k)] = PartnerRowOf(k);
  if (p) {
    const uint32_t main = p->MainPartnerId;
    for (int32_t k = 1; k <= std::min<int32_t>(p->PartnerCount, kOrganRows); ++k) {
      const actors::TFollowNpc* f = PartnerAt(rowOf[static_cast<std::size_t>(k)]);
      if (!f) continue;
      shown[static_cast<std::size_t>(k)] = true;
      if (main != 0 && static_cast<uint32_t>(f->Id) == main) state[static_cast<std::size_t>(k)] = 1;
    }
    // RiddenPartnerRow gives a row, while the states are kept by number, so the matching number
    // has to be searched for.
    const uint8_t ridden = p->RiddenPartnerRow();
    if (const actors::TFollowNpc* f = PartnerAt(ridden); f && f->Id != 0)
      for (int32_t k = 1; k <= kOrganRows; ++k)
        if (rowOf[static_cast<std::size_t>(k)] == ridden) {
          state[static_cast<std::size_t>(k)] = 2;
          break;
        }
    for (int32_t k = 1; k <= kOrganRows; ++k) {
      const uint8_t row = rowOf[static_cast<std::size_t>(k)];
      // Assigned is indexed by partner row, state by partner number.
      if (row != 0 && Assigned[row] != 0) state[static_cast<std::size_t>(k)] = 4;
    }
    if (p->WorkingPartnerId != 0) {
      for (uint8_t row = 1; row <= kOrganRows; ++row) {
        const actors::TFollowNpc* f = PartnerAt(row);
        if (f && static_cast<uint32_t>(f->Id) == p->WorkingPartnerId && f->PartnerNo >= 1 && f->PartnerNo <= kOrganRows)
          state[f->PartnerNo] = 3;
      }
    }
    for (int32_t k = 1; k <= kOrganRows; ++k) {
      const uint8_t row = rowOf[static_cast<std::size_t>(k)];
      const actors::TFollowNpc* f = PartnerAt(row);
      if (!f) continue;
      const uint16_t id = static_cast<uint16_t>(f->Id);
      // Checked before the forbidden test, so a locked support partner stays ticked even if it is
      // also forbidden.
      if (IsLockedSupport(id)) {
        state[static_cast<std::size_t>(k)] = static_cast<uint32_t>(f->Id) == main ? 7 : 6;
      } else if (IsForbidden(id) || f->Lives == 0 || p->PartnerCannotFight(row, false)) {
        state[static_cast<std::size_t>(k)] = 5;
      }
    }
    if (InFight()) {
      for (int32_t k = 1; k <= kOrganRows; ++k) {
        const uint8_t row = rowOf[static_cast<std::size_t>(k)];
        // Overrides the states before it: once sent in this fight, a partner shows as joined.
        if (PartnerAt(row) && Rows[row].Sent) state[static_cast<std::size_t>(k)] = 8;
      }
    }
  }
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    DutyButtons[i]->HoverHighlight = 1;
    SetRowState(k, state[i]);
    DutyButtons[i]->Visible = shown[i] ? 1 : 0;
    // A state set by a later step shows the check box as well.
    CheckBoxes[i]->Visible = shown[i] || state[i] != 0 ? 1 : 0;
    // Hidden for all rows here; DrawLineup shows the button again for the ticked partners it
    // lists.
    AutoButtons[i]->Visible = 0;
  }
}

// Fills the panels from the top with the partners present, then makes the blank selection list
// equally long.
void TBattleOrganForm::ListPartners() {
  int32_t shown = 0;
  for (int32_t k = 1; k <= kOrganRows; ++k) PartnerPanels[static_cast<std::size_t>(k)]->Visible = 0;
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    const uint8_t row = PartnerRowOf(k);
    if (!PartnerAt(row)) continue;
    // The panel index counts partners found, while the duty button below goes by partner number.
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<std::size_t>(++shown)];
    panel->PartnerRow = row;
    panel->Visible = 1;
    DutyButtons[static_cast<std::size_t>(k)]->Visible = 1;
  }
  // The rows are blank and alike, so a list of the right length is only put
  // back as an emptied and refilled one would be: no choice, at its top,
  // nothing selected.
  if (RowList->Count() == shown) {
    RowList->Chosen = -1;
    RowList->SetTopIndex(0);
    std::fill(RowList->Selected.begin(), RowList->Selected.end(), uint8_t{0});
    return;
  }
  RowList->Clear();
  for (int32_t i = 0; i < shown; ++i) RowList->AddLine(" ", "", "0");
}

// Rebuilds the left side from the ticked rows, five at most. LineupPuppet is one shared figure
// that takes on each partner's looks in turn just before its portrait is drawn.
void TBattleOrganForm::DrawLineup() {
  const TPoint at = GetScreenPos();
  for (int32_t j = 1; j <= 5; ++j) LineupPanels[static_cast<std::size_t>(j)]->Visible = 0;
  int32_t j = 0, figures = 0;
  const player::TPlayer* p = Player();
  for (int32_t k = 1; k <= kOrganRows && j < 5; ++k) {
    const uint8_t row = PartnerRowOf(k);
    const actors::TFollowNpc* f = PartnerAt(row);
    if (!f || !PartnerTicked(k)) continue;
    player::TWy_MiniPetInfo* panel = LineupPanels[static_cast<std::size_t>(++j)];
    panel->PartnerRow = row;
    panel->Visible = 1;
    WriteName(*f, panel->GetScreenPos());
    widgets::TQo_FixedButton* autoButton = AutoButtons[static_cast<std::size_t>(k)];
    autoButton->Visible = 1;
    // The button belongs to partner number k but is placed beside line-up panel j, so it moves as
    // ticks change.
    autoButton->SetPos(panel->X + 216, panel->Y + 3);
    // The main partner stands large on the left, the others in a row.
    LineupPuppet->Assign(*f);
    if (p && row == p->MainPartnerRow)
      LineupPuppet->DrawPortrait(at.X - 57, at.Y + 161, 1);
    else
      LineupPuppet->DrawPortrait(at.X + 7 + 60 * figures++, at.Y + 223, 0);
  }
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const int32_t bar = Picture(disableBar_, "Icon_DisableBar");
  // Clamped because the number of bars and their positions are derived from it.
  const int32_t places = std::clamp(FightPlaces, 0, 4);
  // Bars cover the closed places from the bottom of the list. With 3 places open there is a single
  // bar, at 109 + 3 + 38 * 3 = 226 below the window's top; with 4 there is none.
  for (int32_t i = 1; i <= 4 - places; ++i) db->Draw(bar, at.X + 26, at.Y + 109 + places + 38 * (places + i - 1), 1, 0);
}

void TBattleOrganForm::DrawCounts() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  int32_t n = 0;
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    const uint8_t s = Rows[static_cast<std::size_t>(k)].State;
    // Main, assigned and the two locked states count as taking part; ridden, working, barred and
    // already sent partners do not.
    if (s == 1 || s == 4 || s == 6 || s == 7) ++n;
  }
  gamedb::TDrawHelpers draw(*db);
  draw.DrawMainInfoValue(at.X + 375 - 73, at.Y + 50, n, false);
  // FightPlaces leaves the main partner out, so one is added: 4 places are shown as 5.
  draw.DrawMainInfoValue(at.X + 375 + 50, at.Y + 50, FightPlaces + 1, false);
}

// Decides from the player's marks and scene whether the arrow appears. It runs when the window is
// shown, so marks that change while it is open have no effect until the next Show.
void TBattleOrganForm::UpdateHint() {
  HintShown = 0;
  HintSpecial = 0;
  const player::TPlayer* p = Player();
  if (!p) return;
  const uint16_t scene = player::LocalPlayerScene();
  // FindMark tells a missing mark from one whose digit is 0; both marks must exist, with digits 1
  // and 0.
  if (p->FindMark(kHintMark) != 0 && scene == kHintScene && p->GetMarkDigit(kHintMark) == 1 &&
      p->FindMark(kHintDoneMark) != 0 && p->GetMarkDigit(kHintDoneMark) == 0)
    HintShown = 1;
  if (p->FindMark(kSpecialMark) != 0 && scene == kSpecialScene && p->GetMarkDigit(kSpecialMark) == 0 &&
      p->MarkCount(kSpecialHeld) > 0) {
    HintShown = 1;
    HintSpecial = 1;
  }
}

// Picks the row the arrow points at, 0 for none. States 1, 0, 0 give row 2, the first waiting one;
// states 1, 4, 0 give 0, because two rows are already in use. In the special case the wanted NPC
// is returned however many rows are busy.
int32_t TBattleOrganForm::HintTarget() const {
  int32_t first = 0, busy = 0, special = 0;
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    if (!CheckBoxes[static_cast<std::size_t>(k)]->Visible) continue;
    if (Rows[static_cast<std::size_t>(k)].State != 0) {
      ++busy;
      continue;
    }
    if (first == 0) first = k;
    const actors::TFollowNpc* f = PartnerAt(PartnerRowOf(k));
    if (HintSpecial && f && f->Id == kSpecialNpc) special = k;
  }
  if (HintSpecial && special != 0) return special;
  return busy > 1 ? 0 : first;
}

void TBattleOrganForm::DrawHint() {
  if (!HintShown) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t t = HintTarget();
  if (!db || t == 0) return;
  const TPoint at = CheckBoxes[static_cast<std::size_t>(t)]->GetScreenPos();
  // The frames lie one below another, 46 pixels high, so frame 2 is cut from 92 to 138.
  db->DrawClipped(db->GetPicIndex("Btn_View_2"), at.X - 50, at.Y - 13,
                  {0, HintFrame * kArrowFrameH, kArrowFrameW, (HintFrame + 1) * kArrowFrameH}, 1, 0);
  // The arrow moves on after five drawings, so its speed follows the frame rate.
  if (++HintTicks % kArrowTicks == 0) HintFrame = (HintFrame + 1) % kArrowFrames;
  media::TextWriter.TextOutSmall(at.X - 50, at.Y + 34, 0, 0xFFFFFF, 0, 112, 12, base::Big5Text("可選取夥伴參戰"),
                                 nullptr, 0);
}

// ---- clicks
void TBattleOrganForm::StateClick(int32_t k) {
  if (!PetStatus) return;
  if (HelpStatus && HelpStatus->Visible) HelpStatus->Hide();
  if (k < 1 || k > kOrganRows) return;
  const player::TPlayer* p = Player();
  if (!p) return;
  // During a fight, duties can be changed only while the player himself is the current fighter.
  if (InFight() && !(Fight && Fight->PlayerIsCurrent(static_cast<uint32_t>(p->Id)))) return;
  // A partner with duty 3 is busy making something, so the player is asked about pausing that
  // instead. The range test above has to come first because k is narrowed to 8 bits.
  if (const auto& duty = PartnerTeamLinks().PartnerDuty; duty && duty(static_cast<uint8_t>(k)) == 3) {
    housing::UtensilServices().AskPauseMaking();
    return;
  }
  const uint8_t row = PartnerRowOf(k);
  const actors::TFollowNpc* f = PartnerAt(row);
  if (!f || f->Id == 0) return;
  if (IsForbidden(static_cast<uint16_t>(f->Id))) {
    Notice("該NPC禁止出戰", 1500);
    return;
  }
  if (p->PartnerCannotFight(row, true)) return;
  // In a fight, a partner already in the line-up or already sent cannot be given another duty.
  if (InFight() && (LineupPos(row) != 0 || Rows[row].Sent)) return;
  // Row holds the partner number and is set before Show, since the pop-up works out its position
  // from it.
  PetStatus->Row = static_cast<uint16_t>(k);
  PetStatus->Show();
}

// Shortcut for the pop-up: it picks the fitting duty and calls the pop-up's Click without showing
// it. Outside a fight a partner in use is set to waiting (1), the first pick becomes main partner
// when there is none (2), and others are assigned (3). In a fight a partner can be added but not
// taken out.
void TBattleOrganForm::CheckClick(int32_t k) {
  const uint8_t row = PartnerRowOf(k);
  const actors::TFollowNpc* f = PartnerAt(row);
  const player::TPlayer* p = Player();
  if (!f || !p || f->Id == 0 || IsForbidden(static_cast<uint16_t>(f->Id))) return;
  if (!PetStatus) return;
  // Must come before Row is set, because hiding the pop-up resets Row to 0.
  if (PetStatus->Visible) PetStatus->Hide();
  PetStatus->Row = static_cast<uint16_t>(k);
  if (InFight() && Rows[row].Sent) return;
  if (!InFight()) {
    if (row == p->MainPartnerRow || Assigned[row] != 0 || LineupPos(row) != 0) {
      PetStatus->Click(1);
    } else if (p->MainPartnerId == 0) {
      PetStatus->Click(2);
    } else if (row != p->MainPartnerRow) {
      PetStatus->Click(3);
    }
    return;
  }
  if (LineupPos(row) != 0) return;
  if (row != p->MainPartnerRow) PetStatus->Click(3);
}

// Changes the row's mark and picture; the battle bar learns of it later, through Confirm or
// ApplyAutoModes.
void TBattleOrganForm::AutoClick(int32_t k) {
  const actors::TFollowNpc* f = PartnerAt(PartnerRowOf(k));
  if (!f || f->Id == 0 || IsForbidden(static_cast<uint16_t>(f->Id))) return;
  SetRowAuto(k, Rows[static_cast<std::size_t>(k)].Auto == 0);
}

// Switches one partner number between assigned and not. With removeOnly set, an unassigned partner
// is left alone. The main partner can be assigned only outside a fight and with allowMainRecall.
void TBattleOrganForm::TogglePartnerLineup(int32_t number, bool removeOnly, bool allowMainRecall) {
  const uint8_t row = PartnerRowOf(number);
  const actors::TFollowNpc* f = PartnerAt(row);
  const player::TPlayer* p = Player();
  if (!f || !p) return;
  if (Assigned[row] != 0) {
    Assigned[row] = 0;
  } else {
    if (FreeLineupPos() == 0 || removeOnly) return;
    // The main partner is recalled from the map and then takes his place
    // like any other: the place count leaves him out.
    const bool main = row == p->MainPartnerRow;
    if (main) {
      if (InFight() || !allowMainRecall) return;
      // Asks the server to recall the main partner from the map; the assignment below is still
      // made locally.
      net::FConnect().SendMsg(net::MsgPartnerDeploy, 2, 0);
    }
    for (int pass = main ? 1 : 0; pass < 2; ++pass) {
      if (CanAssignMore()) continue;
      // Kept quiet while LoadFile replays saved assignments, since RevOpen turns ShowLimitNotice
      // off for that time.
      if (ShowLimitNotice) Notice("可設定參戰人數已達上限", 2000);
      return;
    }
    // The NPC id is stored under the partner row; 0 means unassigned, and Confirm sends these ids.
    Assigned[row] = static_cast<uint16_t>(f->Id);
  }
  // Either way the team window's ride handling runs for the row, which ends
  // riding the partner that is ridden.
  if (const auto& ride = PartnerTeamLinks().ToggleRide) ride(row);
}

// Counts assigned partners other than the main one. With FightPlaces at 2, one assigned partner
// still leaves room and a second closes the line-up. Four is the ceiling whatever FightPlaces
// says.
bool TBattleOrganForm::CanAssignMore() const {
  const player::TPlayer* p = Player();
  const uint32_t main = p ? p->MainPartnerId : 0;
  if (FightPlaces <= 0) return false;
  int32_t count = 0;
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    const uint16_t id = Assigned[static_cast<std::size_t>(k)];
    if (id != 0 && id != main) ++count;
    if (count > 3 || count >= FightPlaces) return false;
  }
  return true;
}

// Offers the paid healing only when the player or a present partner lacks HP or SP and at least
// one point is there. The loop ends at the first partner who is not full.
void TBattleOrganForm::HealAllClick() {
  const player::TPlayer* p = Player();
  if (!p) return;
  bool full = p->Hp >= p->MaxHp && p->Sp >= p->MaxSp;
  for (uint8_t row = 1; row <= kOrganRows && full; ++row) {
    const actors::TFollowNpc* f = PartnerAt(row);
    if (f && f->Id != 0 && (f->Hp < f->MaxHp || f->Sp < f->MaxSp)) full = false;
  }
  if (full) return Notice("玩家與隊員的HP跟SP為全滿狀態，不需要使用全體恢復", 2000);
  if (p->GiftBalance >= 1) {
    widgets::TalkBoxes().Ask(
        base::Big5Text("全體恢復功能，需花費商城點數1點，請問確定嗎?"), [this] { HealAllConfirm(); }, [] {});
    return;
  }
  Notice("點數不足無法使用全體恢復功能", 2000);
}

// Nothing is healed or deducted locally; this just sends the request.
void TBattleOrganForm::HealAllConfirm() { net::FConnect().SendMsg(net::MsgActivity, 21, 0); }

// Outside a fight the server is told and the window hides. A spectator's close counts as
// confirming, so what he picked is sent. A fighter merely hides the window, and his unsent picks
// stay in Assigned.
void TBattleOrganForm::CloseClick() {
  const uint8_t s = FightState();
  if (s == 0) {
    SendClose();
    Hide();
  } else if (s == kSpectator) {
    Confirm();
  } else {
    Hide();
  }
}

// ---- the messages
void TBattleOrganForm::RevSupportNpcs(const net::BodyReader& body) {
  const net::SupportNpcList list = net::SupportNpcList::Decode(body);
  // This also wipes the forbidden ids and the assignments, so a forbidden list has to arrive after
  // the support list to take effect.
  ClearData();
  for (const auto& e : list.Entries) AddSupportNpc(e.NpcId, e.Level, e.Flag);
}

void TBattleOrganForm::AddSupportNpc(uint16_t id, uint8_t /*level*/, uint8_t flag) {
  if (id == 0 || !KnownNpc || !KnownNpc(id)) return;
  // Entries beyond the last place are dropped. Storage starts at index 1, which is why the count
  // is raised before it is used as the index.
  if (SupportCount >= kOrganRows) return;
  SupportNpcRecord& r = SupportNpcs[++SupportCount];
  r.Id = id;
  r.Locked = r.Selected = flag == kLockedFlag ? 1 : 0;
  r.Sent = 0;
}

void TBattleOrganForm::RevForbidden(const net::BodyReader& body) {
  const net::ForbiddenNpcList list = net::ForbiddenNpcList::Decode(body);
  ForbidMode = list.Mode;
  // Moved up by one because IsForbidden reads the array from index 1.
  for (std::size_t i = 0; i < list.Ids.size(); ++i) ForbiddenIds[i + 1] = list.Ids[i];
}

void TBattleOrganForm::RevOpen(const net::BodyReader& body) {
  const uint8_t places = net::LineupOpen::Decode(body).Places;
  // The sent number runs the other way: 2 gives 3 places, 3 gives 2 and 5 gives none; a number
  // outside 2..5 gives 4. It is set before LoadFile, which checks places through CanAssignMore.
  FightPlaces = places >= 2 && places <= 5 ? 5 - places : 4;
  ShowLimitNotice = 0;
  try {
    LoadFile();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("BattleOrg.Dat: ") + e.what());
  }
  // Stands after the catch, so the notices come back even if loading failed; the window then opens
  // without the rest of the saved choices.
  ShowLimitNotice = 1;
  OpenedByServer = 1;
  Show();
}

void TBattleOrganForm::RevStopCg() {
  if (events::PictureStoryOpen()) events::FinishPictureStory();
}

void TBattleOrganForm::RevHealDone() { Notice("全體恢復功能使用成功", 2000); }
void TBattleOrganForm::RevHealNoPoints() { Notice("點數不足無法使用全體恢復功能", 2000); }

bool TBattleOrganForm::IsLockedSupport(uint16_t npcId) const {
  for (int32_t k = 1; k <= SupportCount; ++k) {
    const SupportNpcRecord& r = SupportNpcs[static_cast<std::size_t>(k)];
    if (r.Id == npcId && r.Locked) return true;
  }
  return false;
}

bool TBattleOrganForm::IsForbidden(uint16_t npcId) const {
  // Mode 2 bars every NPC, whatever the list holds.
  if (ForbidMode == 2) return true;
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    const uint16_t id = ForbiddenIds[static_cast<std::size_t>(k)];
    if (id != 0 && id == npcId) return true;
  }
  return false;
}

// Sends the chosen supports and partners, saves the choice and closes. In a fight it works only
// while the current fighter is the player kind, and sending something uses up that turn.
void TBattleOrganForm::Confirm() {
  bool playersTurn = false;
  if (InFight()) {
    if (!(Fight && Fight->CurrentIsPlayerKind())) return;
    playersTurn = true;
  }
  net::SupportSelection support;
  for (int32_t k = 1; k <= SupportCount; ++k) {
    SupportNpcRecord& r = SupportNpcs[static_cast<std::size_t>(k)];
    if (r.Id == 0 || !r.Selected || r.Sent) continue;
    // Carries the entry's place in the support list along with its id.
    support.Entries.push_back({r.Id, static_cast<uint8_t>(k)});
    // Keeps a second Confirm from sending the entry again; ClearData removes the mark.
    r.Sent = 1;
  }
  if (!support.Entries.empty()) net::FConnect().QueueDirect(support.Encode());
  net::PartnerAssignment partners;
  for (int32_t k = 1; k <= kOrganRows; ++k) {
    // Here k is a partner number, while below it serves as a partner row. Both run over the same
    // range, so one loop covers them.
    if (InFight()) ApplyRowAutoMode(k);
    const std::size_t row = static_cast<std::size_t>(k);
    if (Assigned[row] == 0 || Rows[row].Sent) continue;
    partners.NpcIds.push_back(Assigned[row]);
    Rows[row].Sent = 1;
  }
  if (!partners.NpcIds.empty()) net::FConnect().QueueDirect(partners.Encode());
  // Has to run before Assigned is emptied, because FileBytes reads the assignments from it.
  SaveFile();
  Assigned.fill(0);
  Hide();
  // The local lists still tell whether anything was sent; with both empty the player keeps his
  // turn.
  if (playersTurn && (!support.Entries.empty() || !partners.NpcIds.empty()) && Fight) Fight->AdvanceToNextFighter();
}

void TBattleOrganForm::SendClose() {
  // Tells the server whether a picture story is still open as the window closes.
  const uint8_t running = events::PictureStoryOpen() ? 1 : 0;
  net::FConnect().QueueDirect(net::LineupClose{running}.Encode());
}

// Passes the automatic rows to the battle bar once per fight opening. Before the command phase
// runs it returns without using up AutoApplied, so it can be called repeatedly until the phase
// starts.
void TBattleOrganForm::ApplyAutoModes() {
  if (!Fight || !Fight->FieldExists() || !Fight->CommandPhaseRunning() || AutoApplied) return;
  AutoApplied = 1;
  const player::TPlayer* p = Player();
  if (!p) return;
  for (int32_t i = 1; i <= kOrganRows; ++i) {
    if (Rows[static_cast<std::size_t>(i)].Auto == 0) continue;
    const uint8_t row = PartnerRowOf(i);
    const actors::TFollowNpc* f = PartnerAt(row);
    if (row == 0 || !f || f->Id == 0) continue;
    // The bar tells the main partner, kind 4, from line-up partners, kind 24.
    Fight->RefreshFighterRow(row == p->MainPartnerRow ? 4 : 24, row);
  }
}

// Unlike ApplyAutoModes, this one also clears the bar's row when the partner is set to manual, and
// it may run repeatedly.
void TBattleOrganForm::ApplyRowAutoMode(int32_t k) {
  if (!Fight || !Fight->FieldExists() || !Fight->CommandPhaseRunning()) return;
  const player::TPlayer* p = Player();
  const uint8_t row = PartnerRowOf(k);
  if (!p || row == 0) return;
  if (Rows[static_cast<std::size_t>(k)].Auto != 0)
    Fight->RefreshFighterRow(row == p->MainPartnerRow ? 4 : 24, row);
  else
    Fight->ClearPartnerRow(row);
}

void TBattleOrganForm::ReadAutoFromBar() {
  const player::TPlayer* p = Player();
  if (!p || !Fight) return;
  for (uint8_t row = 1; row <= kOrganRows; ++row) {
    const actors::TFollowNpc* f = PartnerAt(row);
    // A partner who is absent or has no slot in the fight gives 0 and is set to manual.
    const int32_t slot = f ? Fight->FindPartnerSlot(static_cast<uint32_t>(f->Id), static_cast<uint32_t>(p->Id)) : 0;
    SetRowAuto(row, slot != 0 && Fight->FighterPresetFlag(slot) != 0);
  }
}

// ---- BattleOrg.Dat
std::string TBattleOrganForm::FileName(uint32_t playerId) {
  return "user\\" + std::to_string(playerId) + "BattleOrg.Dat";
}

// Lays out 70 bytes: ten support entries of 3 bytes (id, selected), then ten partner entries of 4
// bytes from offset 30 (id, assigned, automatic). Partner 3 starts at 30 + 8 = 38. Missing
// partners leave zeros, which LoadFile skips.
std::array<uint8_t, kOrganFileBytes> TBattleOrganForm::FileBytes() const {
  std::array<uint8_t, kOrganFileBytes> b{};
  for (std::size_t i = 1; i <= kOrganRows; ++i) {
    const SupportNpcRecord& r = SupportNpcs[i];
    const std::size_t at = 3 * (i - 1);
    PutU16(b, at, r.Id);
    // A locked entry is saved as unselected, since its selection comes from the server's flag and
    // not from the player.
    b[at + 2] = r.Id != 0 && !r.Locked ? r.Selected : 0;
  }
  for (int32_t p = 1; p <= kOrganRows; ++p) {
    const std::size_t at = 30 + 4 * static_cast<std::size_t>(p - 1);
    const uint8_t row = PartnerRowOf(p);
    const actors::TFollowNpc* f = PartnerAt(row);
    const uint8_t autoByte = Rows[static_cast<std::size_t>(p)].Auto == kBattleOrganAutoOn ? 1 : 0;
    if (!f) continue;
    if (Assigned[row] != 0) {
      PutU16(b, at, Assigned[row]);
      b[at + 2] = 1;
      b[at + 3] = autoByte;
    } else if (f->Id != 0) {
      PutU16(b, at, static_cast<uint16_t>(f->Id));
      b[at + 3] = autoByte;
    }
  }
  return b;
}

void TBattleOrganForm::SaveFile() {
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  const player::TPlayer* p = Player();
  // Without a valid player id there is no file name to use, so nothing is written.
  if (!files || !p || p->Id <= 0) return;
  const std::array<uint8_t, kOrganFileBytes> bytes = FileBytes();
  if (!files->WriteAll(FileName(static_cast<uint32_t>(p->Id)), bytes)) platform::LogWarning("BattleOrg.Dat: not saved");
}

// Reads the layout written by FileBytes without touching the window. Fewer than 30 bytes yield
// nothing, 30 to 69 yield the supports alone, and 70 or more yield both parts; extra bytes are cut
// off.
TOrganFile ReadOrganFile(std::span<const uint8_t> bytes) {
  TOrganFile file;
  if (bytes.size() > kOrganFileBytes) bytes = bytes.first(kOrganFileBytes);
  if (bytes.size() < 30) return file;
  file.HasSupports = true;
  for (std::size_t i = 0; i < kOrganRows; ++i)
    file.Supports[i] = {static_cast<uint16_t>(bytes[3 * i] | bytes[3 * i + 1] << 8), bytes[3 * i + 2]};
  if (bytes.size() < kOrganFileBytes) return file;
  file.HasPartners = true;
  for (std::size_t i = 0; i < kOrganRows; ++i) {
    const std::size_t at = 30 + 4 * i;
    file.Partners[i] = {static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8), bytes[at + 2], bytes[at + 3]};
  }
  return file;
}

void TBattleOrganForm::LoadFile() {
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  player::TPlayer* p = Player();
  if (!files || !p || p->Id <= 0) return;
  const std::string name = FileName(static_cast<uint32_t>(p->Id));
  const std::optional<uint64_t> size = files->Size(name);
  // No file yet is normal and leaves the defaults without a warning.
  if (!size) return;
  // Only the first 70 bytes count; a huge file is not read at all.
  if (*size > kOrganFileBytes * 16) {
    platform::LogWarning("BattleOrg.Dat: too large, not read");
    return;
  }
  const std::optional<std::vector<uint8_t>> read = files->ReadAll(name);
  if (!read) return;
  const TOrganFile file = ReadOrganFile(*read);
  // A short file stops the load where it ends; what was applied stays.
  if (!file.HasPartners) platform::LogWarning("BattleOrg.Dat: short file");
  if (!file.HasSupports) return;
  for (const TOrganFile::Support& entry : file.Supports) {
    if (entry.Id == 0) continue;
    for (int32_t i = 1; i <= kOrganRows; ++i) {
      SupportNpcRecord& r = SupportNpcs[static_cast<std::size_t>(i)];
      // Matched by id and not by position, because the server's list may differ from the one
      // saved. Locked entries keep the server's setting.
      if (r.Id == entry.Id && !r.Locked) r.Selected = entry.Selected != 0 ? 1 : 0;
    }
  }
  if (!file.HasPartners) return;
  for (const TOrganFile::Partner& entry : file.Partners) {
    const uint16_t id = entry.Id;
    if (id == 0) continue;
    if (!KnownNpc || !KnownNpc(id)) {
      platform::LogWarning("BattleOrg.Dat: NPC " + std::to_string(id) + " unknown, skipped");
      continue;
    }
    for (int32_t i = 1; i <= kOrganRows; ++i) {
      const uint8_t row = PartnerRowOf(i);
      const actors::TFollowNpc* f = PartnerAt(row);
      if (!f || f->Id != id) continue;
      // Automatic control is restored even if the partner is not assigned again below.
      if (entry.Auto) SetRowAuto(i, true);
      // The main partner, a working one, a forbidden one or one unable to fight is not assigned
      // again, even if the file says so.
      if (static_cast<uint32_t>(id) == p->MainPartnerId || (p->WorkingPartnerId != 0 && p->WorkingPartnerId == id) ||
          IsForbidden(id) || p->PartnerCannotFight(row, false) || !entry.Assigned)
        continue;
      if (PetStatus) {
        // Replays the choice through the pop-up so that the same limits apply as for a click. Row
        // is set anew for each partner because Click ends by hiding the pop-up, which resets it.
        PetStatus->Row = static_cast<uint16_t>(i);
        PetStatus->Click(3);
      }
    }
  }
}

void TBattleOrganForm::DeleteFile(uint32_t roleId, uint8_t kind) {
  if (kind != 1 && kind != 2) return;
  // Ids above the offset are refused, as the second character's id is made by adding the offset to
  // the first's.
  if (roleId == 0 || roleId > static_cast<uint32_t>(gamedb::kSecondCharacterOffset)) return;
  const uint32_t id = kind == 1 ? roleId : roleId + static_cast<uint32_t>(gamedb::kSecondCharacterOffset);
  platform::FileSystem* files = FilesSource ? FilesSource() : nullptr;
  const std::string name = FileName(id);
  if (files && files->Exists(name)) files->Delete(name);
}

// ---- the duty pop-ups

namespace {

// The pop-up's frame and its column of duty buttons, tags 1.. in order.
template <std::size_t N>
void MakeDutyPopUp(widgets::TQo_Form& popUp, std::initializer_list<const char*> pictures,
                   std::array<widgets::TQo_FixedButton*, N>& buttons, const std::function<void(int32_t)>& click) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t form = db ? db->GetPicIndex("Form_PetStatus") : -1;
  const int32_t w = db ? db->GetPicWidth(form) : 0, h = db ? db->GetPicHeight(form) : 0;
  popUp.SetPicture("Form_PetStatus", 0, 0, w, h, 0, 0, 0, w, h);
  int32_t tag = 0;
  for (const char* picture : pictures) {
    // Index 0 of the array stays unused, so N must be one more than the number of pictures; a
    // surplus picture gets no button.
    if (++tag >= static_cast<int32_t>(N)) break;
    const int32_t pic = db ? db->GetPicIndex(picture) : -1;
    // The button's height is a third of its picture's, while its width is the whole picture's.
    const int32_t bw = db ? db->GetPicWidth(pic) : 0, bh = db ? db->GetPicHeight(pic) / 3 : 0;
    auto* b = widgets::PictureButton(&popUp, picture, 3, 3 + 24 * (tag - 1), bw, bh);
    b->Tag = tag;
    b->OnClickTag = click;
    buttons[static_cast<std::size_t>(tag)] = b;
  }
}

}  // namespace

TBattlePetStatusForm::TBattlePetStatusForm(TBattleOrganForm& organ) : organ_(organ) {
  Name = "TBattlePetStatusForm";
  Visible = 0;
  MakeDutyPopUp(*this, {"Btn_Await", "Btn_MainPet", "Btn_AssignFight_1"}, Buttons, [this](int32_t t) { Click(t); });
}

void TBattlePetStatusForm::Paint() {
  X = organ_.X + 374;
  // Recomputed at each paint so that the pop-up follows the window. Its lower edge lies at the
  // window's top + 6 + 38 * (Row - 1), which is 82 for the third partner.
  Y = organ_.Y + 6 - H + 38 * (static_cast<int32_t>(Row) - 1);
  widgets::TQo_Form::Paint();
}

void TBattlePetStatusForm::Hide() {
  widgets::TQo_Form::Hide();
  // Callers must therefore set Row after hiding, and Click copies it before it hides.
  Row = 0;
}

// Applies a duty to the partner number in Row: tag 1 waiting, 2 main partner, 3 assigned. The team
// window holds the duty itself and this window the assignment, so both are updated. CheckClick and
// LoadFile also come in here with the pop-up hidden.
void TBattlePetStatusForm::Click(int32_t tag) {
  const player::TPlayer* p = organ_.Player();
  const TPartnerTeamLinks& team = PartnerTeamLinks();
  // The duties are the partner team window's: without it nothing happens.
  if (!p || !team.SetPartnerDuty) return;
  seams::HousingUtensils& house = housing::UtensilServices();
  const uint16_t kind = house.UsedUtensilKind();
  // While one of these two utensil kinds is in use in the player's own house, partners cannot be
  // exchanged.
  if (house.HouseOwnerId() == static_cast<uint32_t>(p->Id) && p->Id != 0 && (kind == 39105 || kind == 39100)) {
    Hide();
    Notice("目前正在訓練中，不可置換夥伴", 1000);
    return;
  }
  const uint8_t number = static_cast<uint8_t>(Row);
  // Translates the tag to the team window's duty number: 1 to 0, 2 to 1 and 3 to 4.
  static constexpr uint8_t kDuty[] = {0, 0, 1, 4};
  if (tag >= 1 && tag <= 3) team.SetPartnerDuty(number, kDuty[tag]);
  const actors::TFollowNpc* f = organ_.PartnerAt(organ_.PartnerRowOf(number));
  const bool isMain = f && p->MainPartnerId != 0 && static_cast<uint32_t>(f->Id) == p->MainPartnerId;
  // The main partner cannot be changed from here during a fight; the notice points to the team
  // window.
  if (organ_.InFight() && ((tag == 1 && isMain) || tag == 2)) {
    Notice("請從隊伍介面設定", 2000);
    return;
  }
  if (tag == 1) {
    organ_.TogglePartnerLineup(number, true, false);
    if (team.ClickPartnerSlot) team.ClickPartnerSlot(number);
  } else if (tag == 2) {
    organ_.TogglePartnerLineup(number, true, false);
    if (p->MainPartnerId != 0) {
      // The present main partner gives up his post, so he is found by id and moved into the
      // line-up, if there is room.
      for (int32_t n = 1; n <= kOrganRows; ++n) {
        const actors::TFollowNpc* m = organ_.PartnerAt(organ_.PartnerRowOf(n));
        if (m && static_cast<uint32_t>(m->Id) == p->MainPartnerId) {
          organ_.TogglePartnerLineup(n, false, true);
          break;
        }
      }
    }
    // Matters when the chosen partner is already the main one: the loop above may just have
    // assigned him, and this takes him out again.
    organ_.TogglePartnerLineup(number, true, false);
    if (team.ClickPartnerSlot) team.ClickPartnerSlot(number);
  } else if (tag == 3) {
    // Passing isMain lets the main partner be recalled from the map into the line-up.
    organ_.TogglePartnerLineup(number, false, isMain);
  }
  Hide();
}

TBattleHelpStatusForm::TBattleHelpStatusForm(TBattleOrganForm& organ) : organ_(organ) {
  Name = "TBattleHelpStatusForm";
  Visible = 0;
  MakeDutyPopUp(*this, {"Btn_Await", "Btn_AssignFight_1"}, Buttons, [this](int32_t t) { Click(t); });
}

void TBattleHelpStatusForm::Paint() {
  // Row indexes the duty buttons below, so a pop-up without a valid row is not drawn.
  if (Row < 1 || Row > kOrganRows) return;
  X = organ_.X + 373;
  Y = organ_.Y + organ_.DutyButtons[Row]->Y - 51;
  widgets::TQo_Form::Paint();
}

void TBattleHelpStatusForm::Hide() {
  widgets::TQo_Form::Hide();
  Row = 0;
}

void TBattleHelpStatusForm::Click(int32_t tag) {
  if (Row < 1 || Row > kOrganRows) return;
  SupportNpcRecord& r = organ_.SupportNpcs[Row];
  // What is refused depends on the present setting: a selected entry cannot be changed if it is
  // locked, and an unselected one cannot be selected if it is forbidden.
  const bool refused = r.Selected ? organ_.IsLockedSupport(r.Id) : organ_.IsForbidden(r.Id);
  if (!refused) {
    if (tag == 1) r.Selected = 0;
    if (tag == 2) r.Selected = 1;
  }
  Hide();
}

// ---- the receivers
void RegisterLineupMessages(net::TFConnect& connect) {
  auto on = [&connect](int sub, void (TBattleOrganForm::*handler)(const net::BodyReader&)) {
    connect.RegisterReceiver(net::MsgBattleOrgan, sub, [handler](const net::BodyReader& body) {
      if (TBattleOrganForm* form = BattleOrganForm()) (form->*handler)(body);
    });
  };
  // For messages whose body is not read.
  auto plain = [&connect](int sub, void (TBattleOrganForm::*handler)()) {
    connect.RegisterReceiver(net::MsgBattleOrgan, sub, [handler](const net::BodyReader&) {
      if (TBattleOrganForm* form = BattleOrganForm()) (form->*handler)();
    });
  };
  on(11, &TBattleOrganForm::RevSupportNpcs);
  on(12, &TBattleOrganForm::RevForbidden);
  on(13, &TBattleOrganForm::RevOpen);
  plain(14, &TBattleOrganForm::ClearData);
  plain(15, &TBattleOrganForm::RevStopCg);
  plain(16, &TBattleOrganForm::RevHealDone);
  plain(17, &TBattleOrganForm::RevHealNoPoints);
}

}  // namespace fight
