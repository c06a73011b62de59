// THumManage's label passes of the house room and the player city: the same
// names, stall signs and bubbles as the world's overhead pass, walked in the
// order those scenes draw their figures, so nearer labels cover farther ones.
#include <exception>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "platform/system/log.h"
#include "seams/fight.h"
#include "seams/housing_room.h"
#include "seams/minigames.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Draws names, stall signs, emblems and bubbles for the house room and the player city.
// DrawHouseLabels walks the room cell by cell, in one or two passes, over the persons listed in
// House; DrawCityLabels walks the depth-sorted City list that BuildCityList fills, so that list
// must be built first. DrawPlayerEmblems is a separate pass for emblems, which takes its people
// from the city list or from the scene's draw list. The drawing itself is left to drawer_.
constexpr int32_t kFirstColumn = 27, kLastColumn = 44, kFirstRow = 15, kLastRow = 50;
constexpr uint8_t kFigureDrawn = 1, kLabelDrawn = 2;
constexpr int32_t kUpperRoom = 10003;

// Right and bottom are outside: with Left 27 and Right 44, column 43 is in and 44 is out. Grown
// moves both edges out by one, so that column 44 counts too.
bool InRect(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }
TRect Grown(TRect r) { return {r.Left, r.Top, r.Right + 1, r.Bottom + 1}; }

}  // namespace

// One true condition is enough to hide the labels. The drawing methods below do not ask this
// themselves.
bool THumManage::LabelsHidden(uint16_t scene) {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  seams::MainForm& form = base::Service<seams::MainForm>();
  // A shown dialogue or question box covers the labels of every person.
  return base::Service<seams::PlayerValues>().Camping() || games.MiniGameRunning() || games.ConundrumShown() ||
         base::Service<seams::Fight>().InFight() || gamedb::IsScene10079Or10095(scene) || !form.SceneReady() ||
         form.DialogueBoxShown();
}

// Later calls cover earlier ones, so a speech bubble lies over the name, stall sign and emblem of
// its own person.
void THumManage::DrawPersonLabels(THuman& person, bool withEmblem) {
  drawer_->DrawInfo(person);
  drawer_->DrawStallSign(person);
  if (withEmblem) drawer_->DrawEmblem(person);
  drawer_->DrawBubble(person);
}

void THumManage::DrawHouseLabels() {
  seams::HouseRoom& room = base::Service<seams::HouseRoom>();
  const uint8_t mode = base::Service<seams::PlayerValues>().HouseMode();
  DrawHouseLabelPass(Grown(room.RoomRect(mode)), false);
  // Modes 5 and 6 can have a second zone, drawn after the room so that its labels lie on top.
  // Without a map the view is 0 and the second pass is left out.
  if (mode != 5 && mode != 6) return;
  const world::TMap* map = Map();
  const int32_t view = map ? map->Backgrounds[1].Picture : 0;
  // The stairs and opening views (10193, 10196) show no upper room.
  if (view != kUpperRoom) return;
  DrawHouseLabelPass(Grown(room.ZoneRect(mode == 5 ? 7 : 4)), true);
}

void THumManage::DrawHouseLabelPass(const TRect& zone, bool secondPass) {
  const uint8_t mode = base::Service<seams::PlayerValues>().HouseMode();
  const TRect zone4 = base::Service<seams::HouseRoom>().ZoneRect(4);
  // In the first pass mode 5 leaves out RoomByte 6, and mode 6 leaves out those who have neither
  // RoomByte 6 nor a cell in zone 4. The second pass uses that latter test in both modes. The
  // local player and his own partners are drawn without asking.
  const auto skipped = [&](const THuman& p, const RecHousePerson& e) {
    const bool outside4 = !InRect(zone4, e.CellX, e.CellY);
    if (secondPass) return p.RoomByte != 6 && outside4;
    return (mode == 5 && p.RoomByte == 6) || (mode == 6 && p.RoomByte != 6 && outside4);
  };
  for (int32_t y = kFirstRow; y <= kLastRow; ++y) {
    for (int32_t x = kFirstColumn; x <= kLastColumn; ++x) {
      if (!InRect(zone, x, y)) continue;
      // The cell's count lets the search through the persons stop early: an empty cell costs no
      // search, and a cell of two ends at the second one handled.
      const uint16_t count = House.HouseCellCounts[x - kHouseFirstColumn][y - kHouseFirstRow];
      uint16_t handled = 0;
      for (uint16_t n = 1; n <= House.HousePersonCount && handled < count; ++n) {
        const RecHousePerson& e = House.HousePersons[n];
        if (e.CellX != x || e.CellY != y || House.HousePersonDrawn[n] != kFigureDrawn) continue;
        // Marked as soon as it is visited, so a second pass over an overlapping zone does not draw
        // the same labels again.
        House.HousePersonDrawn[n] = kLabelDrawn;
        ++handled;
        if (e.Kind == kDrawLocalPlayer) {
          DrawPersonLabels(LocalPlayer(), true);
        } else if (e.Kind == kDrawPlayer) {
          THuman* p = Player(e.Ref);
          if (p && !skipped(*p, e)) DrawPersonLabels(*p, true);
        } else if (e.Kind == kDrawPartner && e.Ref >= 1 && e.Ref <= 10) {
          // Refs 1 to 10 are the local player's partner rows; above that the ref is the owner's
          // slot plus 10, so 13 is the partner of player 3.
          drawer_->DrawPartnerInfo(e.Ref);
        } else if (e.Kind == kDrawPartner && e.Ref > 10) {
          // Another player's active partner: its owner's room and its own cell.
          THuman* owner = Player(e.Ref - 10);
          if (owner && !skipped(*owner, e)) drawer_->DrawPartnerInfo(e.Ref);
        }
      }
    }
  }
}

void THumManage::DrawPlayerEmblems() {
  const uint16_t scene = base::Service<seams::PlayerValues>().Scene();
  if (!ShowActors) return;
  if (gamedb::IsScene61001Group(scene)) {
    for (int32_t i = 1; i <= City.CityCount && i < kCityItems; ++i) {
      const RecCityDrawItem& item = City.CityItems[static_cast<std::size_t>(i)];
      // The catch sits inside the loop, so a fault costs one emblem and the rest are still drawn.
      try {
        if (item.Kind == kCityLocal) {
          drawer_->DrawEmblem(LocalPlayer());
        } else if (item.Kind == kCityPlayer) {
          if (THuman* p = Player(item.Ref)) drawer_->DrawEmblem(*p);
        }
      } catch (const std::exception& fault) {
        platform::LogWarning(std::string("city emblem skipped: ") + fault.what());
      }
    }
    return;
  }
  // In a free house mode DrawHouseLabels already draws the emblems with the other labels; going on
  // would draw them twice.
  if (gamedb::IsHomeScene(scene) && gamedb::IsPlayerModeFree(base::Service<seams::PlayerValues>().HouseMode())) return;
  for (int32_t i = 1; i <= DrawCount; ++i) {
    const RecSceneDrawItem& item = DrawItems[i];
    if (item.Kind == kDrawLocalPlayer) {
      drawer_->DrawEmblem(LocalPlayer());
    } else if (item.Kind == kDrawPlayer) {
      if (THuman* p = Player(item.Ref)) drawer_->DrawEmblem(*p);
    }
  }
}

void THumManage::DrawCityLabels() {
  for (int32_t i = 1; i <= City.CityCount && i < kCityItems; ++i) {
    const RecCityDrawItem& item = City.CityItems[static_cast<std::size_t>(i)];
    try {
      if (item.Kind == kCityLocal) {
        DrawPersonLabels(LocalPlayer());
      } else if (item.Kind == kCityPlayer) {
        if (THuman* p = Player(item.Ref)) DrawPersonLabels(*p);
      } else if (item.Kind == kCityPartner && item.Ref >= 1 && item.Ref <= 10) {
        drawer_->DrawPartnerInfo(item.Ref);
      } else if (item.Kind == kCityPartner && item.Ref > 10) {
        // The owner is looked up only to see that he is still there; without him his partner gets
        // no label.
        if (Player(item.Ref - 10)) drawer_->DrawPartnerInfo(item.Ref);
      }
    } catch (const std::exception& fault) {
      platform::LogWarning(std::string("city label skipped: ") + fault.what());
    }
  }
}

}  // namespace actors
