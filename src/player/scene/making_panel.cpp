// The making panel: how far the making job at a house utensil has come, as a
// 47-pixel bar under whoever makes the items, and the job's total and
// remaining seconds that the production windows show.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "actors/sprite_world.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"

namespace player {
namespace {

constexpr int32_t kLastJob = 5;
constexpr int32_t kBarWidth = 47, kMakingPanelBarHeight = 3;
constexpr double kMsPerDay = 86400000.0;
// Bits 0..3 of the bonus take these percentages off the making time.
constexpr int32_t kBonusPercents[4] = {15, 2, 3, 3};

// Found by name, loaded as a plain bitmap when absent; -1 when missing.
int32_t PanelPicture(media::TQo_CachePicDB& pictures, const std::string& name) {
  int32_t index = pictures.GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(pictures, name, 0, 0, 1);
    index = pictures.GetPicIndex(name);
  }
  return index;
}

uint16_t MakingMinutes(uint16_t product, uint16_t variant) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return 0;
  const uint16_t row = tables->Compound2.FindRow(product, variant);
  return row == 0 ? 0 : tables->Compound2.Rows().U16(row, gamedb::CompoundOffset::Word27);
}

struct TPanel {
  TPlayer& Player;
  actors::THuman& Under;  // the person the panel hangs under
  bool Drawn;             // false: only the times are kept
  bool OwnVariant;        // the job's own formula row; the partner's panel reads the first row

  void Run() {
    const int32_t j = Player.MakingJobNo;
    if (j < 0 || j > kLastJob) throw RangeFault("making job " + std::to_string(j) + " outside 0..5");
    if (j == 0) return;
    const std::optional<seams::HousingUtensils::MakingJob> job = base::Service<seams::HousingUtensils>().MakingJobAt(j);
    if (!job || job->ProductId == 0 || job->Active == 0) return;
    media::TQo_CachePicDB* pictures = Drawn ? Player.Pictures() : nullptr;
    const int32_t frame = pictures ? PanelPicture(*pictures, "Panel_makeThingTimeForm_1") : -1;
    const int32_t bar = pictures ? PanelPicture(*pictures, "Panel_makeThingTime_1") : -1;
    if (frame >= 0) pictures->DrawTo(frame, Under.ScreenX - 25, Under.ScreenY + 20, nullptr);

    int64_t total = int64_t{MakingMinutes(job->ProductId, OwnVariant ? job->Variant : 0)} * 60 * job->Quantity;
    total = total * Percent(j) / 100;
    Player.MakingTotalSeconds = static_cast<int32_t>(total);
    total = std::max<int64_t>(total, 1);
    const double elapsed = std::ceil((platform::GetClock().Now() - Player.MakingStart) * kMsPerDay);
    const int64_t done = (int64_t{job->DoneMs} + static_cast<int64_t>(elapsed)) / 1000;
    Player.MakingLeftSeconds = static_cast<int32_t>(std::clamp<int64_t>(total - done, INT32_MIN, INT32_MAX));
    const int64_t width = done > total ? kBarWidth : std::max<int64_t>(done, 0) * kBarWidth / total;
    if (bar >= 0)
      pictures->DrawRectTo(bar, Under.ScreenX - 24, Under.ScreenY + 21,
                           {0, 0, static_cast<int32_t>(width), kMakingPanelBarHeight}, nullptr);
  }

  // The timed effect of the job cuts the time to a tenth; otherwise the bonus bits count.
  int32_t Percent(int32_t job) const {
    if (base::Service<seams::Hud>().IsEffectOn(job)) return 10;
    int32_t percent = 100;
    for (int bit = 0; bit < 4; ++bit)
      if (Player.FurnitureEffectBits & (1u << bit)) percent -= kBonusPercents[bit];
    return percent;
  }
};

}  // namespace

int32_t TPlayer::DrawMakingPanel() {
  TPanel{*this, *this, WorkingPartnerRow == 0, true}.Run();
  return 0;
}

void TPlayer::DrawMakeThingPanel(actors::THuman& partner) { TPanel{*this, partner, true, false}.Run(); }

void TPlayer::DrawWorkingPartnerPanel(int32_t row) {
  actors::TFollowNpc* f = PartnerFollower(row);
  if (!f || f->Id == 0 || f->OwnerId != static_cast<uint32_t>(Id) || static_cast<uint32_t>(f->Id) != WorkingPartnerId)
    return;
  if (base::Service<seams::HousingUtensils>().HouseOwnerId() != static_cast<uint32_t>(Id) ||
      RoomByte != WorkingPartnerRoom)
    return;
  DrawMakeThingPanel(*f);
}

}  // namespace player
