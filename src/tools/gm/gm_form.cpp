/*
 * Turns clicks on the game-master console into network requests and memo lines, and sends the
 * timed broadcasts. Letter clicks collect player ids in Selection; the reply button then stores
 * the text in one of the manager's slots and only queries the player, and the manager sends the
 * stored text once that player is reported online. Target ids travel through the shared action
 * record, which ConsoleValues packs into a console request. Broadcast rows change state in
 * confirmation callbacks, and a running row sends only when BroadcastTick is called.
 */
#include "tools/gm/gm_form.h"

#include <limits>
#include <optional>

#include "base/service.h"
#include "base/text_cut.h"
#include "net/messages/tools/gm_console_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "tools/gm/gm_manage.h"

namespace tools {

namespace {

constexpr uint8_t kChannelValues[] = {1, 2, 4, 8, 16, 32, 64};
// The most minutes the 32-bit tick count can measure.
constexpr uint32_t kMaxMinutes = std::numeric_limits<uint32_t>::max() / 60000u;

// An interval box's text as whole minutes the tick count can measure.
std::optional<uint32_t> WholeMinutes(const std::string& text) {
  const std::optional<int64_t> minutes = WholeNumber(text);
  if (!minutes || *minutes > kMaxMinutes) return std::nullopt;
  return static_cast<uint32_t>(*minutes);
}

// A selected writer's id as the letters grid shows it.
std::optional<uint32_t> SelectedId(const std::string& text) {
  const std::optional<int64_t> id = WholeNumber(text);
  if (!id || *id > 0xFFFFFFFF) return std::nullopt;
  return static_cast<uint32_t>(*id);
}

}  // namespace

void TGmForm::ShowForm() {
  Visible = true;
  if (OnShown) OnShown();
}

void TGmForm::CheckBox3Click() {
  int sum = 0;
  // With the first two boxes ticked, as at the start, the sum is 1 + 2 = 3, the text Label26
  // begins with.
  for (std::size_t i = 0; i < MuteChannels.size(); ++i) sum += MuteChannels[i] ? kChannelValues[i] : 0;
  Label26 = std::to_string(sum);
}

void TGmForm::TreeView1Click(std::size_t node) {
  if (node >= Locations.size()) return;
  const TLocation& place = Locations[node];
  Edit6 = std::to_string(place.Scene);
  Edit7 = std::to_string(place.X);
  Edit8 = std::to_string(place.Y);
}

void TGmForm::StringGrid5Click(std::size_t row) {
  if (row == 0 || row >= StringGrid5.size()) return;
  const std::string id = StringGrid5[row][0];
  // Without Ctrl a click starts a new selection, so the ids and the memo are reset together; with
  // Ctrl it adds to both.
  if (!MultiSelect) {
    Selection.clear();
    Memo8 = {B5("傳送玩家")};
  }
  Selection.push_back(id);
  Memo8.push_back(B5("玩家ID: ") + id);
}

void TGmForm::Button46Click() {
  if (Edit4.empty() || Selection.empty()) return;
  for (const std::string& text : Selection) {
    const std::optional<uint32_t> id = SelectedId(text);
    if (!id) continue;
    record_.Targets.D = *id;
    const uint16_t slot = manager_.FindFreeReplySlot();
    record_.MailSlot = slot;
    // Without a slot the reply could never be delivered: the player is not
    // asked for, and the console says so.
    if (slot == 0) {
      Memo5.push_back(B5("回信空間已滿,未傳送給玩家ID: ") + text);
      continue;
    }
    // The slot is filled before the query goes out, so the reply is in place when RevPlayerOnline
    // looks for it. Filling it also makes FindFreeReplySlot give the next selected player another
    // slot.
    manager_.Slots[slot] = {slot, static_cast<int32_t>(*id), Edit4, platform::GetClock().Now()};
    net::SendGmPlayerQuery(*id, player::LocalPlayerId());
  }
}

void TGmForm::Button47Click() {
  Selection.clear();
  Memo8 = {B5("傳送玩家")};
}

void TGmForm::Button48Click() {
  for (const std::string& text : Selection) {
    const std::optional<uint32_t> id = SelectedId(text);
    if (!id) continue;
    record_.Targets.D = *id;
    net::SendGmPlayerQuery(*id, player::LocalPlayerId());
  }
}

void TGmForm::Button61Click() {
  Memo11.clear();
  IpPageShown = false;
  ActivePage = kFunctionPage;
}

void TGmForm::Button55Click() { base::Service<seams::MainForm>().ShowWindow("TNoticeBoardForm"); }

void TGmForm::Button62Click() {
  if (GSIDEdit.empty()) return;
  if (GSIDEdit.size() > kMaxServerIdBytes) {
    platform::LogWarning("the server id is longer than " + std::to_string(kMaxServerIdBytes) + " bytes: not sent");
    return;
  }
  net::SendGmConsole(43, ConsoleValues());
}

net::GmConsole TGmForm::ConsoleValues() const {
  const GmTargets& t = record_.Targets;
  return {t.B,   t.C,   t.D,    t.E,      t.F,
          0,     0,     IDEdit, StrEdit,  ComboBox1,
          Memo6, Edit1, Edit3,  GSIDEdit, player::LocalPlayerId()};
}

void TGmForm::BtnStartClick(int index) {
  TBroadcastRow& row = Rows.at(static_cast<std::size_t>(index));
  if (row.Running) return;
  const std::optional<uint32_t> minutes = WholeMinutes(row.Minutes);
  if (!minutes) {
    platform::LogWarning("broadcast row " + std::to_string(index + 1) +
                         " not started: its interval is no whole number of minutes up to " +
                         std::to_string(kMaxMinutes));
    return;
  }
  // The cut comes before the question is built, so the confirmation shows the shortened text,
  // which the row also keeps.
  row.Message = base::CutForWire(row.Message, static_cast<int>(kMaxBroadcastBytes));
  const std::string question =
      B5("訊息：") + row.Message + "\r" + row.Minutes + B5(" 分鐘發話一次") + "\r" + B5("你確定要輸出該訊息嗎?") + "\r";
  // The callback holds the index and the checked interval by value and looks the row up again, so
  // it does not depend on this call's locals. Text typed into the minutes box later does not
  // change the interval confirmed here.
  confirm_(question, [this, index, interval = *minutes] {
    TBroadcastRow& started = Rows.at(static_cast<std::size_t>(index));
    started.Running = true;
    started.Interval = interval;
    started.LastSent = platform::GetClock().TickCount();
  });
}

void TGmForm::BtnStopClick(int index) {
  if (!Rows.at(static_cast<std::size_t>(index)).Running) return;
  confirm_(B5("是否停止此則發話?"), [this, index] { Rows.at(static_cast<std::size_t>(index)).Running = false; });
}

void TGmForm::Button59Click() {
  for (TBroadcastRow& row : Rows) row.Running = false;
}

void TGmForm::BroadcastTick() {
  const uint32_t now = platform::GetClock().TickCount();
  const uint32_t own = player::LocalPlayerId();
  for (TBroadcastRow& row : Rows) {
    if (!row.Running || !net::BroadcastDue(now, row.LastSent, row.Interval)) continue;
    net::SendGmBroadcast({own, row.Message});
    // Counting on from now, not from the moment the row fell due, lets a late frame delay the next
    // send without a burst of catch-up messages.
    row.LastSent = now;
  }
}

}  // namespace tools
