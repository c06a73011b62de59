// The player city's scene form: THumManage.BuildCityList collects people,
// building slices, road walkers, farmers and air units into their own list,
// and THumManage.DrawCityScene draws it in depth order under the overlays.
#include <exception>

#include "actors/hum_manage.h"
#include "actors/scene/depth_sort.h"
#include "base/service.h"
#include "gamedb/rules/rule_predicates.h"
#include "seams/city_residents.h"
#include "seams/city_scene.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Builds the player city's draw list and paints it from back to front. BuildCityList steps the air
// units, road walkers and farmers, collects them with people and building slices through
// TCityCollector, and sorts the result by depth. DrawCityScene then walks that list, looking each
// entry up again by kind and ref, and draws the overlays last. City is the state they share, and
// the label passes read the same list, so building must come before drawing. Outside the city the
// list is left empty and nothing is drawn.
constexpr int32_t kPeopleLimit = 4021, kLimit = 4020;  // CityCount + 1 stays below these
constexpr int32_t kPersonDepth = 25, kFlatLowering = 99999, kRaisedLift = 99999, kAirDepth = 25;
constexpr int32_t kBuildingRecords = 100, kFirstExtraWalker = 20, kLastWalker = 25, kListedWalkers = 20, kFarmers = 15,
                  kSeeThroughRadius = 10;
constexpr uint16_t kViewButtonBuilding = 99;

// Appends entries in the order they are offered. The sort is stable, so among equal depths this
// order decides who is drawn later and thus on top.
class TCityCollector {
 public:
  explicit TCityCollector(TCityState& city) : c_(city) {}
  void Person(uint8_t kind, int32_t ref, int32_t depth) { Add(kPeopleLimit, {ref, 0, kind, depth}); }
  // An empty place counts towards the limit just as a real entry does.
  void Placeholder() { Add(kPeopleLimit, {}); }
  void Add(uint8_t kind, int32_t ref, int32_t depth, uint8_t sub = 0) { Add(kLimit, {ref, sub, kind, depth}); }
  // Slice 0 is not used, and a depth of 0 means there is no such slice. A depth of 40 at q 2 with
  // baseY 300 gives an entry with Sub 2 at depth 340.
  void Slices(uint8_t kind, int32_t ref, const seams::CityScene::SliceDepths& slices, int32_t baseY) {
    for (uint8_t q = 1; q < slices.size(); ++q)
      if (slices[q] != 0) Add(kind, ref, slices[q] + baseY, q);
  }

 private:
  // Entries that do not fit are dropped.
  void Add(int32_t limit, RecCityDrawItem item) {
    // Places count from 1, as SortByDepth expects. At CityCount 4018 a building slice still goes
    // to place 4019; at 4019 the next slice is dropped, while a person could still take place
    // 4020.
    if (c_.CityCount + 1 < limit) c_.CityItems[static_cast<size_t>(++c_.CityCount)] = item;
  }
  TCityState& c_;
};

bool InCity() { return gamedb::IsScene61001Group(base::Service<seams::PlayerValues>().Scene()); }

}  // namespace

void THumManage::BuildCityList() {
  City.CityCount = 0;
  // Cleared before the scene test, so no entries from an earlier visit remain after leaving the
  // city.
  City.CityItems.fill({});
  if (!InCity()) return;
  TCityCollector list(City);
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  seams::CityScene& city = base::Service<seams::CityScene>();
  seams::CityResidents& residents = base::Service<seams::CityResidents>();
  if (City.ShowPeople) {
    // Read once, so that the player and partner sweeps cover the same slots even if highSlot_
    // changes on the way.
    const int32_t n = highSlot_;
    list.Person(kCityLocal, 1, LocalPlayer().MapY + kPersonDepth);
    for (int32_t row = 1; row <= 10; ++row) {
      const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners.Partner(row);
      if (partner && partner->Shown && partner->NpcId != 0)
        list.Person(kCityPartner, row, partner->Ground.Y + kPersonDepth);
      else
        list.Placeholder();
    }
    for (int32_t s = 1; s <= n; ++s) {
      const THuman* p = Player(s);
      if (!p) UpdateCount();
      if (p && p->Id != 0)
        list.Person(kCityPlayer, s, p->MapY + kPersonDepth);
      else
        list.Placeholder();
    }
    // Partners follow in a sweep of their own, after all the players, so at equal depth a partner
    // is drawn over a player. The ref is the owner's slot plus 10, which keeps it clear of the
    // local rows 1 to 10.
    for (int32_t s = 1; s <= n; ++s) {
      const THuman* p = Player(s);
      if (!p) UpdateCount();
      const std::optional<seams::PlayerPartners::PartnerPlace> partner =
          p && p->Id != 0 ? partners.ShownPartnerOf(s) : std::nullopt;
      if (partner && partner->NpcId != 0)
        list.Person(kCityPartner, s + 10, partner->Ground.Y + kPersonDepth);
      else
        list.Placeholder();
    }
  }
  for (int32_t r = 1; r <= kBuildingRecords; ++r) {
    try {
      const std::optional<seams::CityScene::Building> b = city.BuildingRecord(r);
      // Flat buildings sink below the rest so that people walk over them: base 500 with a slice of
      // 30 gives -99469 in place of 530.
      if (b && b->BuildingId != 0) list.Slices(kCityBuilding, r, b->Slices, b->Base.Y - (b->Flat ? kFlatLowering : 0));
    } catch (const std::exception&) {
      // a faulty record is left out
    }
  }
  if (const std::optional<seams::CityScene::Placed> preview = city.PlacingPreview())
    list.Slices(kCityPreview, 0, preview->Slices, preview->Point.Y);
  // The step comes before the positions are read, here and for the roads and farmers below.
  // Building the list twice in one frame would therefore also step them twice.
  residents.StepAirUnits();
  for (int32_t k = 1; k <= residents.AirUnitCount(); ++k)
    if (const std::optional<seams::CityResidents::AirUnit> unit = residents.AirUnitAt(k))
      list.Add(kCityAirUnit, k, unit->Raised ? unit->MapY + kRaisedLift : unit->MapY - kAirDepth);
  residents.StepRoads();
  // Stops at 20 even if more walkers are reported; the numbers above that are left to the second
  // sweep.
  const int32_t walkers = std::min(residents.WalkerCount(), kListedWalkers);
  for (int32_t k = 1; k <= walkers; ++k)
    if (const std::optional<int32_t> y = residents.WalkerY(k)) list.Add(kCityWalker, k, *y + kPersonDepth);
  // The second sweep starts at walker 20, so walker 20 can be listed twice.
  for (int32_t k = kFirstExtraWalker; k <= kLastWalker; ++k)
    if (const std::optional<int32_t> y = residents.WalkerY(k)) list.Add(kCityWalker, k, *y + kPersonDepth);
  residents.StepFarmers();
  for (int32_t k = 1; k <= kFarmers; ++k)
    if (const std::optional<int32_t> y = residents.FarmerY(k)) list.Add(kCityFarmer, k, *y + kPersonDepth);
  if (const std::optional<seams::CityScene::Placed> pub = residents.PublicBuilding())
    list.Slices(kCityPublic, 0, pub->Slices, pub->Point.Y);
  // Drawing and labels both rely on this order, so nothing may be added to the list after it.
  SortByDepth(City.CityItems, City.CityCount, citySortScratch_);
}

void THumManage::DrawCityScene() {
  if (!InCity()) return;
  seams::CityScene& city = base::Service<seams::CityScene>();
  seams::CityResidents& residents = base::Service<seams::CityResidents>();
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  // Both calls run before the first entry, so the entries are drawn from the state they leave.
  city.FrameSteps();
  residents.PlaceRoadPieces();
  const world::TMap* map = Map();
  // Without a map the view is (0, 0), and map points are then used as screen points unchanged.
  const TPoint view = map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
  const auto onScreen = [view](TPoint p) { return TPoint{p.X - view.X, p.Y - view.Y}; };
  std::optional<TPoint> selected, viewButton;
  for (int32_t i = 1; i <= City.CityCount; ++i) {
    const RecCityDrawItem& e = City.CityItems[static_cast<size_t>(i)];
    try {
      switch (e.Kind) {
        case kCityLocal: {
          THuman& local = LocalPlayer();
          drawer_->DrawLocalPlayer(local);
          drawer_->DrawEmotion(local);
          // Takes the map point, not the screen point that the building slices are drawn at.
          city.SeeThroughAround({local.MapX, local.MapY}, kSeeThroughRadius);
          break;
        }
        case kCityPlayer:
          if (THuman* p = Player(e.Ref)) {
            drawer_->DrawPlayer(e.Ref, *p);
            drawer_->DrawEmotion(*p);
          }
          break;
        case kCityPartner:
          if (e.Ref > 10) {
            // The player may have gone since the list was built, so the owner is checked again
            // before his partner is drawn.
            if (Player(e.Ref - 10)) drawer_->DrawPartner(e.Ref);
          } else if (e.Ref >= 1) {
            drawer_->DrawPartner(e.Ref);
            if (const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners.Partner(e.Ref))
              city.SeeThroughAround(partner->Ground, kSeeThroughRadius);
          }
          break;
        case kCityBuilding:
          // The list keeps just the record number, so a building removed since then draws nothing.
          // Each slice of one building notes the same base point, so it does not matter which
          // slice comes last.
          if (const std::optional<seams::CityScene::Building> b = city.BuildingRecord(e.Ref)) {
            const TPoint at = onScreen(b->Base);
            city.DrawBuildingSlice(e.Ref, e.Sub, at);
            if (b->BuildingId == kViewButtonBuilding) viewButton = at;
            if (city.IsSelected(e.Ref)) selected = at;
          }
          break;
        case kCityPublic:
          if (const std::optional<seams::CityScene::Placed> pub = residents.PublicBuilding())
            residents.DrawPublicSlice(e.Sub, onScreen(pub->Point));
          break;
        case kCityPreview:
          if (const std::optional<seams::CityScene::Placed> preview = city.PlacingPreview())
            city.DrawPreviewSlice(e.Sub, onScreen(preview->Point));
          break;
        case kCityWalker:
          residents.DrawWalker(e.Ref);
          break;
        case kCityFarmer:
          residents.DrawFarmer(e.Ref);
          break;
        case kCityAirUnit:
          residents.DrawAirUnit(e.Ref);
          break;
        default:
          break;
      }
    } catch (const std::exception&) {
      // a faulty entry is skipped; the rest of the frame is drawn
    }
  }
  // Drawn after the loop so that no building or person covers the overlays. Either point stays
  // empty when no such building was drawn.
  city.DrawOverlays(selected, viewButton);
}

}  // namespace actors
