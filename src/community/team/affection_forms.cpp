/*
 * Shows six relationship values of a partner NPC as gauges, in a small window that Paint redraws
 * and in a full-screen window that FramePass draws over. Both read the values from the local
 * player while drawing, so the windows store just the NPC id. The full-screen window is also a
 * question from the server: RevOpen marks it as opened by the server, PlaceClick stores a place,
 * and Hide sends the answer and lets the waiting script run on. Each constructor puts its window
 * in a file-wide pointer if that is still empty, and the accessors hand that pointer out.
 */
#include "community/team/affection_forms.h"

#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "gamedb/game_tables.h"
#include "items/windows/throw_num_menu.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

TEmotionForm* theEmotion = nullptr;
TSightSeeForm* theSightSee = nullptr;

constexpr int32_t kGaugeMax = 100;

void AffectionFormsText(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, kWhite, 0, 200, 16, big5, nullptr, 0, 0);
}

// The six values as gauges with their numbers beside, from `top`; the fifth
// row sits `gap` below the fourth instead of 18.
void DrawValues(uint32_t npcId, int32_t gaugeX, int32_t numberX, int32_t top, int32_t gap) {
  actors::THumManage* people = actors::HumManage();
  const player::TPlayer* me = people ? &player::LocalPlayerOf(*people) : nullptr;
  seams::Hud& hud = base::Service<seams::Hud>();
  int32_t y = top;
  for (uint8_t i = 1; i <= 6; ++i) {
    // Without a player the rows are still drawn, with 0 in each.
    const int32_t v = me ? me->PartnerClassStat(npcId, i) : 0;
    hud.DrawGauge(kGaugeMax, v, gaugeX, y);
    AffectionFormsText(numberX, y - 2, std::to_string(v));
    // With top 77 and gap 30 the rows land at 77, 95, 113, 131, 161 and 179.
    y += i == 4 ? gap : 18;
  }
}

void AffectionFormsDrawPicture(const char* name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  if (const int32_t index = db->GetPicIndex(name); index >= 0) db->Draw(index, x, y, 1, 0);
}

}  // namespace

TEmotionForm* EmotionForm() { return theEmotion; }
TSightSeeForm* SightSeeForm() { return theSightSee; }

TEmotionForm::TEmotionForm() {
  Name = "TEmotionForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Emotion", .W = 222, .H = 231, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_s_1", 200, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_1", 69, 203, 88, 25);
  close->SetHint("[ESC]");
  close->OnClick = [this] { Hide(); };
  if (!theEmotion) theEmotion = this;
}

TEmotionForm::~TEmotionForm() {
  // A second instance never took the pointer, so its end must not clear it.
  if (theEmotion == this) theEmotion = nullptr;
}

void TEmotionForm::ShowFor(uint32_t npcId) {
  NpcId = npcId;
  Show();
}

void TEmotionForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const std::string name = tables ? tables->Npc.NameOf(static_cast<int32_t>(NpcId)) : std::string();
  // Centres the name in 87 pixels at 8 pixels a byte: 6 bytes give (87 - 48) / 2 = 19, so the text
  // starts at 74 + 19 + 1 = 94.
  AffectionFormsText(at.X + 74 + (87 - 8 * static_cast<int32_t>(name.size())) / 2 + 1, at.Y + 52, name);
  DrawValues(NpcId, at.X + 85, at.X + 185, at.Y + 77, 30);
}

TSightSeeForm::TSightSeeForm() {
  Name = "TSightSeeForm";
  SetPicture("", 0, 0, 800, 600, 0, 0, 0, 0, 0);
  Visible = 0;
  for (int32_t n = 1; n <= 6; ++n) {
    // Three places to a row: n = 5 falls in column 1 of row 1, counted from 0, at 616, 189.
    widgets::TQo_FixedButton* place = widgets::PictureButton(
        this, "Btn_SightSee" + std::to_string(n), 544 + 72 * ((n - 1) % 3), 114 + 75 * ((n - 1) / 3), 72, 75);
    place->Tag = n;
    place->OnClickTag = [this](int32_t tag) { PlaceClick(tag); };
    Places[static_cast<size_t>(n)] = place;
  }
  if (!theSightSee) theSightSee = this;
}

TSightSeeForm::~TSightSeeForm() {
  if (theSightSee == this) theSightSee = nullptr;
}

void TSightSeeForm::RevOpen(const net::BodyReader& body) {
  if (body.U8(2) != 1) return;
  NpcId = body.U16(3);
  OpenedByServer = true;
  Show();
}

void TSightSeeForm::PlaceClick(int32_t place) {
  if (place < 1 || place > 6) return;
  // Hide sends ChosenPlace, so it has to be stored first.
  ChosenPlace = static_cast<uint8_t>(place);
  Hide();
}

void TSightSeeForm::Show() {
  if (Visible) return;
  widgets::TQo_FixedForm::Show();
  // Cleared on opening, so closing without a pick answers 0.
  ChosenPlace = 0;
}

void TSightSeeForm::Hide() {
  if (Visible && OpenedByServer) {
    // Cleared before anything is sent, so a further Hide sends no second answer.
    OpenedByServer = false;
    net::SendSightseeingByte(ChosenPlace);
    if (items::TNB_ThrowThingNumMenu* numbers = items::CurrentThrowNumMenu(); numbers && numbers->Visible)
      numbers->Hide();
    // The script that waits on the choice goes on.
    events::ContinueScript();
    events::SetStepHold(false);
  }
  widgets::TQo_FixedForm::Hide();
}

void TSightSeeForm::FramePass(widgets::TQo_HInputDevice& Device) {
  widgets::TQo_FixedForm::FramePass(Device);
  // Tested after the base pass, so a window closed in that pass draws nothing more.
  if (!Visible) return;
  AffectionFormsDrawPicture("Icon_ChoosePlace", 550, 90);
  AffectionFormsDrawPicture("Form_LoveDetail", 550, 350);
  AffectionFormsDrawPicture("Form_LoveDetail_2", 550, 450);
  DrawValues(NpcId, 617, 717, 357, 48);
}

void RegisterSightseeingMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgSightseeing, 1, [](const net::BodyReader& body) {
    if (TSightSeeForm* form = SightSeeForm()) form->RevOpen(body);
  });
}

}  // namespace community
