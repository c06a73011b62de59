#pragma once
// The game hall, a scene of its own east of 溪畔: one attendant or machine
// per game, each with a click event of its own (event NPC and event indexes
// 1.., so each one's slot is its index). A click starts the game the way the
// server starts it: the mini-games with their start (57/1), the board game
// with its sign-up, seat and new game.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// The hall's map: a floor of its own, every cell open.
inline constexpr int32_t kGameHallWidth = 1024, kGameHallHeight = 768;
inline constexpr uint16_t kGameHallFloorPicture = 10103;

// The game a place starts: a mini-game id of the manager, or the board game.
inline constexpr uint8_t kHallBoardGame = 0;
struct GameHallPlace {
  uint16_t Index;  // event NPC and event index, also the slot the client gives it
  uint16_t NpcId;
  uint8_t GameId;  // kHallBoardGame for the board game
  TPoint At;
  const char* NameUtf8;
};
// The arcade machines in two rows, gomoku and the board game, then the
// timed games, in the order of the hall's rows.
inline constexpr GameHallPlace kGameHallPlaces[] = {{1, 20250, 8, {260, 260}, "吃角子老虎"},
                                                    {2, 20251, 10, {360, 260}, "拉霸機"},
                                                    {3, 20252, 19, {460, 260}, "爆擊拉霸機"},
                                                    {4, 20253, 11, {560, 260}, "拼拼樂"},
                                                    {5, 20254, 12, {660, 260}, "拼拼樂二"},
                                                    {6, 20255, 14, {760, 260}, "拼拼樂三"},
                                                    {7, 20256, 7, {260, 420}, "夾娃娃機"},
                                                    {8, 20257, 9, {360, 420}, "拳擊機"},
                                                    {9, 20258, 6, {460, 420}, "扭蛋機"},
                                                    {10, 20259, 16, {560, 420}, "翻翻樂"},
                                                    {11, 20260, 20, {660, 420}, "挖寶機"},
                                                    {12, 20261, 18, {260, 560}, "五子棋館主"},
                                                    {13, 20262, kHallBoardGame, {380, 560}, "自摸棋莊家"},
                                                    {14, 20263, 29, {500, 560}, "砍樹小哥"},
                                                    {15, 20264, 13, {600, 560}, "接寶小妹"},
                                                    {16, 20265, 17, {700, 560}, "南瓜農夫"}};
// The place that starts game `id` (kHallBoardGame for the board game).
const GameHallPlace& GameHallPlaceOf(uint8_t id);

testkit::EveMember GameHallEvents();
// Its member of Data\Ground.MMG and its floor of pic\map.Jmg.
testkit::PackMember GameHallMap();
testkit::ArchiveMember GameHallFloor();
std::vector<testkit::TableRow> GameHallNpcRows();
testkit::TableRow GameHallSceneRow();

}  // namespace mkdata
