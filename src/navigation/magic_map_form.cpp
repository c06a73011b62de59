/*
 * Turns the use of a map item into a teleport request. UseItem refuses or marks the bag slot busy
 * and shows the chart; a place button leads to PlaceClick, which checks again and asks; a yes runs
 * SendMove, which sends the place, slot and kind, frees the slot and hides the chart. Hide frees
 * the slot as well, so closing without a pick does not leave it marked. A file-level pointer lets
 * the network receiver reach the current chart.
 */
#include "navigation/magic_map_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "fight/fight_calls.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "items/bag/bag_busy.h"
#include "items/bag/item_handlers.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "minigames/minigame_seams.h"
#include "navigation/navigation_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"

namespace navigation {

namespace {

// Set by the constructor and cleared by the destructor, so the release receiver can test whether a
// chart exists before using it.
TMagicMap* g_map = nullptr;

constexpr int32_t kMagicMapFormChartSize = 526;
constexpr double kMagicMapFormChartScale = 24.0;  // sea-chart units per pixel

// Returns true so that a refusal can show its text and report itself in one return statement.
bool Notice(const char* utf8) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), 2000);
  return true;
}

bool MagicMapFormInFight() { return fight::InFight(); }

bool MiniGameRuns() {
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  return games && games->MiniGameRunning();
}

}  // namespace

// The row number is the button's tag and the place number sent to the server, so moving or
// inserting a row changes what a click asks for. Row 0 is blank so that numbering starts at 1, and
// loops over the places skip it.
const std::array<TMagicPlace, TMagicMap::kPlaces + 1>& TMagicMap::Places() {
  static const std::array<TMagicPlace, kPlaces + 1> places{{
      {"", 0, 0, 0, 0, 0},
      {"中國漁村", 6900, 3050, 12100, 1800, 1300},
      {"加爾喀達", 4842, 4000, 12300, 2062, 1735},
      {"澳斯利亞", 6782, 8555, 60006, 5180, 4675},
      {"瑪雅叢林", 11722, 5955, 60005, 1002, 1295},
      {"rera", 4950, 6650, 60007, 1040, 1335},
      {"復活島", 10662, 9700, 60004, 5750, 1955},
      {"夏威夷大島", 9000, 4000, 60008, 1750, 3900},
      {"南極", 6460, 11195, 12355, 690, 1090},
      {"朝鮮", 6960, 2255, 60013, 3045, 5235},
      {"冰山", 11482, 10675, 12356, 1580, 1255},
      {"關西", 7692, 2235, 60011, 5145, 355},
      {"台灣", 7200, 3600, 60012, 2845, 780},
      {"南島", 7500, 9700, 60002, 2862, 4575},
      {"北島", 7450, 8460, 60000, 2900, 3055},
      {"司徒華島", 7100, 10200, 60003, 2142, 5175},
      {"埃及", 1300, 3135, 12500, 3122, 1755},
      {"馬達加斯加", 2002, 6765, 11127, 3040, 340},
      {"婆羅島", 6012, 5675, 10069, 1840, 2075},
      {"雷龍島", 6682, 6675, 10070, 3460, 1775},
      {"雪島", 2202, 10975, 12367, 674, 1352},
      {"印加", 11462, 7895, 60015, 4040, 355},
      {"鬼島", 9162, 1335, 12286, 3180, 875},
      {"蝦夷", 8422, 1635, 12281, 340, 415},
      {"崖州", 6350, 3900, 12105, 2000, 1555},
      {"曼谷", 5882, 4435, 12601, 342, 415},
      {"獅子島", 4382, 4875, 11145, 3362, 1795},
      {"半獸人島", 3902, 6215, 11135, 1900, 1495},
      {"天空之城", 4402, 10275, 11152, 620, 470},
      {"非洲村落", 1422, 5415, 12700, 2500, 2110},
      {"邪馬台", 7750, 2570, 12850, 2240, 1695},
      {"雅典", 1000, 2235, 12800, 1182, 2575},
      {"夏威夷小島", 8800, 3600, 60009, 1442, 1315},
  }};
  return places;
}

TMagicMap::TMagicMap(TNavigation& owner) : owner_(owner) {
  owner_.SetMagicMap(this);
  SetPicture("GlobaMap", 30, 30, kMagicMapFormChartSize, kMagicMapFormChartSize, 1, 0, 0, kMagicMapFormChartSize,
             kMagicMapFormChartSize);
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_3", kMagicMapFormChartSize - 20, 3, 18, 18);
  CloseButton->OnClick = [this] { Hide(); };
  // It clicks as it is released and is never the default, so Enter keeps the chart.
  CloseButton->SoundOnRelease = 1;
  CloseButton->CanBeDefault = 0;
  // Chart units become pixels by dividing by 24, then 5 is added. Row 2 at 4842, 4000 gives 201.75
  // and 166.67, rounded to 202 and 167, so its button sits at 207, 172.
  for (size_t i = 1; i <= kPlaces; ++i) {
    const TMagicPlace& p = Places()[i];
    widgets::TQo_FixedButton* b =
        widgets::PictureButton(this, "GlobaBtn", base::RoundHalfUp(p.ChartX / kMagicMapFormChartScale) + 5,
                               base::RoundHalfUp(p.ChartY / kMagicMapFormChartScale) + 5, 18, 17);
    b->Tag = static_cast<int32_t>(i);
    // The hint names the destination's scene and x, not the chart's place.
    b->SetHint(base::Big5Text(p.Name) + " (" + std::to_string(p.Scene) + "," + std::to_string(p.X) + ")");
    b->OnClick = [this, i] { PlaceClick(static_cast<int32_t>(i)); };
    PlaceButtons[i] = b;
  }
  g_map = this;
}

TMagicMap::~TMagicMap() {
  // Only a chart that is still the registered one clears the pointers; if another has registered
  // since, its registration stays.
  if (g_map == this) g_map = nullptr;
  if (owner_.MagicMap() == this) owner_.SetMagicMap(nullptr);
}

// The first condition that holds shows its notice and ends the checks, so the player sees one
// message. With no local player it refuses without a notice.
bool TMagicMap::StateRefuses() const {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return true;
  if (me->StallOpen()) return Notice("擺攤中不可使用");
  if (me->EventRunning()) return Notice("事件中不可使用");
  if (me->MakingInProgress != 0) return Notice("製作中不可使用");
  if (MagicMapFormInFight()) return Notice("戰鬥中不可使用");
  if (MiniGameRuns()) return Notice("小遊戲中不可使用");
  if (gamedb::IsHomeScene(me->SceneNo) || gamedb::SpecialSceneOfType(me->RoomByte) != 0)
    return Notice("此場景不可使用");
  return false;
}

// Every refusal comes before the slot is marked, so a refused use leaves no busy mark and no
// change to ItemSlot or UseKind.
void TMagicMap::UseItem(uint8_t slot, uint8_t kind) {
  const player::TPlayer* me = player::LocalPlayer();
  items::TItems* all = items::CurrentItems();
  if (!me || !all) return;
  if (me->TeamState != 0) {
    Notice("組隊中不可使用");
    return;
  }
  if (all->Things.CheckSlotBusy(slot, true, 0) != 0) return;
  if (!all->Things.IsBagSlotUsable(slot)) {
    Notice("物品鎖定中,無法執行操作");
    return;
  }
  if (StateRefuses()) return;
  // The scene source may be unset, so it is tested before the call; with no scene data this check
  // is passed over.
  const gamedb::TFSceneData* scenes = owner_.Context().Scenes ? owner_.Context().Scenes() : nullptr;
  if (scenes && gamedb::IsNoTeleportScene(*scenes, me->SceneNo)) {
    Notice("此場景不可使用");
    return;
  }
  ItemSlot = slot;
  UseKind = kind;
  // The mark is this chart's own value, 16, which is how RevRelease later tells it from a mark set
  // for another reason.
  items::SetBagBusy(slot, kBusy);
  if (items::TQo_EquipForm2* role = items::CurrentRoleWindow()) role->Hide();
  Show();
}

// The team and state checks are made again because the player's state can change while the chart
// stands open. The tag is range-checked before it indexes the table.
void TMagicMap::PlaceClick(int32_t tag) {
  Place = tag;
  if (tag < 1 || tag > static_cast<int32_t>(kPlaces)) return;
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  if (me->TeamState != 0) {
    Notice("組隊中不可使用");
    return;
  }
  if (StateRefuses()) return;
  const TMagicPlace& p = Places()[static_cast<size_t>(tag)];
  // The test compares scene numbers alone, so a place in the current scene is refused however far
  // away its point lies.
  if (p.Scene == me->SceneNo) {
    Notice("同場景不可使用");
    return;
  }
  // A no does nothing: the chart stays open with its slot still busy, and another place can be
  // picked.
  widgets::TalkBoxes().Ask(
      base::Big5Text("移動至#R#B") + base::Big5Text(p.Name) + "/#R/#B" + base::Big5Text("，是否確定?"),
      [this] { SendMove(); }, [] {});
}

// The message is built first, since the lines after it reset the very fields it carries. ItemSlot
// is zeroed before Hide, so Hide finds no slot left to free.
void TMagicMap::SendMove() {
  net::SendMapTeleport({static_cast<uint8_t>(Place), ItemSlot, UseKind});
  Place = 0;
  items::SetBagBusy(ItemSlot, 0);
  ItemSlot = 0;
  Hide();
}

void TMagicMap::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Slot 0 means that no item is held, which makes a second Hide harmless to the bag.
  if (ItemSlot != 0) items::SetBagBusy(ItemSlot, 0);
  ItemSlot = 0;
}

void TMagicMap::RevRelease(const net::BodyReader& body) {
  const uint8_t slot = body.U8(2);
  // The slot number comes from the message, so its range is tested before the lookup. A slot busy
  // with a value other than 16 keeps its mark.
  if (slot >= 1 && slot <= player::kBagSlots && items::BagBusy(slot) == kBusy) items::SetBagBusy(slot, 0);
}

void RegisterMagicMapMessages(net::TFConnect& connect) {
  // TMagicMap.RevDurability and RevRelease: the item's wear and the release
  // of its slot reach the chart when it exists; the wear is the item
  // manager's either way.
  connect.RegisterReceiver(net::MsgItem, 168, [](const net::BodyReader& body) { items::SetDurability(body); });
  connect.RegisterReceiver(net::MsgItem, 169, [](const net::BodyReader& body) {
    if (g_map) g_map->RevRelease(body);
  });
}

}  // namespace navigation
