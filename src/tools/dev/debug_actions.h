#pragma once
// The developer menu's buttons as plain actions: each needs the developer
// switch, then, for most, the staff right its button names; they show or
// toggle other windows, set a pointer pick mode, flip two bytes of the
// player, or send developer requests.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tools {

// What the menu keeps between clicks.
struct TDebugMenuState {
  std::string ScriptEdit = "001";  // the edit field; also known as NumberEdit
  std::string AttrCommand;         // the last attribute command (8/2); also known as CommandText
  std::string DisconnectArg;       // the last code byte (67/1); also known as CodeText
  int32_t TestFightNo = 0;
};

enum class TDebugButton : uint8_t {
  Equip,            // "裝備"
  Skin,             // "Skin"
  FightSound,       // "戰音"
  ForceDisconnect,  // "強斷線"
  BankItem,         // "錢莊物"
  BankGold,         // "錢莊金"
  Gold,             // "金錢"
  Trade,            // "交易"
  PartnerTrade,     // "易將"
  Mining,           // "挖礦"
  Delete,           // "刪除"
  Restore,          // "加血"
  Agreement,        // "使用合約"
  TestMix,          // "測混p"
  Car,              // "汽車"
  Carpet,           // "飛毯"
  GainExp,          // "得經驗值"
  StarsOpen,        // "星座開"
  TestFight,        // "測戰鬥"
  Close,            // "關閉"
};

// The staff right a button asks for; 0 for none.
uint8_t DebugRight(TDebugButton button);
// One click. Without the developer switch, or without the right, nothing.
void DebugClick(TDebugButton button, TDebugMenuState& menu);

// The number editor's reading: leading blanks, then a sign and decimal
// digits, or "$", "x", "X", "0x", "0X" and at most eight significant
// hexadecimal digits (the 32-bit pattern). Anything after, trailing blanks
// included, makes it no number.
std::optional<int32_t> ReadMenuNumber(std::string_view text);
// The attribute command: target (0 the player, 1..10 a partner row), count,
// then each code with its signed 32-bit value.
std::string AttrCommand(uint8_t target, std::initializer_list<std::pair<uint8_t, int32_t>> entries);

}  // namespace tools
