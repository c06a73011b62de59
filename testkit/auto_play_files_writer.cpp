/*
 * Turns the described settings into the bytes of the adv and sd files, and reads a 23/78 body back
 * into fields for comparison. The adv file is written straight from its roles, while the sd file
 * first becomes a list of items that SdItemBytes then masks. A test can therefore change the item
 * list and encode it itself.
 */
#include "testkit/auto_play_files_writer.h"

#include "fight/autoplay/auto_play_file_layout.h"
#include "seams/shell_files.h"
#include "testkit/little_endian.h"

namespace testkit {

std::string AutoPlayFileNumber(int32_t id) { return std::to_string(id ^ shell::kConnectFileMask); }
std::string AdvFilePath(int32_t id) { return "user\\adv" + AutoPlayFileNumber(id) + ".asd"; }
std::string SdFilePath(int32_t id) { return "user\\sd" + AutoPlayFileNumber(id) + ".asd"; }

// Fields are appended one by one, so no struct padding gets in. A role takes 4 + 7 + 4 + 6 + 3 + 3
// + 3 x 13 + 2 = 68 bytes, and the file 2 + 11 x 68 = 750.
std::vector<uint8_t> AdvFile::Bytes(std::optional<std::size_t> length) const {
  std::vector<uint8_t> out;
  PutLe16(out, Version);
  for (const AdvRole& r : Roles) {
    PutLe32(out, r.PartnerId);
    out.insert(out.end(), r.Options.begin(), r.Options.end());
    for (uint16_t a : r.DefaultAction) PutLe16(out, a);
    for (uint16_t a : r.ProcAction) PutLe16(out, a);
    out.insert(out.end(), r.ProcTarget.begin(), r.ProcTarget.end());
    out.insert(out.end(), r.ProcKind.begin(), r.ProcKind.end());
    for (const AdvRole::Heal& h : r.Heals) {
      PutLe32(out, static_cast<uint32_t>(h.Threshold));
      out.push_back(h.Kind);
      PutLe32(out, static_cast<uint32_t>(h.Action));
      PutLe32(out, static_cast<uint32_t>(h.Target));
    }
    out.push_back(r.TargetMode);
    out.push_back(r.StandMode);
  }
  // A length beyond the end leaves the file whole; it is never padded.
  if (length && *length < out.size()) out.resize(*length);
  return out;
}

std::vector<SdItem> SdFile::Items() const {
  std::vector<SdItem> items{{2, Version}, {2, OptionMask}};
  for (int32_t v : Values) items.push_back({4, static_cast<uint32_t>(v)});
  for (int32_t v : ThrowIds) items.push_back({4, static_cast<uint32_t>(v)});
  for (const Plan& p : Plans) {
    items.push_back({2, p.OptionMask});
    for (int32_t v : p.Longs) items.push_back({4, static_cast<uint32_t>(v)});
  }
  return items;
}

std::vector<uint8_t> SdItemBytes(const std::vector<SdItem>& items) {
  std::vector<uint8_t> out;
  for (const SdItem& item : items) {
    // The length byte is written plain and only the value bytes are masked. Value 3007 (0x0BBF)
    // with length 2 gives 2, then 0xBF and 0x0B, each XOR the mask. Bytes past the fourth count as
    // 0 before masking, because shifting a 32-bit value by 32 or more is undefined.
    out.push_back(item.Length);
    for (uint8_t i = 0; i < item.Length; ++i)
      out.push_back(static_cast<uint8_t>((i < 4 ? item.Value >> (8 * i) : 0) ^ fight::kSdItemMask));
  }
  return out;
}

std::vector<uint8_t> SdFile::Bytes(std::optional<std::size_t> keep) const {
  std::vector<SdItem> items = Items();
  // The cut falls between items, so the last item kept is complete.
  if (keep && *keep < items.size()) items.resize(*keep);
  return SdItemBytes(items);
}

std::optional<AutoPlayStartBody> DecodeAutoPlayStart(const std::string& body) {
  if (body.size() != 2 + 18 || static_cast<uint8_t>(body[0]) != 23 || static_cast<uint8_t>(body[1]) != 78)
    return std::nullopt;
  // Reads little-endian, with `at` counted from behind the group and sub bytes. The inner cast to
  // uint8_t matters where char is signed: a byte 0xFF would otherwise widen to 0xFFFFFFFF and
  // overwrite the higher bytes.
  const auto u = [&body](std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(body[2 + at + i])) << (8 * i);
    return v;
  };
  AutoPlayStartBody b;
  b.OptionMask = static_cast<uint16_t>(u(0, 2));
  b.Hp = u(2, 4);
  b.Sp = u(6, 4);
  b.PlayerDeaths = static_cast<uint16_t>(u(10, 2));
  b.PartnerDeaths = static_cast<uint16_t>(u(12, 2));
  b.TimeLimit = static_cast<uint16_t>(u(14, 2));
  b.BagFirst = static_cast<uint8_t>(u(16, 1));
  b.BagLast = static_cast<uint8_t>(u(17, 1));
  return b;
}

}  // namespace testkit
