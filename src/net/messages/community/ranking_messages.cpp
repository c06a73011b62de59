/*
 * Turns a 84/2 body into a RankingData record and back. Decode reads the kind and page bytes, then
 * walks the rest with a Cursor whose position moves only past fields the body holds whole. The
 * kind picks the layout, and the first field that does not fit ends the reading with Cut set and
 * the earlier fields kept. Encode writes the same layouts from the record's own contents and does
 * not look at Cut.
 */
#include "net/messages/community/ranking_messages.h"

#include <utility>

#include "net/message_groups.h"

namespace net {
namespace {

// Reads fields in order and stops, marking the record cut, at the first that
// the body does not hold whole.
class Cursor {
 public:
  Cursor(const BodyReader& body, std::size_t at) : body_(body), at_(at) {}
  bool Fits(std::size_t n) const { return at_ + n <= body_.Size(); }
  bool More() const { return at_ < body_.Size(); }
  template <class T>
  bool Take(T& value, std::size_t width) {
    if (!Fits(width)) return false;
    value = static_cast<T>(width == 1 ? body_.U8(at_) : width == 2 ? body_.U16(at_) : body_.U32(at_));
    at_ += width;
    return true;
  }
  // Moves only when the length byte and the whole text fit: a length of 5 needs 6 bytes, and with
  // fewer the position stays on the length byte.
  bool Name(std::string& name) {
    uint8_t n = 0;
    if (!Fits(1)) return false;
    n = body_.U8(at_);
    if (!Fits(1u + n)) return false;
    name = std::string(body_.Bytes().substr(at_ + 1, n));
    at_ += 1u + n;
    return true;
  }
  std::string Rest() { return std::string(body_.Rest(at_)); }

 private:
  // Held by reference, so the body must outlive the cursor.
  const BodyReader& body_;
  std::size_t at_;
};

}  // namespace

RankingData RankingData::Decode(const BodyReader& body, int rows) {
  RankingData d;
  d.Kind = body.Size() > 2 ? body.U8(2) : 0;
  d.Page = body.Size() > 3 ? body.U8(3) : 0;
  // A 3-byte body still yields its kind, with page 0 and Cut set.
  if (body.Size() < 4) {
    d.Cut = true;
    return d;
  }
  Cursor c(body, 4);
  const auto rowsOf = [&](std::size_t valueWidth, bool career) {
    for (int n = 1; n <= rows; ++n) {
      Row r;
      // The order of the operands is the order of the fields in the body. A row is added only once
      // its name is read, so a cut row leaves no half-filled entry.
      if ((career && !c.Take(r.Career, 1)) || !c.Take(r.Value, valueWidth) || !c.Name(r.Name)) return false;
      d.Rows.push_back(std::move(r));
    }
    return true;
  };
  bool whole = true;
  switch (d.Kind) {
    case kCounts:
      whole = c.Take(d.LevelCount, 4) && c.Take(d.MoneyCount, 4) && c.Take(d.EquipCount, 4) &&
              c.Take(d.ProsperityCount, 2) && c.Take(d.PkCount, 1);
      break;
    case kLevel:
    case kMoney:
    case kEquip:
    case kProsperity: {
      whole = d.Kind == kLevel ? rowsOf(1, true) : rowsOf(d.Kind == kProsperity ? 2 : 4, false);
      // Nothing marks where the rows end and the rank begins, so rows must equal the number the
      // page carries; a larger number would read the rank's bytes as another row.
      if (whole && d.Page == 1) {
        uint32_t own = 0;
        whole = c.Take(own, 4);
        if (whole) d.OwnRank = own;
        if (whole && d.Kind == kLevel) d.Caption = c.Rest();
      }
      break;
    }
    case kNames:
      for (int n = 1; n <= rows && whole; ++n) {
        Row r;
        whole = c.Name(r.Name);
        if (whole) d.Rows.push_back(std::move(r));
      }
      break;
    case kPk: {
      whole = c.Take(d.PkCount, 1);
      // The int counter lets a count of 255 end the loop; a uint8_t would wrap to 0 and stay
      // within the limit.
      for (int n = 1; whole && n <= d.PkCount; ++n) {
        Row r;
        whole = c.Take(r.Career, 1) && c.Name(r.Name);
        if (whole) d.Rows.push_back(std::move(r));
      }
      break;
    }
    case kLookUp: {
      whole = c.Take(d.BodyKind, 1) && c.Take(d.Style, 1);
      // After a failed read the remaining looks are skipped and stay 0.
      for (uint32_t& look : d.Looks) whole = whole && c.Take(look, 4);
      for (int s = 1; whole && s <= 6; ++s) {
        Slot slot;
        whole = c.Take(slot.ItemId, 2) && c.Take(slot.Word, 2) && c.Take(slot.A, 1) && c.Take(slot.B, 1) &&
                c.Take(slot.C, 1);
        if (whole) d.Slots.push_back(slot);
      }
      break;
    }
    default:
      break;
  }
  d.Cut = !whole;
  return d;
}

std::string RankingData::Encode() const {
  BodyWriter body(MsgTop100, 2);
  body.U8(Kind).U8(Page);
  switch (Kind) {
    case kCounts:
      body.U32(LevelCount).U32(MoneyCount).U32(EquipCount).U16(ProsperityCount).U8(PkCount);
      break;
    case kPk:
      // The count comes from Rows, not PkCount, so it matches the rows that follow.
      body.U8(static_cast<uint32_t>(Rows.size()));
      for (const Row& r : Rows) body.U8(r.Career).LenBytes(r.Name);
      break;
    case kLookUp:
      body.U8(BodyKind).U8(Style);
      for (uint32_t look : Looks) body.U32(look);
      for (const Slot& s : Slots) body.U16(s.ItemId).U16(s.Word).U8(s.A).U8(s.B).U8(s.C);
      break;
    default:
      for (const Row& r : Rows) {
        if (Kind == kLevel) body.U8(r.Career).U8(r.Value);
        if (Kind == kMoney || Kind == kEquip) body.U32(r.Value);
        if (Kind == kProsperity) body.U16(r.Value);
        body.LenBytes(r.Name);
      }
      if (OwnRank) body.U32(*OwnRank);
      // Written without a length, so it has to stay the last field.
      if (Caption) body.Text(*Caption);
      break;
  }
  return body.Take();
}

}  // namespace net
