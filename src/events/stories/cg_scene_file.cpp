/*
 * Reads picture-story scenes in two stages. TCGPackage::Open loads the index of the package file,
 * EntryOfKey turns a key text into an entry number, and ReadMember returns that entry's bytes.
 * ReadCGScene then parses those bytes with one ByteReader that moves through head, lumps, head
 * list, events and interactions in that fixed order. Package errors leave as RangeFault, while
 * scene errors end as message boxes and a false result. LumpAt answers clicks from the parsed
 * table.
 */
#include "events/stories/cg_scene_file.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "base/big5_text.h"
#include "base/byte_reader.h"
#include "base/fault.h"
#include "base/service.h"
#include "platform/files/files.h"
#include "platform/files/read_only_file.h"
#include "seams/shell.h"

namespace events {

namespace {

constexpr int kHeadBytes = 13, kEntryBytes = 12, kHeaderBytes = 12;
constexpr uint32_t kMaxEntries = 65535;
constexpr int32_t kFarEdge = 20;

void CgSceneFileShow(const std::string& text) { base::Service<seams::MessageBox>().ShowMessage(text); }

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

[[noreturn]] void Fault(const char* what, uint32_t value) {
  throw RangeFault(std::string(what) + " " + std::to_string(value) + " out of bounds");
}

// Reads the part that lumps and the head list have in common. The count is checked before the loop
// because EventIndex has room for slots 1 to 10 only, and slot 0 is left alone.
void VenderHead(base::ByteReader& in, TCGVender& v) {
  std::memcpy(v.Name.data(), in.ReadBytes(kEveNameBytes).data(), kEveNameBytes);
  v.X = in.ReadI32();
  v.Y = in.ReadI32();
  const uint8_t count = in.ReadU8();
  if (count > kCGMaxEventList) Fault("event count", count);
  v.EventCount = count;
  for (int k = 1; k <= count; ++k) v.EventIndex[static_cast<size_t>(k)] = in.ReadU8();
}

void Lumps(base::ByteReader& in, TEveTable<TLump, kCGSlots>& table, TEveReadState& state) {
  state.StepText = "Read Lump.";
  table.Count = in.ReadU16();
  for (uint32_t i = 1; i <= table.Count; ++i) {
    // A Count above the limit is refused when the loop reaches the first record past it, so the
    // earlier slots are already filled by then.
    if (i > static_cast<uint32_t>(kEveMaxRecords)) Fault("record", i);
    // Set before the record is read, so that a fault inside it is reported with this record's
    // number.
    state.ErrNo1 = i;
    const uint16_t index = in.ReadU16();
    if (index > kCGSlots) Fault("record index", index);
    auto& slot = table.Slots[index];
    // The record's own index picks the slot, so gaps are allowed, and a repeated index replaces
    // the earlier lump.
    slot = std::make_unique<TLump>();
    slot->Index = index;
    VenderHead(in, *slot);
    slot->X2 = in.ReadI32();
    slot->Y2 = in.ReadI32();
  }
}

}  // namespace

std::string CGVersionMessage(uint16_t version) {
  return base::Big5Text("所要開啟的CG檔版本: ") + std::to_string(version) + base::Big5Text(" 與編輯器CG版本: ") +
         std::to_string(kCGFileVersion) + base::Big5Text("不符!!");
}

std::string CGNotFoundMessage(std::string_view number) {
  return base::Big5Text("erg中找不到") + std::string(number) + ".ncge";
}

int TCGScene::LumpAt(int32_t x, int32_t y) const {
  int seen = 0;
  // Both bounds are needed: the count ends the walk early once the filled slots are used up, and
  // the slot limit ends it when repeated indexes left fewer lumps than Count.
  for (int j = 1; j <= kCGSlots && seen < Lumps.Count; ++j) {
    const TLump* lump = Lumps.At(j);
    if (!lump) continue;
    ++seen;
    // In 64 bits: the far corner comes from the file and may lie at the end of the range.
    const int64_t farX = int64_t{lump->X2} + kFarEdge, farY = int64_t{lump->Y2} + kFarEdge;
    // All four comparisons are strict. With X = 100 and X2 = 180 the far edge is 200, so x hits
    // from 101 to 199.
    if (lump->X < x && x < farX && lump->Y < y && y < farY) return j;
  }
  return 0;
}

bool ReadCGScene(std::span<const uint8_t> member, TCGScene& scene) {
  base::ByteReader in(member);
  std::string context = "Read SceneHead.";
  try {
    const auto head = in.ReadBytes(kHeadBytes);
    // The 13 head bytes are a length, ten name characters and a two-byte version. Capping the
    // length at ten keeps the version bytes out of the name when the length byte is larger.
    const size_t length = std::min<size_t>(head[0], kCGNameChars);
    scene.SceneName.assign(reinterpret_cast<const char*>(head.data()) + 1, length);
    scene.Version = static_cast<uint16_t>(head[11] | head[12] << 8);
  } catch (const RangeFault&) {
    CgSceneFileShow(EveFinalMessage(context));
    return false;
  }
  if (scene.Version != kCGFileVersion) {
    CgSceneFileShow(CGVersionMessage(scene.Version));
    CgSceneFileShow(EveFinalMessage(context));
    return false;
  }
  TEveReadState state;
  // Each step reads one section; a fault ends the read at that section.
  const auto section = [&](const char* text, auto&& read) {
    // The context is set and the state cleared before reading, so the messages name this section
    // and carry no record number over from the one before.
    context = text;
    state = {};
    try {
      read();
      return true;
    } catch (const std::exception&) {
      CgSceneFileShow(EveSectionMessage(state));
      CgSceneFileShow(EveFailMessage(context));
      CgSceneFileShow(EveFinalMessage(context));
      return false;
    }
  };
  // The sections follow each other without offsets, so the && chain must stop at the first
  // failure: the reader would stand in the middle of a record.
  return section("Read Lump.", [&] { Lumps(in, scene.Lumps, state); }) &&
         section("Read HeadContain.",
                 [&] {
                   state.StepText = "Read HeadContain.";
                   // This word is read and dropped; without that step the name and all that
                   // follows would be taken two bytes too early.
                   in.ReadU16();
                   VenderHead(in, scene.Head);
                 }) &&
         section("Read Eve.", [&] { ReadEveEventSection(in, scene.Eves, state); }) &&
         section("Read Itr.", [&] { ReadEveInteractSection(in, scene.Interacts, state); });
}

// Defined here, where ReadOnlyFile is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
TCGPackage::TCGPackage() = default;
TCGPackage::~TCGPackage() = default;

bool TCGPackage::IsOpen() const { return file_ && file_->IsOpen(); }

void TCGPackage::Open(const platform::FileSystem& files) {
  file_.reset();
  keys_.clear();
  entries_.clear();
  const auto path = files.Resolve(kCGPackagePath);
  if (!path) return;
  auto file = std::make_unique<platform::ReadOnlyFile>(*path);
  if (!file->IsOpen()) return;
  // From here on a throw leaves the file open but the lists empty, so ReadMember refuses every
  // entry number.
  file_ = std::move(file);
  uint8_t header[kHeaderBytes] = {};
  if (!file_->ReadAt(0, header)) throw RangeFault("CGEve.cmg: the header is cut");
  const uint32_t count = Le32(header + 8);
  // Checked before the allocation, which bounds the index at 65535 * 12 = 786420 bytes.
  if (count > kMaxEntries) Fault("CGEve.cmg entry count", count);
  if (count == 0) return;
  std::vector<uint8_t> index(size_t{count} * kEntryBytes);
  if (!file_->ReadAt(kHeaderBytes, index)) throw RangeFault("CGEve.cmg: the index is cut");
  // One slot more than the count, since entries are numbered from 1. keys_ starts at 0, so entry i
  // has its key at keys_[i - 1].
  entries_.resize(count + 1);
  keys_.reserve(count);
  for (uint32_t i = 1; i <= count; ++i) {
    const uint8_t* p = index.data() + (i - 1) * kEntryBytes;
    TCGPackageEntry& e = entries_[i];
    e.Key = static_cast<int32_t>(Le32(p));
    e.Offset = static_cast<int32_t>(Le32(p + 4));
    e.Length = static_cast<int32_t>(Le32(p + 8));
    keys_.push_back(std::to_string(e.Key));
  }
}

// Compares text, not numbers: "012003" does not find the key 12003.
int TCGPackage::EntryOfKey(std::string_view keyText) const {
  const auto found = std::find(keys_.begin(), keys_.end(), keyText);
  return found == keys_.end() ? 0 : static_cast<int>(found - keys_.begin()) + 1;
}

std::vector<uint8_t> TCGPackage::ReadMember(int entry) const {
  if (!IsOpen() || entry < 1 || entry >= static_cast<int>(entries_.size()))
    throw RangeFault("CGEve.cmg: no entry " + std::to_string(entry));
  const TCGPackageEntry& e = entries_[static_cast<size_t>(entry)];
  const uint64_t size = file_->Size();
  // The order matters: negatives go first because the casts would make them huge, then the offset,
  // so that the subtraction cannot wrap. In a file of 1000 bytes, offset 900 allows a length up to
  // 100.
  if (e.Offset < 0 || e.Length < 0 || uint64_t(e.Offset) > size || uint64_t(e.Length) > size - uint64_t(e.Offset))
    throw RangeFault("CGEve.cmg: member " + std::to_string(e.Key) + " lies outside the file");
  std::vector<uint8_t> member(static_cast<size_t>(e.Length));
  if (!file_->ReadAt(static_cast<uint64_t>(e.Offset), member))
    throw RangeFault("CGEve.cmg: member " + std::to_string(e.Key) + " cannot be read");
  return member;
}

}  // namespace events
