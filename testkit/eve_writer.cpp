/*
 * Turns scene event members, and the package that holds them, into bytes. A member is its two head
 * values and then its sections in a fixed order, all through one MemberWriter that also records
 * the marks used to find or cut at a place. The package is written front to back with a blank
 * index, which is filled in once the place of each member is known. The optional fields replace
 * only the number written, never the data it describes.
 */
#include "testkit/eve_writer.h"

#include <algorithm>
#include <stdexcept>

#include "testkit/eve_record_writer.h"
#include "testkit/little_endian.h"

namespace testkit {

// An unknown mark throws, so a misspelled name can't pass for an offset.
size_t EveWritten::At(std::string_view mark) const {
  const auto found = Marks.find(mark);
  if (found == Marks.end()) throw std::out_of_range("no mark " + std::string(mark) + " in the member");
  return found->second;
}

// Keeps the bytes before the mark and `extra` more, at most the whole member. CutAt("Door", 1)
// ends in the middle of the two-byte door count.
std::vector<uint8_t> EveWritten::CutAt(std::string_view mark, size_t extra) const {
  const size_t end = std::min(At(mark) + extra, Bytes.size());
  return {Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

EveWritten WriteEveMemberMarked(const EveMember& m) {
  EveWritten out;
  MemberWriter w(out);
  w.U16(m.HeadValue);
  w.U16(m.Version);
  // The head takes 4 bytes, so the "Npc" mark is at 4. A section without records still writes its
  // count, because only the order tells the sections apart.
  w.Section(m, EveSection::Npc, "Npc", m.Npcs, [&](const EveNpc& r, const std::string& mark) { w.Npc(r, mark); });
  w.Section(m, EveSection::Door, "Door", m.Doors, [&](const EveDoor& r, const std::string&) {
    w.Head(r.Head);
    w.I32(r.X2);
    w.I32(r.Y2);
    w.U8(r.LightKind);
    w.I32(r.LightX);
    w.I32(r.LightY);
    w.U16(r.DoorValue);
  });
  w.Section(m, EveSection::Mine, "Mine", m.Mines, [&](const EveMine& r, const std::string&) {
    w.Head(r.Head);
    w.I32(r.X2);
    w.I32(r.Y2);
    w.U8(r.MineKind);
    w.U8(r.MineValue);
  });
  w.Section(m, EveSection::Goods, "Goods", m.Goods, [&](const EveGoods& r, const std::string&) {
    w.Head(r.Head);
    w.I32(r.Value1);
    w.U16(r.Value2);
    w.U8(r.Unread);
    w.I32(r.Value3);
  });
  // Shared with the LeadEve and LeadGroup sections below, which have the same record layout and
  // differ only in the prefix of their marks.
  const auto event = [&](const EveEvent& r, const std::string& mark) { w.Event(r, mark); };
  const auto group = [&](const EveGroup& r, const std::string& mark) { w.Group(r, mark); };
  w.Section(m, EveSection::Eve, "Eve", m.Events, event);
  w.Section(m, EveSection::Group, "Group", m.Groups, group);
  w.Section(m, EveSection::Convey, "Convey", m.Conveys, [&](const EveConvey& r, const std::string&) {
    w.Name(r.Name);
    w.U16(r.Target);
    w.I32(r.X);
    w.I32(r.Y);
    w.U8(r.Direction);
    w.U16(r.Value);
  });
  w.Section(m, EveSection::Interact, "Interact", m.Interacts,
            [&](const EveInteract& r, const std::string& mark) { w.Interact(r, mark); });
  w.Section(m, EveSection::Battle, "Battle", m.Battles, [&](const EveBattle& r, const std::string&) {
    w.Head(r.Head);
    w.U8(r.FightKind);
    w.U16(r.Word1);
    w.U8(r.FightValue);
    w.U8(r.Byte2);
    w.I32(r.Long3);
    w.U8(r.Byte4);
    w.U16(r.Word5);
  });
  w.Section(m, EveSection::LeadEve, "LeadEve", m.LeadEvents, event);
  w.Section(m, EveSection::LeadGroup, "LeadGroup", m.LeadGroups, group);
  return out;
}

std::vector<uint8_t> WriteEveMember(const EveMember& member) { return WriteEveMemberMarked(member).Bytes; }

// Just the head and eleven zero counts: 4 + 11 * 2 = 26 bytes.
std::vector<uint8_t> EmptyEveMember(uint16_t version) {
  EveMember member;
  member.Version = version;
  return WriteEveMember(member);
}

std::vector<uint8_t> WriteEveEmg(const EmgPackage& p) {
  std::vector<uint8_t> out(p.HeaderBytes.begin(), p.HeaderBytes.end());
  PutLe32(out, p.EntryCountField.value_or(static_cast<uint32_t>(p.Entries.size())));
  const size_t indexAt = out.size();
  // Space for 12 bytes an entry, sized by the real entries even when the count field says
  // otherwise. Its place is kept as an offset, since a pointer would not survive the growth of
  // `out`.
  out.resize(indexAt + 12 * p.Entries.size(), 0);

  std::vector<size_t> order = p.MemberOrder;
  if (order.empty()) {
    for (size_t i = 0; i < p.Entries.size(); ++i) order.push_back(i);
  }
  const auto nameTable = [&] {
    PutLe16(out, p.NameCountField.value_or(static_cast<uint16_t>(p.Names.size())));
    for (const EmgSceneName& n : p.Names) {
      PutLe16(out, n.Id);
      out.push_back(n.Kind);
      // The record is 24 bytes for any name: one of 25 characters gets length 20 and its first 20
      // characters.
      out.push_back(n.LengthField.value_or(static_cast<uint8_t>(std::min<size_t>(n.Name.size(), 20))));
      for (size_t i = 0; i < 20; ++i) out.push_back(i < n.Name.size() ? static_cast<uint8_t>(n.Name[i]) : 0);
    }
  };
  std::vector<std::pair<uint32_t, uint32_t>> placed(p.Entries.size());
  for (size_t i : order) {
    // An index outside the entries throws here, before placed[i] is touched. An entry missing from
    // MemberOrder is not written and keeps offset and length 0.
    const EmgEntry& e = p.Entries.at(i);
    placed[i] = {static_cast<uint32_t>(out.size()), static_cast<uint32_t>(e.Member.size())};
    PutBytes(out, e.Member);
    // The names follow the member of the highest index, not the last one written: with three
    // entries in the order 2, 0, 1 they lie between members 2 and 0. Without entries, or with that
    // one left out of the order, no name table is written.
    if (i + 1 == p.Entries.size()) nameTable();
  }
  for (size_t i = 0; i < p.Entries.size(); ++i) {
    const EmgEntry& e = p.Entries[i];
    // `out` has stopped growing, so a pointer into it stays valid. Bytes 2 and 3 of each entry
    // keep the zeros from the resize.
    uint8_t* entry = out.data() + indexAt + 12 * i;
    const uint32_t offset = e.OffsetField.value_or(placed[i].first);
    const uint32_t length = e.LengthField.value_or(placed[i].second);
    entry[0] = static_cast<uint8_t>(e.Key);
    entry[1] = static_cast<uint8_t>(e.Key >> 8);
    for (int k = 0; k < 4; ++k) {
      entry[4 + k] = static_cast<uint8_t>(offset >> (8 * k));
      entry[8 + k] = static_cast<uint8_t>(length >> (8 * k));
    }
  }
  return out;
}

}  // namespace testkit
