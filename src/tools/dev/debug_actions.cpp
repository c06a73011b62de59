/*
 * Carries out the debug menu's buttons: they show or hide windows, send network messages or change
 * fields of the local player. DebugClick is the way in and asks Allowed before anything else. The
 * restore and experience buttons build attribute records with AttrCommand and hand them to
 * SendCommand, which keeps the payload in the menu state and sends it. Typed numbers pass through
 * ReadMenuNumber, whose empty result means unreadable text.
 */
#include "tools/dev/debug_actions.h"

#include <limits>

#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/messages/road/role_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"

namespace tools {

namespace {

constexpr uint8_t kAttrHp = 25, kAttrSp = 26, kAttrExp = 36, kAttrEnergy = 66;
// Sent for the player and for partners alike, whereas HP and SP go back to each one's own maximum.
constexpr int32_t kRestoredEnergy = 200;

seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }

void Toggle(std::string_view window) { Shell().SetWindowVisible(window, !Shell().WindowShown(window)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Developer mode is needed for every button, and without a file system it can't be checked, so the
// click is refused. A right of 0 asks for nothing more; any other has to be held by the player's
// id.
bool Allowed(TDebugButton button) {
  platform::FileSystem* files = base::Service<seams::RoadShell>().Files();
  const uint32_t id = player::LocalPlayerId();
  if (!files || !base::DeveloperMode(*files, id)) return false;
  const uint8_t right = DebugRight(button);
  return right == 0 || gamedb::HasStaffRight(static_cast<int32_t>(id), right);
}

void SendCommand(TDebugMenuState& menu, std::string command) {
  menu.AttrCommand = std::move(command);
  net::SendDebugAttributeRecords(menu.AttrCommand);
}

// One command goes out for the player as target 0 and one for each partner present; the menu state
// keeps the last of them.
void Restore(TDebugMenuState& menu, player::TPlayer& me) {
  SendCommand(menu, AttrCommand(0, {{kAttrHp, me.MaxHp}, {kAttrSp, me.MaxSp}, {kAttrEnergy, kRestoredEnergy}}));
  for (int32_t row = 1; row <= player::kPartnerRows; ++row) {
    const actors::TFollowNpc* partner = me.PartnerFollower(row);
    // Skipped rows do not shift the numbering: with row 2 empty, row 3 is still sent as target 3.
    if (!partner || !partner->Present || partner->Id == 0) continue;
    SendCommand(menu,
                AttrCommand(static_cast<uint8_t>(row),
                            {{kAttrHp, partner->MaxHp}, {kAttrSp, partner->MaxSp}, {kAttrEnergy, kRestoredEnergy}}));
  }
}

// Sends the experience missing to the next level: with a total of 5000 for that level and 4200
// held, the value is 800.
void GainExp(TDebugMenuState& menu, const player::TPlayer& me) {
  const int32_t next = me.Level + 1;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // The calculator takes the level as a byte, so from level 255 on there is no next level to ask
  // for.
  if (next > 255 || !tables) return;
  int64_t sum = 0;
  try {
    sum = tables->Calculator.TotalExpToLevel(static_cast<uint8_t>(next), me.Rebirths);
  } catch (const RangeFault&) {
    // A range fault in the calculation ends the click with nothing sent.
    return;
  }
  const int64_t need = sum - static_cast<int32_t>(me.Attr36);
  // The difference is formed in 64 bits and tested before narrowing, because a record's value has
  // 32.
  if (need < std::numeric_limits<int32_t>::min() || need > std::numeric_limits<int32_t>::max()) return;
  SendCommand(menu, AttrCommand(0, {{kAttrExp, static_cast<int32_t>(need)}}));
}

}  // namespace

// 0 means that developer mode is enough. A button without a case here falls to 105, so a new one
// asks for that right until it is listed.
uint8_t DebugRight(TDebugButton button) {
  switch (button) {
    case TDebugButton::Gold:
      return 73;
    case TDebugButton::Restore:
      return 72;
    case TDebugButton::GainExp:
      return 71;
    case TDebugButton::Skin:
    case TDebugButton::TestMix:
    case TDebugButton::Car:
    case TDebugButton::Carpet:
    case TDebugButton::StarsOpen:
    case TDebugButton::TestFight:
    case TDebugButton::Close:
      return 0;
    default:
      return 105;
  }
}

// Skips leading spaces, then reads hex after 0x, $ or x, or else a decimal with an optional sign.
// A sign before a hex prefix, a trailing space or a prefix without digits makes the text
// unreadable.
std::optional<int32_t> ReadMenuNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);
  size_t prefix = 0;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    prefix = 2;
  } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
    prefix = 1;
  }
  if (prefix != 0) {
    std::string_view digits = text.substr(prefix);
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    size_t significant = 0;
    for (char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      // Leading zeros do not count, so 0x000000001F is 31, while a ninth significant digit would
      // no longer fit in 32 bits.
      if (significant > 0 || d != 0) ++significant;
      if (significant > 8) return std::nullopt;
      value = value * 16 + static_cast<uint64_t>(d);
    }
    // Hex is taken as a bit pattern: $FFFFFFFF gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // One more than the maximum may pass here, since -2147483648 has that magnitude; the test
    // after the sign refuses it as a positive number. Leaving the loop early also keeps long texts
    // from overflowing the sum.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string AttrCommand(uint8_t target, std::initializer_list<std::pair<uint8_t, int32_t>> entries) {
  net::DebugAttributeRecords records{target, {}};
  for (const auto& [code, value] : entries) records.Entries.push_back({code, value});
  return records.Payload();
}

void DebugClick(TDebugButton button, TDebugMenuState& menu) {
  if (!Allowed(button)) return;
  // May be null, so each case that uses the player tests it first.
  player::TPlayer* me = player::LocalPlayer();
  switch (button) {
    case TDebugButton::Equip:
      return Shell().ShowWindow("TQo_EquipForm2");
    case TDebugButton::FightSound:
      return Toggle("TNB_SoundListMenu");
    case TDebugButton::ForceDisconnect: {
      const std::optional<int32_t> code = ReadMenuNumber(menu.ScriptEdit);
      // 0 and numbers above 255 are refused, so the narrowing to a byte below loses nothing.
      if (!code || *code < 1 || *code > 255) return;
      menu.DisconnectArg = std::string(1, static_cast<char>(*code));
      return net::SendProgressByte({net::MsgSkill, 1, static_cast<uint8_t>(*code)});
    }
    case TDebugButton::BankGold:
      return Toggle("TMoneyAccountForm");
    case TDebugButton::Gold:
      return Toggle("TGoldForm");
    case TDebugButton::Trade:
      return Shell().SetupMouse(9);
    case TDebugButton::PartnerTrade:
      return Shell().SetupMouse(10);
    case TDebugButton::Mining:
      // Taking the counter from 255 undoes itself: 0 becomes 255, and the next click brings 0
      // back.
      if (me) me->FightHold.Counter = static_cast<uint8_t>(255 - me->FightHold.Counter);
      return;
    case TDebugButton::Delete:
      if (me) net::SendProfileText(me->ProfileText);
      return;
    case TDebugButton::Restore:
      if (me) Restore(menu, *me);
      return;
    case TDebugButton::Agreement:
      return Toggle("Twv_Agree");
    case TDebugButton::TestMix:
      return net::FConnect().SendMsg(net::MsgMark, 4, 0);
    case TDebugButton::GainExp:
      if (me) GainExp(menu, *me);
      return;
    case TDebugButton::StarsOpen:
      if (me) me->ShowAllStars ^= 1;
      return;
    case TDebugButton::TestFight: {
      // Nothing builds the test fight's request: the number is only kept.
      if (menu.ScriptEdit.empty()) return;
      // Unreadable text counts as 0, and 0 leaves the number kept before in place.
      const int32_t v = ReadMenuNumber(menu.ScriptEdit).value_or(0);
      if (v != 0) menu.TestFightNo = v;
      return;
    }
    case TDebugButton::Close:
      return Shell().HideWindow("TYV_DebugMenu");
    default:
      return;  // "Skin", "錢莊物", "汽車", "飛毯": nothing beyond the rights
  }
}

}  // namespace tools
