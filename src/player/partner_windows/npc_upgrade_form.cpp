/*
 * Lets the local player pick a partner that may be reborn and sends the request for it. Show pairs
 * the fitting bag items with the fitting partners, then SetupFigures fills the left side with the
 * partner as it is and the right with its reborn form, and LoadSkills reads the skills of both.
 * The order matters, as each step reads what the ones before it left: Candidates, Index and Shown.
 * The arrows repeat the last two steps, and OkClick tests the conditions again before sending. One
 * received message opens the window and another may bring a result notice.
 */
#include "player/partner_windows/npc_upgrade_form.h"

#include <stdexcept>

#include "actors/dress/equip_layers.h"
#include "actors/persons/follow_npc.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/partner_windows/partner_windows_common.h"
#include "seams/events.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"

namespace player {
namespace {

using partner_windows::DrawPicture;
using partner_windows::Local;
using partner_windows::Notice;
using partner_windows::SafeName;
using partner_windows::Tables;
using partner_windows::Text16;
namespace ItemOff = gamedb::ItemOffset;
namespace NpcOff = gamedb::NpcOffset;

TQo_NPCUpgradeForm* g_upgrade = nullptr;

constexpr int32_t kFormW = 422, kFormH = 360;
constexpr int32_t kSkillSide = 32;
constexpr TColor kTipShade = 0xF98B3D;  // RGB(61, 139, 249) as 0x00BBGGRR
constexpr TColor kTipFrame = 0xFF0000;
// The reborn form's attribute words in the NPC record, Attr1..Attr5.
constexpr uint16_t kNewAttrWords[] = {NpcOff::Word50, NpcOff::Word46, NpcOff::Word48, NpcOff::Word54, NpcOff::Word52};

// Figure 1, skill 2 gives x 93 + 201 + 72 = 366. Paint and FramePass both use this, so the tips
// stay on the icons.
TPoint SkillSquare(int32_t figure, int32_t skill) { return {93 + 201 * figure + 36 * skill, 48}; }

}  // namespace

TQo_NPCUpgradeForm::TQo_NPCUpgradeForm() {
  Name = "TQo_NPCUpgradeForm";
  widgets::SetUpForm(*this, {.Picture = "form_NPCUpgrade", .W = kFormW, .H = kFormH, .WholeRectangle = true}, {378, 0});
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", kFormW - 23, 5, 17, 17);
  CloseButton->SoundOnRelease = 1;
  CloseButton->CanBeDefault = 0;
  OkButton = widgets::PictureButton(this, "btn_ok_1", 113, 314, 70, 25);
  CancelButton = widgets::PictureButton(this, "btn_cancel", 238, 314, 70, 25);
  for (widgets::TQo_FixedButton* b : {OkButton, CancelButton}) b->Color = kWhite;
  LeftArrow = widgets::PictureButton(this, "Arrow_L2", 42, 132, 27, 19);
  RightArrow = widgets::PictureButton(this, "Arrow_R2", 155, 132, 27, 19);
  CloseButton->OnClick = [this] { Hide(); };
  CancelButton->OnClick = [this] { Hide(); };
  OkButton->OnClick = [this] { OkClick(); };
  LeftArrow->OnClick = [this] { PrevClick(); };
  RightArrow->OnClick = [this] { NextClick(); };
  for (auto& figure : Figures) figure = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  // -1 marks a picture not loaded: Paint loads an element icon on first need, and FramePass gives
  // no tip for such a skill.
  ElementPictures.fill(-1);
  for (auto& row : SkillPictures) row.fill(-1);
  g_upgrade = this;
}

TQo_NPCUpgradeForm::~TQo_NPCUpgradeForm() {
  if (g_upgrade == this) g_upgrade = nullptr;
}

TQo_NPCUpgradeForm* NpcUpgradeForm() { return g_upgrade; }

// Returns the NPC id that the item in a bag slot turns this partner into, or 0 when the slot, the
// item or the partner does not fit. BuildCandidates, SetupFigures and OkClick all rely on this one
// test, so a change here moves the list, the preview and the request together.
uint16_t TQo_NPCUpgradeForm::RebornFormOf(int32_t slot, uint16_t partnerId) {
  const TPlayer* p = Local();
  const gamedb::TGameTables* tables = Tables();
  if (!p || !tables || slot < 1 || slot > kBagSlots) return 0;
  const uint16_t item = p->Bag[static_cast<size_t>(slot)].ItemId;
  const uint16_t index = item != 0 ? tables->Item.IndexOf(item) : 0;
  if (index == 0) return 0;
  const gamedb::TTableFile& rows = tables->Item.Rows();
  // Both effect kinds must be the rebirth effect: the first value names the partner the item is
  // for, the second its new form.
  if (rows.U8(index, ItemOff::Class) != kRebirthItemClass || rows.U16(index, ItemOff::EffectKind1) != kRebirthEffect ||
      rows.U16(index, ItemOff::EffectKind2) != kRebirthEffect || rows.I32(index, ItemOff::EffectValue1) != partnerId)
    return 0;
  const int32_t reborn = rows.I32(index, ItemOff::EffectValue2);
  // The range check comes before the cast, which would turn 70000 into 4464, a different id.
  return reborn > 0 && reborn <= 0xFFFF ? static_cast<uint16_t>(reborn) : 0;
}

void TQo_NPCUpgradeForm::Show() {
  widgets::TQo_FixedForm::Show();
  Index = 0;
  BuildCandidates();
  SetupFigures();
  LoadSkills();
}

// Close, Cancel and OK all end here, so the event step is marked done whether or not a request was
// sent.
void TQo_NPCUpgradeForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  base::Service<seams::Events>().SetStepDone(true);
}

void TQo_NPCUpgradeForm::SetColor(TColor colour) {
  widgets::TQo_FixedForm::SetColor(colour);
  TextEffect = colour == kWhite ? 2 : 0;
}

// Candidates and CandidateItems grow together: entry Index of one is the partner row, of the other
// the bag slot that fits it. A partner with two fitting items is listed twice, and two partners
// can share one item.
void TQo_NPCUpgradeForm::BuildCandidates() {
  Candidates.clear();
  CandidateItems.clear();
  TPlayer* p = Local();
  if (!p) return;
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    for (uint8_t row = 1; row <= kPartnerRows; ++row) {
      const actors::TFollowNpc* f = p->PartnerFollower(row);
      if (!f || f->Id == 0 || f->Level < kRebirthLevel || f->Friendliness < kRebirthFriendliness) continue;
      if (RebornFormOf(slot, static_cast<uint16_t>(f->Id)) == 0) continue;
      Candidates.push_back(row);
      CandidateItems.push_back(static_cast<uint8_t>(slot));
    }
  }
}

void TQo_NPCUpgradeForm::SetupFigures() {
  // Cleared first, so a side that cannot be filled keeps NpcId 0, which Paint and LoadSkills skip.
  Shown = {};
  TPlayer* p = Local();
  const gamedb::TGameTables* tables = Tables();
  if (!p || Index >= Candidates.size()) return;
  const actors::TFollowNpc* f = p->PartnerFollower(Candidates[Index]);
  if (f && f->Id != 0) {
    TShownValues& left = Shown[0];
    Figures[0]->Assign(*f);
    Figures[0]->SetAction(17);
    left.NpcId = static_cast<uint16_t>(f->Id);
    left.Level = f->Level;
    left.MaxHp = f->MaxHp, left.MaxSp = f->MaxSp;
    // Entry 0 is a filler, so the attributes count 1..5 as in Paint. The right side must keep the
    // same order, or the two columns would compare different attributes.
    left.Attr = {0, f->Stat27, f->Stat28, f->Stat29, f->Stat30, f->Stat33};
    left.Friendliness = f->Friendliness;
    if (tables) left.Element = tables->Npc.Byte57Of(f->Id);
    const uint16_t reborn = RebornFormOf(CandidateItems[Index], left.NpcId);
    const uint16_t index = tables && reborn != 0 ? tables->Npc.IndexOf(reborn) : 0;
    if (index != 0) {
      TShownValues& right = Shown[1];
      Figures[1]->SetNpcData(reborn);
      Figures[1]->SetAction(17);
      right.NpcId = reborn;
      right.Level = 1;
      for (size_t k = 0; k < std::size(kNewAttrWords); ++k)
        right.Attr[k + 1] = tables->Npc.Rows().U16(index, kNewAttrWords[k]);
      // Uses the level 1 set above, with Attr[3] behind the HP maximum and Attr[5] behind the SP
      // maximum; the attribute loop must have run first.
      right.MaxHp = tables->Calculator.FormulaValueA(1, static_cast<uint16_t>(right.Attr[3]), 0, 0);
      right.MaxSp = tables->Calculator.FormulaValueB(1, static_cast<uint16_t>(right.Attr[5]), 0, 0);
      right.Friendliness = kRebirthFriendliness;
      right.Element = tables->Npc.Byte57Of(reborn);
    }
  }
}

void TQo_NPCUpgradeForm::LoadSkills() {
  const gamedb::TGameTables* tables = Tables();
  if (!tables || Candidates.empty()) return;
  for (size_t i = 0; i < 2; ++i) {
    // Emptied before the id is tested, so a side without an NPC shows no icons from the candidate
    // before.
    SkillPictures[i].fill(-1);
    SkillNames[i].fill({});
    const uint16_t id = Shown[i].NpcId;
    const uint16_t index = id != 0 ? tables->Npc.IndexOf(id) : 0;
    if (index == 0) continue;
    for (size_t j = 0; j < 3; ++j) {
      const uint16_t skill = tables->Npc.Rows().U16(index, static_cast<uint16_t>(NpcOff::Skills + 2 * j));
      if (skill == 0) continue;
      SkillPictures[i][j] = widgets::LoadedPicture("icon_sk" + std::to_string(skill));
      SkillNames[i][j] = tables->Skill.NameOf(skill);
    }
  }
}

void TQo_NPCUpgradeForm::NextClick() {
  if (Candidates.empty()) return;
  const uint8_t before = Index;
  // Wraps at the end: with 3 candidates, 2 goes to 0. A single candidate comes back to itself, and
  // the return below then spares the reloading.
  Index = Index + 1u >= Candidates.size() ? 0 : static_cast<uint8_t>(Index + 1);
  if (Index == before) return;
  SetupFigures();
  LoadSkills();
}

void TQo_NPCUpgradeForm::PrevClick() {
  if (Candidates.empty()) return;
  const uint8_t before = Index;
  // Index 0 of 3 goes to 2; the empty list was turned away above, as size() - 1 would wrap.
  Index = Index == 0 ? static_cast<uint8_t>(Candidates.size() - 1) : static_cast<uint8_t>(Index - 1);
  if (Index == before) return;
  SetupFigures();
  LoadSkills();
}

// Reads the bag and the partner rows anew instead of relying on the conditions found in Show,
// since either may have changed while the window was open.
void TQo_NPCUpgradeForm::OkClick() {
  TPlayer* p = Local();
  bool sent = false;
  const actors::TFollowNpc* c = p && Index < Candidates.size() ? p->PartnerFollower(Candidates[Index]) : nullptr;
  const uint16_t id = c ? static_cast<uint16_t>(c->Id) : 0;
  for (int32_t slot = 1; c && id != 0 && slot <= kBagSlots; ++slot) {
    if (RebornFormOf(slot, id) == 0) continue;
    for (uint8_t row = 1; row <= kPartnerRows; ++row) {
      const actors::TFollowNpc* f = p->PartnerFollower(row);
      if (!f || f->Id != id || f->Level < kRebirthLevel || f->Friendliness < kRebirthFriendliness) continue;
      RebirthRow = row;
      // A send that throws is logged and leaves sent as it was, so the window still closes and,
      // with nothing sent, the failure notice appears.
      try {
        net::SendRebirthByte(row);
        sent = true;
      } catch (const std::logic_error& e) {
        platform::LogWarning(std::string("rebirth request not sent: ") + e.what());
      }
      break;
    }
  }
  if (!sent) Notice(base::Big5Text("條件不符轉生失敗"), 1200);
  Hide();
}

void TQo_NPCUpgradeForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (Candidates.empty()) return;
  const TPoint at = GetScreenPos();
  media::TDrawNumber* numbers = media::EffectObjects().Numbers;
  for (int32_t i = 0; i < 2; ++i) {
    const TShownValues& v = Shown[static_cast<size_t>(i)];
    if (v.NpcId == 0) continue;
    actors::THuman& figure = *Figures[static_cast<size_t>(i)];
    figure.ScreenX = figure.MapX = at.X + 107 + 202 * i;
    figure.ScreenY = figure.MapY = at.Y + 185;
    figure.SlotCode = -2;  // PickKey
    actors::TDrawArgs args;
    args.Alpha = 255;
    figure.DrawFigure(args);
    Text16(at.X + 21 + 200 * i, at.Y + 90, SafeName(figure.Name), Color, 100, 20, TextEffect);
    if (v.Element >= 1 && v.Element <= 4) {
      int32_t& element = ElementPictures[v.Element];
      // Loaded on first need and kept while the form lives; an index that is still negative is
      // tried again on the next paint.
      if (element < 0) element = widgets::LoadedPicture("icon_0" + std::to_string(v.Element));
      if (media::TQo_CachePicDB* db = widgets::PictureDatabase(); db && element >= 0)
        db->DrawClipped(element, at.X + 170 + 200 * i, at.Y + 90, {0, 0, 28, 28}, 1, 0);
    }
    for (int32_t j = 0; j < 3; ++j) {
      const TPoint s = SkillSquare(i, j);
      DrawPicture(SkillPictures[static_cast<size_t>(i)][static_cast<size_t>(j)], at.X + s.X, at.Y + s.Y);
    }
    if (numbers) {
      numbers->DrawNumber(at.X + 42 + 202 * i, at.Y + 66, v.Level, 6, 9, false, false);
      numbers->DrawNumber(at.X + 74 + 202 * i, at.Y + 204, v.MaxHp, 6, 9, false, false);
      numbers->DrawNumber(at.X + 74 + 202 * i, at.Y + 220, v.MaxSp, 6, 9, false, false);
    }
    // Lines 1..7: Attr1, Attr2, Attr3, none, Attr5, Attr4, friendliness.
    const int32_t lines[7] = {v.Attr[1], v.Attr[2], v.Attr[3], -1, v.Attr[5], v.Attr[4], v.Friendliness};
    for (int32_t j = 0; j < 7; ++j) {
      // -1 leaves a gap but keeps the spacing: j = 4 stands at 203 + 13 * 4 = 255.
      if (lines[j] < 0) continue;
      const std::string text = std::to_string(lines[j]) + (i == 1 ? "+?" : "");
      media::TextWriter.TextOutSmall(at.X + 150 + 202 * i, at.Y + 203 + 13 * j, TextEffect, Color, 0, 60, 13, text,
                                     nullptr, 0);
    }
  }
}

void TQo_NPCUpgradeForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  widgets::TQo_FixedForm::FramePass(device);
  const TPoint at = GetScreenPos();
  const TPoint mouse = device.GetMousePos();
  for (int32_t i = 0; i < 2; ++i) {
    for (int32_t j = 0; j < 3; ++j) {
      if (SkillPictures[static_cast<size_t>(i)][static_cast<size_t>(j)] < 0) continue;
      const TPoint s = SkillSquare(i, j);
      const int32_t x = at.X + s.X, y = at.Y + s.Y;
      // The left and top edges count, the right and bottom do not; squares 36 apart and 32 wide
      // never overlap, so at most one tip shows.
      if (mouse.X < x || mouse.X >= x + kSkillSide || mouse.Y < y || mouse.Y >= y + kSkillSide) continue;
      widgets::DrawTextTip(x, y, SkillNames[static_cast<size_t>(i)][static_cast<size_t>(j)], kWhite, kTipShade,
                           kTipFrame);
      break;
    }
  }
}

void RegisterRebirthMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgPartnerUpgrade, 2, [](const net::BodyReader&) {
    // Before the window is made NpcUpgradeForm() is null, and the message then does nothing.
    if (TQo_NPCUpgradeForm* form = NpcUpgradeForm()) form->Show();
  });
  connect.RegisterReceiver(net::MsgPartnerUpgrade, 1, [](const net::BodyReader& body) {
    if (const auto notice = net::RebirthResultNotice(net::RebirthByte::Decode(body).Value))
      Notice(base::Big5Text(notice->Utf8), static_cast<int32_t>(notice->Ms));
  });
}

}  // namespace player
