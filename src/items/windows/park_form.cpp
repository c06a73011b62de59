/*
 * Runs the window with the four parking places: a dropped item or a press on a slot becomes a
 * request, and the server's messages become slot contents. PutIn and TakeOut only check and send;
 * the slots change later, when RevSlots or RevSlot goes through Fill, or ClearSlots empties them.
 * RevResult only tells the player how a request ended. The receivers find the window through
 * g_form, which the constructor sets and the destructor clears, so a slot message that comes while
 * there is no window is dropped.
 */
#include "items/windows/park_form.h"

#include <optional>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "items/item_entries.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace items {
namespace {

constexpr int32_t kWidth = 380, kHeight = 451, kPlaceSize = 167, kPlacePitch = 171;
constexpr const char* kFullSound = "sound\\wav0152.wav";

TParkForm* g_form = nullptr;

using widgets::Notice;
void Sound() { media::PlaySoundEffect(kFullSound); }

TItemCatalog ParkFormCatalog() {
  TItems* items = CurrentItems();
  return items ? items->Catalog() : TItemCatalog();
}

player::TPlayer* ParkFormPlayer() {
  TItems* items = CurrentItems();
  return items ? items->Player() : nullptr;
}

// The request body the senders of 23/92 and 23/93 append.
void SendRequest(uint8_t sub, const std::string& body) {
  // The player keeps the body of the last request; without a player the request is still sent.
  if (player::TPlayer* p = ParkFormPlayer()) p->ParkRequest = body;
  net::SendParkRequest(sub, body);
}

}  // namespace

TParkForm::TParkForm() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  widgets::SetUpCentredForm(*this, {.Picture = "Form_CarCase", .W = kWidth, .H = kHeight});
  CloseSmallButton = widgets::PictureButton(this, "Btn_Close_S_1", 330, 26, 18, 18);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 162, 415, 56, 20);
  for (widgets::TQo_FixedButton* b : {CloseSmallButton, CloseButton}) b->OnClick = [this] { Hide(); };
  for (int32_t i = 0; i <= kPlaces; ++i) {
    auto* slot = new TNB_EquipImage(this);
    // Place 0 comes out above the window, off the four places (-1 div 2 is 0,
    // -1 mod 2 is -1): it never covers place 1.
    const int32_t n = i - 1;
    // n / 2 is the column and n % 2 the row, so the places run downwards first: place 2 (n = 1) is
    // at (19, 235), place 3 (n = 2) at (190, 64).
    slot->SetPicture("", 19 + kPlacePitch * (n / 2), 64 + kPlacePitch * (n % 2), kPlaceSize, kPlaceSize, 0, 0, 0, 0, 0);
    slot->Tag = i;
    slot->Name = "ParkCase";
    slot->SetSlotKind(kSlotKind, 0);
    slot->Visible = 0;
    slot->OnRightMouseDownTag = [this](int32_t tag) { TakeOut(tag); };
    ParkSlots[static_cast<size_t>(i)] = slot;
  }
  if (db) {
    // A picture already in the database is not loaded again. After a load the index is asked for
    // once more; should it still not be valid, Paint leaves the title out.
    ParkTitlePicture = db->GetPicIndex("Form_Parkinglot");
    if (ParkTitlePicture < 0) {
      media::LoadPictureFile(*db, "default\\", "Form_Parkinglot", 0, 1);
      ParkTitlePicture = db->GetPicIndex("Form_Parkinglot");
    }
  }
  g_form = this;
}

TParkForm::~TParkForm() {
  // A form made later may have taken g_form over; it must stay registered when this one goes.
  if (g_form == this) g_form = nullptr;
}

void TParkForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(ParkTitlePicture)) {
    const TPoint at = GetScreenPos();
    db->DrawClipped(ParkTitlePicture, at.X + 135, at.Y + 11, TRect{0, 0, 109, 38}, 1, 0);
  }
}

int32_t TParkForm::FirstFreeSlot() const {
  for (int32_t i = 1; i <= kPlaces; ++i)
    if (ParkSlots[static_cast<size_t>(i)]->ItemId == 0) return i;
  return 0;
}

void TParkForm::PutIn(int32_t bagSlot, int32_t parkSlot) {
  // The range test comes first because it guards the array index. An out-of-range place counts as
  // not taken and gets the failure notice further down, not the full one.
  const bool taken = parkSlot >= 0 && parkSlot <= kPlaces && ParkSlots[static_cast<size_t>(parkSlot)]->ItemId != 0;
  if (taken) {
    parkSlot = FirstFreeSlot();
    if (parkSlot == 0) {
      Notice(base::Big5Text("已經滿了，無法再放入了"), 2000);
      Sound();
      return;
    }
  }
  if (parkSlot > kPlaces || parkSlot < 0) {
    Notice(base::Big5Text("使用停車場失敗"), 2000);
    return;
  }
  SendRequest(92, net::CarParkIn{ParkNumber, static_cast<uint8_t>(bagSlot), static_cast<uint8_t>(parkSlot)}.Payload());
}

void TParkForm::TakeOut(int32_t parkSlot) {
  if (parkSlot < 1 || parkSlot > kPlaces) return;
  const uint16_t id = static_cast<uint16_t>(ParkSlots[static_cast<size_t>(parkSlot)]->ItemId);
  if (id == 0) return;
  const std::optional<TWY_ItemGrid> bag = CopyBagLayout();
  // No layout and no free cell (0) end alike: the player is told that the bag is full and no
  // request goes out.
  if (!bag || bag->FindFreeCell(id) == 0) {
    Notice(base::Big5Text("物品欄已滿"), 2000);
    return;
  }
  SendRequest(93, net::CarParkOut{static_cast<uint16_t>(parkSlot)}.Payload());
}

void TParkForm::Fill(int32_t place, uint32_t itemId, uint32_t valueA, uint16_t valueB) {
  TNB_EquipImage& slot = *ParkSlots[static_cast<size_t>(place)];
  slot.ItemId = static_cast<int32_t>(itemId);
  // Ids above 65535 get no icon: the cast would turn 65537 into 1 and show another item's picture.
  slot.PicIndex = itemId != 0 && itemId <= 0xFFFF ? ParkFormCatalog().Icon(static_cast<uint16_t>(itemId), false) : -1;
  // Shown for item id 0 too, so a place reported empty stays on the form, while ClearSlots hides
  // the places.
  slot.Visible = 1;
  slot.ExtInt = static_cast<int32_t>(valueA);
  slot.ExtWordB = valueB;
  slot.CarryA = 0;
}

void TParkForm::ClearSlots() {
  for (TNB_EquipImage* slot : ParkSlots) {
    slot->ItemId = 0;
    slot->Visible = 0;
    slot->PicIndex = -1;
    slot->ExtInt = 0;
    slot->ExtWordB = 0;
    slot->CarryA = 0;
  }
}

void TParkForm::RevSlots(const net::BodyReader& body) {
  const net::ParkingSlots parking = net::ParkingSlots::Decode(body);
  for (int32_t i = 1; i <= kPlaces; ++i) {
    // The message counts its slots from 0, the form its places from 1.
    const net::ParkingSlots::Slot& s = parking.Slots[static_cast<size_t>(i - 1)];
    Fill(i, s.ItemId, s.ValueA, s.ValueB);
  }
}

void TParkForm::RevSlot(const net::BodyReader& body) {
  const net::ParkingSlot s = net::ParkingSlot::Decode(body);
  Fill(s.Slot, s.ItemId, s.ValueA, s.ValueB);
}

void TParkForm::RevResult(const net::BodyReader& body) {
  const net::ParkingResult r = net::ParkingResult::Decode(body);
  const std::string name =
      r.NamesItem() && r.ItemId <= 0xFFFF ? ParkFormCatalog().Name(static_cast<uint16_t>(r.ItemId)) : "";
  struct TResult {
    uint8_t Result;
    const char* Before;
    const char* After;
  };
  static constexpr TResult kResults[] = {
      {1, "", "成功放置至停車場"},
      {2, "使用停車場失敗", ""},
      {3, "從停車場提領", "成功"},
      {4, "停車場車位已滿", ""},
      {5, "乘坐交通工具中，不可使用此功能", ""},
      {6, "擁有點數不足", ""},
  };
  // A result code that is not in the table shows nothing.
  for (const TResult& k : kResults) {
    if (k.Result != r.Result) continue;
    std::string text = base::Big5Text(k.Before);
    // For result 3 the name is shortened so that prefix and name together keep to 26, which leaves
    // 4 of the 30 below for the four Big5 bytes of 成功. The cut text begins with the prefix again,
    // so substr drops it before the rest is appended.
    if (r.NamesItem()) text += r.Result == 3 ? base::CutForDisplay(text + name, 26).substr(text.size()) : name;
    text = base::CutForDisplay(text + base::Big5Text(k.After), 30);
    Notice(text, 1000);
    if (r.Result == 3) Sound();
    return;
  }
}

TParkForm* ParkForm() { return g_form; }

void RegisterParkMessages(net::TFConnect& connect) {
  // Turns a member function into a receiver that looks the window up for each message, not at
  // registration, so registering may come before the window is made.
  const auto form = [](void (TParkForm::*handler)(const net::BodyReader&)) {
    return [handler](const net::BodyReader& body) {
      if (TParkForm* f = ParkForm()) (f->*handler)(body);
    };
  };
  connect.RegisterReceiver(net::MsgItem, 153, form(&TParkForm::RevSlots));
  connect.RegisterReceiver(net::MsgItem, 154, form(&TParkForm::RevSlot));
  connect.RegisterReceiver(net::MsgItem, 155, form(&TParkForm::RevResult));
  connect.RegisterReceiver(net::MsgItem, 156, [](const net::BodyReader&) {
    if (TParkForm* f = ParkForm()) f->ClearSlots();
  });
  connect.RegisterReceiver(net::MsgItem, 157, [](const net::BodyReader& body) {
    const uint8_t state = body.U8(2);
    // States other than 1 and 2 are ignored; the notice for 2 needs no window.
    if (state == 1) {
      if (TParkForm* f = ParkForm()) f->Show();
    } else if (state == 2) {
      Notice(base::Big5Text("停車場車位已滿"), 1000);
    }
  });
}

}  // namespace items
