#pragma once
// What the table games' handlers share: the floating notice, the table sound
// and the seat checks.
#include <cstdint>
#include <string_view>

namespace minigames {

// The floating notice of a system text (UTF-8 here, Big5 on screen).
void TableNotice(std::string_view utf8, int32_t milliseconds);
// "Sound\SEB0010.wav" under the program directory.
void TablePieceSound();
// The date-time now.
double TableNow();

}  // namespace minigames
