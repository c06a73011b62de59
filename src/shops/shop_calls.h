#pragma once
// The shops as the folders above them call them: the money windows, the
// stores a scene change hides, the item mall and the points balance. Without
// the window a call names, it does nothing and answers empty. The table
// games derive their stake windows from the money menu
// (shops/business/money_menu.h), the other header of the face.
#include <cstdint>

namespace widgets {
class TQo_Editor;
class TQo_GrBasic;
}  // namespace widgets

namespace shops {

// ---- the windows a scene change hides
widgets::TQo_GrBasic* InterWindow();
widgets::TQo_GrBasic* MoneyAccountWindow();
widgets::TQo_GrBasic* WareMenuWindow();
widgets::TQo_GrBasic* ThingSaleWindow();

// ---- the money windows
void ToggleMoneyMenu();  // TNB_MoneyMenu.Toggle
void ToggleWareMenu();
// The owner's pick of the ATM's question: 0 deposit window, 1 transfer
// window, 2 the exchange (62/60); the three windows are hidden first.
void AtmChoice(int32_t index);
// The piggy-bank utensil clicked: its window opens for that utensil.
void OpenPiggyBank(uint16_t utensilId);
// An amount editor of the money windows: digits only, `most` characters,
// right or left aligned, in the colour, with its first text.
widgets::TQo_Editor* AmountEditor(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                  int32_t most, bool right, uint32_t colour, const char* text);

// ---- the item mall and the points
void ResetEightTwelveCounter();
void ResetItemMall();
bool MallGoodsListed();
// The mall just shown from the main buttons: its try-on undone.
void ResetMallTryOn();
bool MallOrCartShown();
void MallRelease();
// The running mini-game was started from the mall's game corner.
bool MallStartedGame();
// The end of a mini-game: one started from the mall's game corner shows
// the mall again and asks for the points balance.
void ShowMallAfterGame();
bool EightTwelveShown();
// The 8/12 window asked for the balance quietly (the flag is cleared): it is
// not shown in a notice.
bool TakeEightTwelveQuiet();
// A points balance from the server to the windows waiting for it: the 8/12
// window takes it while it shows none, then the mall's purchase or the shown
// mall. True when the mall took it (nothing else is to show it).
bool TakePointBalance(int32_t balance);

}  // namespace shops
