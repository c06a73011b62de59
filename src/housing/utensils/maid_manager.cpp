/*
 * Runs the maid's conversation as a chain of dialogue boxes whose callbacks lead to the next step.
 * Start opens it, Converse shows a numbered step, and the choice handlers either end the talk or
 * send a request to the server. The server's answer comes back through HandleMessage, which opens
 * a window or changes the maid's item. MaidUtensilId and FromMaid together mark a conversation as
 * open, and answers arriving without one are ignored. The box callbacks hold a plain pointer to
 * the manager, so it must outlive them.
 */
#include "housing/utensils/maid_manager.h"

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/items/item_table.h"
#include "housing/housing_owner.h"
#include "housing/inns/inn_forms.h"
#include "items/items.h"
#include "items/windows/bank_item_form.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/messages/housing/house_feature_messages.h"
#include "player/player.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace housing {
namespace {

using Dialogue = widgets::TTalkBoxService::Dialogue;

constexpr int32_t kFigureX = 180, kFigureY = 568;
// The first three serve both as request codes and as the codes of the answers.
constexpr uint8_t kBank = 1, kDeposit = 2, kCostume = 3, kDone = 250;
constexpr const char* kChangeSound = "Sound\\Wav0152.wav";

// Needed is the item the player must carry, Becomes the item the maid's furniture record turns
// into.
struct Costume {
  const char* Text;
  uint16_t Needed, Becomes;  // 0: none
};
// The order is fixed by its use: the position is the choice index in the dialogue and also the
// byte sent to the server. The last line is only an answer to pick and has no costume.
constexpr Costume kCostumes[] = {{"季節女僕裝-夏", kSeasonCostume, kMaidSummer},
                                 {"季節女僕裝-冬 (預設服裝)", kSeasonCostume, kMaidWinter},
                                 {"兔子女僕裝", kRabbitCostume, kMaidRabbit},
                                 {"沒有衣服可穿", 0, 0}};

}  // namespace

void TZK_MaidManager::Start(uint16_t utensilId) {
  MaidUtensilId = utensilId;
  FromMaid = 1;
  Converse(1);
}

seams::TTalkPerson TZK_MaidManager::Figure() const {
  seams::TTalkPerson figure;
  figure.Id = FigureLook;
  figure.BodyKind = 250;
  figure.DisguiseId = FigureLook;
  figure.ScreenX = kFigureX;
  figure.ScreenY = kFigureY;
  return figure;
}

// Ids outside 1..kMaxFurniture give 0, which keeps the index into Records valid.
uint16_t TZK_MaidManager::RecordItem() const {
  const TWY_FurnitureMng* grid = owner_.Furniture();
  if (!grid || MaidUtensilId < 1 || MaidUtensilId > kMaxFurniture) return 0;
  return grid->Records[static_cast<size_t>(MaidUtensilId)].ItemId();
}

void TZK_MaidManager::Say(const char* utf8) {
  widgets::TalkBoxes().SayAs(Dialogue::Maid, Figure(), base::Big5Text(utf8), nullptr, true, 1);
}

// The state is cleared at once while the box still shows the reply, so a late server answer finds
// no conversation.
void TZK_MaidManager::SayLast(const char* utf8) {
  Say(utf8);
  FromMaid = 0;
  MaidUtensilId = 0;
}

void TZK_MaidManager::Converse(int32_t step) {
  if (!Talking()) return;
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  if (widgets::TQo_TalkMsgFormPlus* box = boxes.Box(Dialogue::Maid)) box->Reset();
  const uint16_t worn = RecordItem();
  const gamedb::TFItem* items = owner_.Items();
  // Set before the boxes below, since Figure reads it. An item whose code is not above 1 is shown
  // in the default costume.
  FigureLook = items && items->CodeOfId39066Group(worn) > 1 ? worn : kMaidWinter;
  switch (step) {
    case 1:
      return boxes.SayAs(
          Dialogue::Maid, Figure(), base::Big5Text("主人, 您現在要我為您做什麼呢?"), [this] { Converse(2); }, true, 1);
    case 2:
      // Each line ends in \r and its position, 0 to 4, is the index MenuChosen receives.
      return boxes.AskChoiceAs(
          Dialogue::Maid, Figure(), {},
          base::Big5Text("物品銀行存取\r夥伴寄放領取\r更換服裝\r其他...\r什麼也不做...\r"),
          [this](int32_t index) { MenuChosen(index); }, nullptr, true);
    case 3:
      return boxes.SayAs(
          Dialogue::Maid, Figure(), base::Big5Text("主人, 您決定要我穿什麼服裝呢?"), [this] { Converse(4); }, true, 1);
    case 4: {
      std::string choices;
      for (const Costume& c : kCostumes) choices += base::Big5Text(c.Text) + "\r";
      return boxes.AskChoiceAs(
          Dialogue::Maid, Figure(), {}, choices, [this](int32_t index) { CostumeChosen(index); }, nullptr, true);
    }
    default:
      return;
  }
}

void TZK_MaidManager::MenuChosen(int32_t index) {
  if (!Talking()) return;
  switch (index) {
    case 0:
    case 1:
      // Send appends CostumeRequest to every request, so a leftover choice must not travel with
      // these two.
      CostumeRequest.clear();
      return Send(index == 0 ? kBank : kDeposit);
    case 2:
      return Converse(3);
    case 3:
      return SayLast("主人, 您真愛開玩笑呢~ 呵呵~ (臉紅)");
    case 4:
      return SayLast("主人, 請慢走~ (微笑)");
    default:
      // An index outside the five lines closes the box and ends the talk without a reply.
      if (widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(Dialogue::Maid)) box->Hide();
      FromMaid = 0;
      MaidUtensilId = 0;
  }
}

void TZK_MaidManager::CostumeChosen(int32_t index) {
  CostumeRequest.clear();
  if (index < 0 || index > 2) return SayLast("主人...這樣我會不好意思的...(羞)");
  const Costume& costume = kCostumes[index];
  const player::TPlayer* me = owner_.Player();
  items::TItems* items = items::CurrentItems();
  int32_t slot = 0;
  // Takes the first usable bag slot with the needed item; slot 0 means none was found.
  for (int32_t s = 1; me && items && s <= player::kBagSlots && slot == 0; ++s)
    if (me->Bag[static_cast<size_t>(s)].ItemId == costume.Needed && items->Things.IsBagSlotUsable(s)) slot = s;
  if (slot == 0) return SayLast("主人, 您身上並沒有這套服裝喔~");
  // Checked after the bag, so a player without the costume item hears that reply even when the
  // maid already wears the result.
  if (RecordItem() == costume.Becomes) return SayLast("主人, 我現在已經是穿這套服裝了喔~ (笑)");
  // Choice and bag slot take one byte each: the rabbit costume from slot 7 gives 2, 7.
  CostumeRequest = {static_cast<char>(index), static_cast<char>(slot)};
  widgets::TalkBoxes().SayAs(
      Dialogue::Maid, Figure(), base::Big5Text("主人, 請稍等一下喔... (臉紅)"), [this] { SendCostume(); }, true, 1);
}

// The request waits for the box to be answered; if Reset cleared it meanwhile, nothing is sent.
void TZK_MaidManager::SendCostume() {
  if (!CostumeRequest.empty()) Send(kCostume);
}

void TZK_MaidManager::Send(uint8_t sub) const { net::SendMaidService({sub, ServiceByte(), CostumeRequest}); }

// The bank and deposit answers return early and keep the conversation open. Every other answer,
// and a body too short to read, ends in Reset.
void TZK_MaidManager::HandleMessage(const net::BodyReader& body) {
  if (!Talking()) return;
  try {
    switch (body.Sub()) {
      case kBank:
        if (items::TVX_BankItemForm* bank = items::CurrentBankWindow()) bank->Show();
        return;  // the conversation stays, so the window's close answers 76/250
      case kDeposit:
        if (TWy_InnForm* inn = InnForm()) inn->Show();
        return;
      case kCostume: {
        const net::MaidCostume changed = net::MaidCostume::Decode(body);
        TWY_FurnitureMng* grid = owner_.Furniture();
        // A cut body names no item: the maid stays as she is rather than
        // leaving an empty utensil slot.
        if (changed.UtensilId == MaidUtensilId && changed.UtensilId <= kMaxFurniture && changed.ItemId != 0 && grid) {
          // The utensil list and the furniture record both hold the item, so both are changed; the
          // list is skipped when the maid has no slot in it.
          RecFurniture& record = grid->Records[changed.UtensilId];
          if (const int32_t slot = owner_.Utensils.IndexOfUtensil(changed.UtensilId); slot != 0)
            owner_.Utensils.ChangeUtensilItem(slot, changed.ItemId, record.Turned());
          record.SetItemId(changed.ItemId);
          // Must precede Say, which draws the figure from it, so that she thanks in the new
          // costume.
          FigureLook = changed.ItemId;
          media::PlaySoundEffect(kChangeSound);
          Say("主人, 好看嗎? (羞)");
        }
        break;
      }
      default:
        if (widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(Dialogue::Maid)) box->Hide();
        break;
    }
  } catch (const RangeFault&) {
    // A body without its sub-code: only the conversation is dropped.
  }
  Reset();
}

// FigureLook is kept, as Converse works it out anew in the next conversation.
void TZK_MaidManager::Reset() {
  MaidUtensilId = 0;
  FromMaid = 0;
  CostumeRequest.clear();
}

}  // namespace housing
