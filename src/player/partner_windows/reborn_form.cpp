/*
 * Runs two revival conversations, one paid in stars and one by prayer, out of server messages and
 * dialogue box answers. The list messages fill PartnerList or PrayerList, and a later message asks
 * over what is stored, so a list must arrive before its question. Each question rebuilds
 * choiceEntries_, which turns the answered line back into a list index, and the answers pass
 * through the Choose and Answer methods until a message goes out or Close ends the talk. A step
 * that opens another box can wait in pending_ until the frame pass runs it. The prayer also needs
 * PrayerTick on scene draws to get from the choice to its message.
 */
#include "player/partner_windows/reborn_form.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "media/effects/frame_lights.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/progress_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/partner_windows/partner_windows_common.h"
#include "seams/events.h"
#include "seams/events_item_windows.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"

namespace player {
namespace {

using partner_windows::Local;
using partner_windows::Notice;
using partner_windows::SafeName;
using partner_windows::Tables;
using Dialogue = widgets::TTalkBoxService::Dialogue;

// Set by the constructor and cleared by the destructor; the receivers look it up for each message
// and drop the message while it is null.
TWy_RebornForm* g_reborn = nullptr;

// Number of the Talk row whose text is spoken when the star conversation has no partner to offer.
constexpr uint16_t kNoPartnerTalk = 31314;
constexpr uint8_t kMapNpcKind = 3;

widgets::TTalkBoxService& Boxes() { return widgets::TalkBoxes(); }

// Empty without tables. The question still adds a line for an empty name, so line numbers keep
// matching choiceEntries_.
std::string NpcName(uint16_t id) {
  const gamedb::TGameTables* tables = Tables();
  return tables ? SafeName(tables->Npc.NameOf(id)) : std::string();
}

// Index 0 counts as not found, so id 0, missing tables and an id without a row all give false.
bool NpcKnown(uint16_t id) {
  const gamedb::TGameTables* tables = Tables();
  return tables && id != 0 && tables->Npc.IndexOf(id) != 0;
}

// 0 without tables or without a row; RebornStarPrice turns that into price 0, which ends the star
// conversation.
uint8_t GrowKeyOf(uint16_t id) {
  const gamedb::TGameTables* tables = Tables();
  const uint16_t index = tables ? tables->Npc.IndexOf(id) : 0;
  return index != 0 ? tables->Npc.Rows().U8(index, gamedb::NpcOffset::GrowKey) : 0;
}

// What the carried bag holds of an item, counted until `need` is reached.
int32_t CarriedCount(uint16_t itemId, int32_t need) {
  TPlayer* p = Local();
  // The last stack is added whole, so the result can exceed the need: for 4, stacks of 3 and 5
  // give 8. Callers therefore compare with >=. Without a local player the loop does not run and
  // the result is 0.
  int32_t held = 0;
  for (int32_t slot = 1; p && slot <= kBagSlots && held < need; ++slot) {
    const actors::TThing& t = p->Bag[static_cast<size_t>(slot)];
    if (t.ItemId == itemId) held += t.Count;
  }
  return held;
}

// A logic_error from sending is logged and not passed on, so the callers still reach their closing
// steps and the event script is not left waiting.
void Send(uint8_t sub, uint16_t partnerId) {
  try {
    net::SendProgressWord({net::MsgReborn, sub, partnerId});
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("revival answer not sent: ") + e.what());
  }
}

}  // namespace

// The key is the index into the prices: key 3 costs 6, while key 0 and keys from 7 on give 0.
uint8_t RebornStarPrice(uint8_t growKey) {
  static constexpr uint8_t kPrices[] = {0, 2, 4, 6, 5, 8, 6};
  return growKey < std::size(kPrices) ? kPrices[growKey] : 0;
}

TWy_RebornForm::TWy_RebornForm() {
  Name = "TWy_RebornForm";
  SetPicture("", 0, 0, 0, 0, 0, 0, 0, 0, 0);
  Visible = 0;
  FillSpeaker();
  for (size_t row = 0; row < PartnerPanels.size(); ++row) {
    auto* panel = new TWy_MiniPetInfo(this);
    panel->FigureOffset = {8, 2};
    panel->InfoOffset = {153, 2};
    panel->SetLevelDigits(1);
    panel->PartnerRow = static_cast<uint8_t>(row);
    panel->Visible = 0;
    PartnerPanels[row] = panel;
  }
  // Set last, so that a receiver finds the object only once its speaker and panels are in place.
  g_reborn = this;
}

TWy_RebornForm::~TWy_RebornForm() {
  // The check keeps the pointer of another object that has registered itself since.
  if (g_reborn == this) g_reborn = nullptr;
}

TWy_RebornForm* RebornForm() { return g_reborn; }

// Starts from an empty figure, so nothing of an earlier speaker stays. The name needs the tables;
// the prayer question calls this again and picks it up if they were missing at construction.
void TWy_RebornForm::FillSpeaker() {
  SpeakerFigure = {};
  SpeakerFigure.Id = kPriestNpcId;
  SpeakerFigure.PersonKind = kMapNpcKind;
  SpeakerFigure.NpcId = kPriestNpcId;
  const gamedb::TGameTables* tables = Tables();
  if (tables) SpeakerFigure.Name = tables->Npc.NameOf(kPriestNpcId);
}

void TWy_RebornForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // A step still waiting would otherwise open its box after the conversation has ended.
  pending_ = nullptr;
  base::Service<seams::EventsItemWindows>().ContinueScript();
}

void TWy_RebornForm::Close() {
  // The waiting flag and the walk lock are released before Hide, because Hide lets the script
  // continue and it should not resume with them still set.
  base::Service<seams::Events>().SetWaitingWindow(false);
  if (TPlayer* p = Local()) p->WalkLocked = 0;
  Hide();
}

void TWy_RebornForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  base::Service<seams::MainForm>().HideForCharacterWindows();
}

// There is one slot: a second call replaces the step still waiting and starts the pause anew.
void TWy_RebornForm::After(std::function<void()> step) {
  pending_ = std::move(step);
  pendingSince_ = widgets::FrameTime();
}

void TWy_RebornForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  widgets::TQo_FixedForm::FramePass(device);
  // The exchange empties the slot before the step runs. The step may call After, or Close, which
  // clears pending_; without the exchange that would destroy the function while it is running.
  if (pending_ && widgets::FrameTime() - pendingSince_ >= kRevivalPauseMs) std::exchange(pending_, nullptr)();
}

// ---- the lists

void TWy_RebornForm::RevPartnerList(const net::BodyReader& body) {
  // The count is at byte 2 and the 11-byte records start at byte 3: grow key, A, B, then X and Y
  // with four bytes each. Clearing first keeps entries of a longer earlier list from staying
  // behind.
  PartnerList.fill({});
  const uint8_t count = body.U8(2);
  if (count > kRevivalEntries)
    platform::LogWarning("revival list of " + std::to_string(count) + " partners: the first 50 kept");
  const gamedb::TGameTables* tables = Tables();
  // A count beyond the body keeps the whole records it holds.
  const size_t held = body.Size() > 3 ? (body.Size() - 3) / 11 : 0;
  if (count > held) platform::LogWarning("revival list cut: " + std::to_string(held) + " whole records kept");
  // The smallest of the three limits wins: a count of 5 in a 25-byte body gives held = (25 - 3) /
  // 11 = 2, so entries 1 and 2 are read, at bytes 3 and 14.
  for (size_t k = 1; k <= std::min<size_t>({count, held, kRevivalEntries}); ++k) {
    const size_t at = 3 + (k - 1) * 11;
    const uint8_t growKey = body.U8(at);
    TEntry& e = PartnerList[k];
    // The record carries a grow key, not an NPC id. A key outside the range, or missing tables,
    // gives NpcId 0, and the question skips such an entry.
    e.NpcId = tables && growKey >= 1 && growKey <= gamedb::kNpcGrowKeyLimit ? tables->Npc.IdOfGrowKey(growKey) : 0;
    e.A = body.U8(at + 1);
    e.B = body.U8(at + 2);
    e.X = body.U32(at + 3);
    e.Y = body.U32(at + 7);
  }
}

// Changes the list only while a conversation is shown, and removes the first entry with this id.
void TWy_RebornForm::RevPartnerGone(const net::BodyReader& body) {
  const uint16_t id = body.U16(2);
  if (Visible == 0) return;
  for (size_t k = 1; k <= kRevivalEntries; ++k) {
    if (PartnerList[k].NpcId != id) continue;
    // Entries k+1..50 move down one place. Entry 50 would then stand twice, so it is cleared; for
    // k = 50 the range is empty and the clearing alone removes it.
    std::move(PartnerList.begin() + static_cast<std::ptrdiff_t>(k) + 1, PartnerList.end(),
              PartnerList.begin() + static_cast<std::ptrdiff_t>(k));
    PartnerList[kRevivalEntries] = {};
    return;
  }
}

// Fills the same PartnerList as the full list, from one grow key byte per partner starting at byte
// 3, so RevAskPartner works after either message. Level, HP and SP stay 0.
void TWy_RebornForm::RevPartnerIds(const net::BodyReader& body) {
  PartnerList.fill({});
  const uint8_t count = body.U8(2);
  if (count > kRevivalEntries)
    platform::LogWarning("revival ids of " + std::to_string(count) + " partners: the first 50 kept");
  const gamedb::TGameTables* tables = Tables();
  const size_t held = body.Size() > 3 ? body.Size() - 3 : 0;
  for (size_t k = 1; k <= std::min<size_t>({count, held, kRevivalEntries}); ++k) {
    const uint8_t growKey = body.U8(2 + k);
    PartnerList[k].NpcId =
        tables && growKey >= 1 && growKey <= gamedb::kNpcGrowKeyLimit ? tables->Npc.IdOfGrowKey(growKey) : 0;
  }
}

void TWy_RebornForm::RevPrayerList(const net::BodyReader& body) {
  PrayerList.fill({});
  // Back to idle, so a prayer still playing is dropped: PrayerTick no longer draws or sends for
  // it.
  PrayerState = kIdle;
  const uint8_t count = body.U8(2);
  if (count > kPrayerEntries)
    platform::LogWarning("prayer list of " + std::to_string(count) + " partners: the first 10 kept");
  const size_t held = body.Size() > 3 ? (body.Size() - 3) / 2 : 0;
  // These records are two-byte NPC ids, not grow keys: entry 1 is at byte 3, entry 2 at byte 5.
  for (size_t k = 1; k <= std::min<size_t>({count, held, kPrayerEntries}); ++k)
    PrayerList[k].NpcId = body.U16(1 + 2 * k);
}

// ---- revival paid in stars

void TWy_RebornForm::RevAskPartner() {
  Show();
  base::Service<seams::Events>().SetWaitingWindow(true);
  std::string choices;
  choiceEntries_.clear();
  for (size_t k = 1; k <= kRevivalEntries; ++k) {
    if (PartnerList[k].NpcId == 0) continue;
    choices += NpcName(PartnerList[k].NpcId) + "\r";
    choiceEntries_.push_back(static_cast<uint8_t>(k));
  }
  // With nobody to choose, the speaker says the Talk text, empty if its row is missing, and the
  // conversation ends without a question.
  if (choiceEntries_.empty()) {
    const gamedb::TGameTables* tables = Tables();
    const uint16_t row = tables ? tables->Talk.IndexOf(kNoPartnerTalk) : 0;
    const std::string text = row != 0 ? tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text) : std::string();
    Boxes().SayAs(Dialogue::Talk, SpeakerFigure, text, nullptr);
    Close();
    return;
  }
  Boxes().AskChoiceAs(
      Dialogue::Ask, SpeakerFigure, base::Big5Text("請問想為那位夥伴祈禱讓他復活？"), choices,
      [this](int32_t line) { ChoosePartner(line); }, [this] { Close(); });
}

void TWy_RebornForm::ChoosePartner(int32_t line) {
  // Lines count from 0. An answer outside the last question's lines ends the conversation instead
  // of reading past choiceEntries_.
  if (line < 0 || static_cast<size_t>(line) >= choiceEntries_.size()) return Close();
  ChosenLine = choiceEntries_[static_cast<size_t>(line)];
  const uint16_t id = PartnerList[ChosenLine].NpcId;
  const uint8_t growKey = GrowKeyOf(id);
  if (!NpcKnown(id) || growKey == 0) return Close();
  TPlayer* p = Local();
  // The free partner row is checked before the price is asked, so a player without one never gets
  // to the payment.
  if (!p || p->FreePartnerRow() == 0) {
    Close();
    Notice(base::Big5Text("夥伴NPC已滿"), 2000);
    return;
  }
  const std::string price = std::to_string(RebornStarPrice(growKey));
  // Both the price question and the handling of its answer wait for the pause, each with its own
  // After. The price is captured by value because this method has returned by the time the step
  // runs.
  After([this, price] {
    Boxes().AskChoiceAs(
        Dialogue::Talk, SpeakerFigure,
        base::Big5Text("為這位夥伴祈禱讓他復活需要花費") + price + base::Big5Text("顆星星，請問是否願意？"),
        base::Big5Text("願意\r不願意\r"), [this](int32_t c) { After([this, c] { AnswerStarPrice(c); }); },
        [this] { Close(); });
  });
}

void TWy_RebornForm::AnswerStarPrice(int32_t choice) {
  if (choice == 1) return Close();
  if (choice != 0) return;
  // The partner and the price are worked out again from ChosenLine instead of being handed through
  // the box. For grow key 3 the price is 6, so stacks of 4 and 2 stars are enough.
  const uint16_t id = ChosenLine >= 1 && ChosenLine <= kRevivalEntries ? PartnerList[ChosenLine].NpcId : 0;
  const int32_t price = RebornStarPrice(GrowKeyOf(id));
  if (price == 0) return Close();
  if (CarriedCount(kStarItemId, price) >= price) {
    ChosenPartnerId = id;
    // Only the request goes out; no star is taken from the bag here.
    Send(11, ChosenPartnerId);
  } else {
    Boxes().SayAs(Dialogue::Talk, SpeakerFigure, base::Big5Text("抱歉，你的星星數不足"), nullptr);
    ChosenLine = 0;
    ChosenPartnerId = 0;
  }
  Close();
}

void TWy_RebornForm::RevPrayerText() {
  Boxes().SayAs(Dialogue::Talk, SpeakerFigure, base::Big5Text("萬能的父啊，在#n/#n的祈禱下，請展現神蹟吧！"), nullptr);
}

// ---- revival by prayer

void TWy_RebornForm::RevAskPrayer() {
  Show();
  base::Service<seams::Events>().SetWaitingWindow(true);
  FillSpeaker();
  std::string choices;
  // Shared with the star question: each new question overwrites the line mapping of the one
  // before.
  choiceEntries_.clear();
  for (size_t k = 1; k <= kPrayerEntries; ++k) {
    if (PrayerList[k].NpcId == 0) continue;
    choices += NpcName(PrayerList[k].NpcId) + "\r";
    choiceEntries_.push_back(static_cast<uint8_t>(k));
  }
  if (choiceEntries_.empty()) {
    Boxes().SayAs(Dialogue::Cg, SpeakerFigure, base::Big5Text("沒有需要被復活的夥伴"), nullptr);
    Close();
    return;
  }
  Boxes().AskChoiceAs(
      Dialogue::Story, SpeakerFigure, base::Big5Text("請問想為那位夥伴祈禱讓他復活？"), choices,
      [this](int32_t line) { ChoosePrayerPartner(line); }, [this] { Close(); });
}

// On success this does not close: the object stays shown, and the script waiting, until PrayerTick
// has seen the effect through.
void TWy_RebornForm::ChoosePrayerPartner(int32_t line) {
  if (line < 0 || static_cast<size_t>(line) >= choiceEntries_.size()) return Close();
  PrayerLine = choiceEntries_[static_cast<size_t>(line)];
  PrayerPartnerId = PrayerList[PrayerLine].NpcId;
  if (!NpcKnown(PrayerPartnerId)) return Close();
  PrayerState = kPraying;
  // Made at the first prayer and kept for later ones. Without a picture database it stays null,
  // and PrayerTick then goes straight on to the answer.
  if (!PrayerEffect) {
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    if (db) PrayerEffect = std::make_unique<media::TMLight>(*db);
  }
  if (PrayerEffect) PrayerEffect->Start("S10035", 12, 1, 150);
}

void TWy_RebornForm::PrayerTick() {
  TPlayer* p = Local();
  if (PrayerState != kPraying || !p || p->SceneNo != kPrayerScene) return;
  actors::THumManage* people = actors::HumManage();
  actors::THuman* priest = people ? people->EventNpc(1) : nullptr;
  // Without the priest the prayer still plays out, so the conversation ends.
  if (PrayerEffect) PrayerEffect->Draw(priest ? priest->ScreenX : 0, (priest ? priest->ScreenY : 0) + 100);
  if (PrayerEffect && !PrayerEffect->IsFinished()) return;
  // Leaving kPraying makes the later draws return at the top, so the answer is sent once per
  // prayer.
  PrayerState = kPrayed;
  Send(23, PrayerPartnerId);
  Close();
}

// Relies on PrayerPartnerId from the earlier choice, which Close leaves untouched. Cancelling goes
// to EndScene, as the picture story opened here must end too.
void TWy_RebornForm::RevConfirmRevive() {
  base::Service<seams::Events>().OpenPictureStory(kReviveStoryScene, 2);
  Boxes().AskChoiceAs(
      Dialogue::Story, SpeakerFigure, base::Big5Text("你要復活") + NpcName(PrayerPartnerId) + base::Big5Text("嗎?"),
      base::Big5Text("願意\r不願意\r"), [this](int32_t c) { AnswerRevive(c); }, [this] { EndScene(); });
}

void TWy_RebornForm::AnswerRevive(int32_t choice) {
  const gamedb::TGameTables* tables = Tables();
  const std::string refusal = base::Big5Text("抱歉，你的") +
                              (tables ? SafeName(tables->Item.NameOf(kPrayerItemId)) : std::string()) +
                              base::Big5Text("數不足");
  if (choice == 0) {
    // Without the prayer item nothing is sent, and the picture story stays open until the refusal
    // box calls EndScene; hence the early return past the closing steps.
    if (CarriedCount(kPrayerItemId, 1) < 1) {
      Boxes().SayAs(Dialogue::Cg, SpeakerFigure, refusal, [this] { EndScene(); });
      return;
    }
    Send(24, PrayerPartnerId);
  }
  base::Service<seams::Events>().EndPictureStory();
  Close();
}

void TWy_RebornForm::EndScene() {
  base::Service<seams::Events>().EndPictureStory();
  Close();
}

// The receivers look the form up when a message arrives, not here, so registering does not need
// the form to exist yet.
void RegisterRevivalMessages(net::TFConnect& connect) {
  using Handler = void (TWy_RebornForm::*)(const net::BodyReader&);
  const auto with = [&connect](uint8_t sub, Handler handler) {
    connect.RegisterReceiver(net::MsgReborn, sub, [handler](const net::BodyReader& body) {
      if (TWy_RebornForm* form = RebornForm()) (form->*handler)(body);
    });
  };
  using Bare = void (TWy_RebornForm::*)();
  const auto bare = [&connect](uint8_t sub, Bare handler) {
    connect.RegisterReceiver(net::MsgReborn, sub, [handler](const net::BodyReader&) {
      if (TWy_RebornForm* form = RebornForm()) (form->*handler)();
    });
  };
  with(11, &TWy_RebornForm::RevPartnerList);
  connect.RegisterReceiver(net::MsgReborn, 12, [](const net::BodyReader&) {
    if (TWy_RebornForm* form = RebornForm()) form->Show();
  });
  with(13, &TWy_RebornForm::RevPartnerGone);
  with(14, &TWy_RebornForm::RevPartnerIds);
  bare(15, &TWy_RebornForm::RevAskPartner);
  bare(16, &TWy_RebornForm::RevPrayerText);
  with(21, &TWy_RebornForm::RevPrayerList);
  bare(22, &TWy_RebornForm::RevAskPrayer);
  bare(23, &TWy_RebornForm::RevConfirmRevive);
}

}  // namespace player
