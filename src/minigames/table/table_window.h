#pragma once
// What the table-game windows share: they stand at the bottom of their
// window manager's order, write their amounts with the 16-pixel text, draw
// the dice faces and reach the records the mini-games owner keeps.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "minigames/minigame_seams.h"
#include "widgets/windows/form.h"

namespace minigames {

// The records of the program's mini-games owner; nullptr while there is none.
TMiniGameServices* TableServices();
// The window at z-order position 0 of its manager.
void KeepAtBottom(widgets::TQo_GrBasic& window);
// Plain 16-pixel text (colours as the text writer takes them).
void TableText(int32_t x, int32_t y, const std::string& big5, TColor colour, int32_t wrap = 0);
// A die's face 1..6 of the faces strip, its lower middle at (x, y); other
// values draw nothing.
void DrawDieFace(uint8_t value, int32_t x, int32_t y);
// The local player's carried gold, 0 without one.
int32_t CarriedGold();
// 57/1 with the manager's result byte, the table windows' way out.
void SendTableLeave();
// A betting table coming up takes the main screen as a game does; the last
// one closing gives it back.
void TableOpened();
void TableClosed();

}  // namespace minigames
