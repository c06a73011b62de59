/*
 * Converts the automatic-play settings to and from two binary formats. The adv file is a version
 * and eleven fixed blocks, written by PutBlock and read back by GetBlock in the same field order.
 * The sd file is a list of items, each a length byte and masked value bytes. SdLayout gives its
 * order as pointers into a settings object, and both encoder and decoder walk that one list, so
 * the two directions cannot drift apart. Nothing here touches the disk.
 */
#include "fight/autoplay/auto_play_files.h"

#include <algorithm>
#include <variant>

#include "seams/shell_files.h"

namespace fight {

namespace {

constexpr uint8_t kWord = 2, kLong = 4;
constexpr uint32_t kByteFieldMax = 255;

// One item of the sd file and where it goes: a word, a long, a byte stored as
// a long, or an option mask spread over boxes first..first+count-1.
struct TMask {
  uint8_t* Boxes;
  int Count;
};
using TSdTarget = std::variant<uint16_t*, int32_t*, uint8_t*, TMask>;

// The element type selects the variant member and with it the stored length, so changing a field's
// type can change the file format. The pointers are good only while the settings object lives.
template <class Array>
void AddRange(std::vector<TSdTarget>& out, Array& a, size_t first, size_t last) {
  for (size_t i = first; i <= last; ++i) out.emplace_back(&a[i]);
}

void AddPlus(std::vector<TSdTarget>& out, player::RecAutoFightSetPlus& r) {
  // Options 1 to 6 become bits 0 to 5; index 0 is not stored.
  out.emplace_back(TMask{&r.Options[1], 6});
  AddRange(out, r.DefaultAction, 1, 2);
  AddRange(out, r.ProcAction, 1, 3);
  AddRange(out, r.ProcKind, 1, 3);
  AddRange(out, r.ProcTarget, 1, 3);
  AddRange(out, r.HealThreshold, 1, 3);
  AddRange(out, r.HealKind, 1, 3);
  AddRange(out, r.HealAction, 1, 3);
  AddRange(out, r.HealTarget, 1, 3);
  out.emplace_back(&r.ThresholdMode);
  out.emplace_back(&r.ExtraThreshold);
  out.emplace_back(&r.FaintAction);
  out.emplace_back(&r.FaintTarget);
}

// The 72 items in file order.
std::vector<TSdTarget> SdLayout(TSdSettings& s) {
  std::vector<TSdTarget> out;
  out.reserve(kSdItemCount);
  out.emplace_back(&s.Version);
  out.emplace_back(TMask{&s.Options[1], 11});
  AddRange(out, s.Values, 1, 9);
  AddRange(out, s.ThrowIds, 1, 5);
  AddPlus(out, s.Plus[0]);
  AddPlus(out, s.Plus[1]);
  return out;
}

// A byte field counts as a long here, so it takes four value bytes in the file.
uint8_t LengthOf(const TSdTarget& t) {
  return std::holds_alternative<uint16_t*>(t) || std::holds_alternative<TMask>(t) ? kWord : kLong;
}

uint32_t ValueOf(const TSdTarget& t) {
  if (const auto* w = std::get_if<uint16_t*>(&t)) return **w;
  if (const auto* l = std::get_if<int32_t*>(&t)) return static_cast<uint32_t>(**l);
  if (const auto* b = std::get_if<uint8_t*>(&t)) return **b;
  const TMask& m = std::get<TMask>(t);
  uint32_t mask = 0;
  // Any box that is not zero sets its bit: with only the first and third set the mask is 1 + 4 =
  // 5.
  for (int i = 0; i < m.Count; ++i)
    if (m.Boxes[i] != 0) mask |= 1u << i;
  return mask;
}

// False when a byte field would take more than 255.
bool Store(const TSdTarget& t, uint32_t value) {
  if (const auto* w = std::get_if<uint16_t*>(&t)) {
    **w = static_cast<uint16_t>(value);
  } else if (const auto* l = std::get_if<int32_t*>(&t)) {
    **l = static_cast<int32_t>(value);
  } else if (const auto* b = std::get_if<uint8_t*>(&t)) {
    // Refused before the write, so the field keeps its old value.
    if (value > kByteFieldMax) return false;
    **b = static_cast<uint8_t>(value);
  } else {
    const TMask& m = std::get<TMask>(t);
    // The reverse of ValueOf: 5 sets the first and third box to 1 and the others to 0. Bits past
    // Count are ignored.
    for (int i = 0; i < m.Count; ++i) m.Boxes[i] = (value >> i) & 1u;
  }
  return true;
}

// Low byte first: 3007 in two bytes gives 191, then 11, as 11 * 256 + 191 = 3007. Higher bytes
// that do not fit are dropped.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetLe(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  // The cast comes before the shift because a plain byte would be promoted to signed int, which a
  // shift by 24 can overflow. The caller must make sure that the bytes exist.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

// The 68 bytes of a block: the record's byte form without its first two
// bytes (the two "sets on" flags) and without the unused index 0 of each
// array.
void PutBlock(std::vector<uint8_t>& out, const player::RecAutoFightSet& r) {
  PutLe(out, r.PartnerId, 4);
  for (size_t i = 1; i <= 7; ++i) out.push_back(r.Options[i]);
  for (size_t i = 1; i <= 2; ++i) PutLe(out, r.DefaultAction[i], 2);
  for (size_t i = 1; i <= 3; ++i) PutLe(out, r.ProcAction[i], 2);
  // Targets come before kinds in this format, the other way round from the plus records of the sd
  // file.
  for (size_t i = 1; i <= 3; ++i) out.push_back(r.ProcTarget[i]);
  for (size_t i = 1; i <= 3; ++i) out.push_back(r.ProcKind[i]);
  for (size_t i = 1; i <= 3; ++i) {
    PutLe(out, static_cast<uint32_t>(r.HealThreshold[i]), 4);
    out.push_back(r.HealKind[i]);
    PutLe(out, static_cast<uint32_t>(r.HealAction[i]), 4);
    PutLe(out, static_cast<uint32_t>(r.HealTarget[i]), 4);
  }
  out.push_back(r.TargetMode);
  out.push_back(r.StandMode);
}

// Must take the fields in exactly PutBlock's order and widths, as the block has no tags: one step
// out of place shifts all that follow. The widths add up to 68, the size of the span passed in.
player::RecAutoFightSet GetBlock(std::span<const uint8_t> b) {
  player::RecAutoFightSet r;  // zeros, as the file's partner blocks start
  size_t at = 0;
  const auto u8 = [&] { return b[at++]; };
  const auto le = [&](int n) {
    const uint32_t v = GetLe(b, at, n);
    at += static_cast<size_t>(n);
    return v;
  };
  r.PartnerId = le(4);
  for (size_t i = 1; i <= 7; ++i) r.Options[i] = u8();
  for (size_t i = 1; i <= 2; ++i) r.DefaultAction[i] = static_cast<uint16_t>(le(2));
  for (size_t i = 1; i <= 3; ++i) r.ProcAction[i] = static_cast<uint16_t>(le(2));
  for (size_t i = 1; i <= 3; ++i) r.ProcTarget[i] = u8();
  for (size_t i = 1; i <= 3; ++i) r.ProcKind[i] = u8();
  for (size_t i = 1; i <= 3; ++i) {
    r.HealThreshold[i] = static_cast<int32_t>(le(4));
    r.HealKind[i] = u8();
    r.HealAction[i] = static_cast<int32_t>(le(4));
    r.HealTarget[i] = static_cast<int32_t>(le(4));
  }
  r.TargetMode = u8();
  r.StandMode = u8();
  return r;
}

}  // namespace

std::string AutoPlayFileNumber(int32_t id) { return std::to_string(id ^ shell::kConnectFileMask); }
std::string AdvFileName(int32_t id) { return "user\\adv" + AutoPlayFileNumber(id) + ".asd"; }
std::string SdFileName(int32_t id) { return "user\\sd" + AutoPlayFileNumber(id) + ".asd"; }

std::vector<uint8_t> EncodeAdvFile(const std::array<player::RecAutoFightSet, kAdvBlocks>& blocks) {
  std::vector<uint8_t> out;
  out.reserve(kAdvFileBytes);
  PutLe(out, kAdvVersion, 2);
  for (const player::RecAutoFightSet& r : blocks) PutBlock(out, r);
  return out;
}

TAdvFile DecodeAdvFile(std::span<const uint8_t> bytes) {
  std::array<uint8_t, kAdvFileBytes> whole{};
  // A short file is filled up with zeros and bytes past 750 are ignored. A file of 70 bytes thus
  // gives one real block and ten zero ones. The version is handed back unchecked, so judging it is
  // up to the caller.
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  TAdvFile file;
  file.Version = static_cast<uint16_t>(GetLe(whole, 0, 2));
  // Block k starts at 2 + 68 * k; the last one, k = 10, covers bytes 682 to 749.
  for (size_t k = 0; k < kAdvBlocks; ++k)
    file.Blocks[k] = GetBlock(std::span<const uint8_t>(whole).subspan(2 + k * kAdvBlockBytes, kAdvBlockBytes));
  return file;
}

std::vector<uint8_t> EncodeSdItems(std::span<const TSdItem> items) {
  std::vector<uint8_t> out;
  for (const TSdItem& item : items) {
    out.push_back(item.Length);
    // The length byte stays plain and only the value bytes are masked. Past the fourth byte a
    // masked zero is written, since shifting a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < item.Length; ++i)
      out.push_back(static_cast<uint8_t>((i < 4 ? item.Value >> (8 * i) : 0) ^ kSdItemMask));
  }
  return out;
}

std::vector<uint8_t> EncodeSdFile(const TSdSettings& settings) {
  // SdLayout needs pointers it could write through, so the constant settings are copied first; the
  // copy must live until the loop is done.
  TSdSettings copy = settings;
  std::vector<TSdItem> items;
  for (const TSdTarget& t : SdLayout(copy)) items.push_back({LengthOf(t), ValueOf(t)});
  return EncodeSdItems(items);
}

// Writes straight into the settings as it goes. After a fault the items before it are already
// stored, so callers need Complete to tell a full read from a partial one.
TSdRead DecodeSdFile(std::span<const uint8_t> bytes, TSdSettings& into) {
  TSdRead read;
  if (bytes.size() > kSdMaxBytes) {
    read.Fault = "longer than " + std::to_string(kSdMaxBytes) + " bytes";
    return read;
  }
  const std::vector<TSdTarget> layout = SdLayout(into);
  size_t at = 0;
  for (const TSdTarget& target : layout) {
    const std::string item = "item " + std::to_string(read.Items);
    // An item needs its length byte and at least one value byte. at never passes the size, so the
    // unsigned subtraction cannot wrap.
    if (bytes.size() - at < 2) {
      read.Fault = item + " missing";
      return read;
    }
    const uint8_t length = bytes[at++];
    // Only the length the layout expects is accepted, 2 or 4, which also keeps the shifts below at
    // 24 or less.
    if (length != LengthOf(target)) {
      read.Fault = item + " has length " + std::to_string(length);
      return read;
    }
    if (bytes.size() - at < length) {
      read.Fault = item + " runs past the end";
      return read;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i) value |= static_cast<uint32_t>(bytes[at + i] ^ kSdItemMask) << (8 * i);
    at += length;
    if (!Store(target, value)) {
      read.Fault = item + " stores " + std::to_string(value) + " in a byte";
      return read;
    }
    ++read.Items;
    // The version is the first item, so a file of another version is given up before any setting
    // but Version has changed.
    if (read.Items == 1 && into.Version != kSdVersion) {
      read.Fault = "version " + std::to_string(into.Version);
      return read;
    }
  }
  // Bytes left after the last item are not looked at.
  read.Complete = true;
  return read;
}

}  // namespace fight
