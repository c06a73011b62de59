#include "testkit/eve_writer.h"

#include <algorithm>
#include <stdexcept>

#include "testkit/little_endian.h"

namespace testkit {

namespace {

using Bytes = std::vector<uint8_t>;

class MemberWriter {
 public:
  explicit MemberWriter(EveWritten& out) : out_(out), b_(out.Bytes) {}

  void Mark(const std::string& name) { out_.Marks.emplace(name, b_.size()); }
  void U8(uint8_t v) { b_.push_back(v); }
  void U16(uint16_t v) { PutLe16(b_, v); }
  void U32(uint32_t v) { PutLe32(b_, v); }
  void I32(int32_t v) { PutLe32(b_, static_cast<uint32_t>(v)); }
  void Name(const std::string& name) {
    for (size_t i = 0; i < 20; ++i) b_.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  }

  void Head(const EveHead& h) {
    Name(h.Name);
    U8(h.Flags);
    I32(h.X);
    I32(h.Y);
    U8(static_cast<uint8_t>(h.Events.size()));
    for (uint8_t e : h.Events) U8(e);
    U8(static_cast<uint8_t>(h.Aux.size()));
    for (uint8_t a : h.Aux) U8(a);
    U8(h.Extra);
  }

  void Fields(const EveCdnFields& f) {
    U8(f.Id);
    U8(f.Category);
    U16(f.Kind);
    U16(f.SubKind);
    U16(f.Value1);
    U8(f.Compare);
    I32(f.Value2);
    U8(f.Link);
    I32(f.Value3);
    U32(f.Value4);
  }

  // The count, then each record under its mark.
  template <typename Record, typename WriteRecord>
  void Section(const EveMember& m, EveSection section, const char* name, const std::vector<Record>& records,
               WriteRecord write) {
    Mark(name);
    const auto field = m.CountFields.find(section);
    U16(field != m.CountFields.end() ? field->second : static_cast<uint16_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string mark = std::string(name) + "#" + std::to_string(i + 1);
      Mark(mark);
      U16(records[i].Index);
      write(records[i], mark);
    }
  }

  void Npc(const EveNpc& r, const std::string& mark) {
    Head(r.Head);
    I32(r.NpcId);
    U8(r.Facing);
    U8(r.ItemShown);
    U16(r.ItemId);
    U8(r.MoveKind);
    U8(r.Mode);
    U8(static_cast<uint8_t>(r.Points.size()));
    for (size_t k = 0; k < r.Points.size(); ++k) {
      Mark(mark + ".Point#" + std::to_string(k + 1));
      I32(r.Points[k].X);
      I32(r.Points[k].Y);
      I32(r.Points[k].Value);
    }
    U8(r.Speed);
    U8(r.Reserved1);
    I32(r.ParamA);
    I32(r.ParamB);
    U16(r.Reserved2);
    U8(r.ListFlags);
    U8(static_cast<uint8_t>(r.Routes.size()));
    for (size_t k = 0; k < r.Routes.size(); ++k) {
      Mark(mark + ".Route#" + std::to_string(k + 1));
      Route(r.Routes[k]);
    }
    U16(r.Value1);
    U16(r.Value2);
    I32(r.Value3);
  }

  void Route(const EveRoute& route) {
    const size_t at = b_.size();
    b_.resize(at + 92, 0);
    uint8_t* p = b_.data() + at;
    p[0] = route.Slot;
    p[1] = route.InUse;
    p[2] = route.Byte2;
    p[3] = route.PointCountField.value_or(static_cast<uint8_t>(route.Points.size()));
    std::copy(route.Bytes4To11.begin(), route.Bytes4To11.end(), p + 4);
    for (size_t k = 0; k < route.Points.size() && k < 10; ++k) {
      for (int i = 0; i < 4; ++i) {
        p[12 + 8 * k + i] = static_cast<uint8_t>(static_cast<uint32_t>(route.Points[k].first) >> (8 * i));
        p[16 + 8 * k + i] = static_cast<uint8_t>(static_cast<uint32_t>(route.Points[k].second) >> (8 * i));
      }
    }
  }

  void Event(const EveEvent& r, const std::string& mark) {
    U8(r.EveFlags);
    Name(r.Name);
    U8(static_cast<uint8_t>(r.Conditions.size()));
    for (size_t c = 0; c < r.Conditions.size(); ++c) {
      const std::string cdn = mark + ".Cdn#" + std::to_string(c + 1);
      Mark(cdn);
      Fields(r.Conditions[c].Fields);
      U8(static_cast<uint8_t>(r.Conditions[c].Results.size()));
      for (size_t k = 0; k < r.Conditions[c].Results.size(); ++k) {
        Mark(cdn + ".Result#" + std::to_string(k + 1));
        Fields(r.Conditions[c].Results[k]);
      }
    }
  }

  void Group(const EveGroup& r, const std::string& mark) {
    Name(r.Name);
    U8(r.Mode);
    U16(r.Value);
    U8(r.Kind);
    U8(r.Flag);
    U16(static_cast<uint16_t>(r.Items.size()));
    for (size_t k = 0; k < r.Items.size(); ++k) {
      Mark(mark + ".Item#" + std::to_string(k + 1));
      U16(r.Items[k].first);
      U8(r.Items[k].second);
    }
  }

 private:
  EveWritten& out_;
  Bytes& b_;
};

}  // namespace

size_t EveWritten::At(std::string_view mark) const {
  const auto found = Marks.find(mark);
  if (found == Marks.end()) throw std::out_of_range("no mark " + std::string(mark) + " in the member");
  return found->second;
}

std::vector<uint8_t> EveWritten::CutAt(std::string_view mark, size_t extra) const {
  const size_t end = std::min(At(mark) + extra, Bytes.size());
  return {Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

EveWritten WriteEveMemberMarked(const EveMember& m) {
  EveWritten out;
  MemberWriter w(out);
  w.U16(m.HeadValue);
  w.U16(m.Version);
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
  w.Section(m, EveSection::Interact, "Interact", m.Interacts, [&](const EveInteract& r, const std::string& mark) {
    w.Name(r.Name);
    w.U8(r.SurfaceKind);
    w.U16(r.SurfaceValue);
    w.U8(static_cast<uint8_t>(r.Lines.size()));
    for (size_t k = 0; k < r.Lines.size(); ++k) {
      w.Mark(mark + ".Line#" + std::to_string(k + 1));
      w.U8(r.Lines[k].Unread);
      w.U16(r.Lines[k].Id);
      w.U8(r.Lines[k].Source);
      w.U8(r.Lines[k].Kind);
    }
  });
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

std::vector<uint8_t> EmptyEveMember(uint16_t version) {
  EveMember member;
  member.Version = version;
  return WriteEveMember(member);
}

std::vector<uint8_t> WriteEveEmg(const EmgPackage& p) {
  Bytes out(p.HeaderBytes.begin(), p.HeaderBytes.end());
  PutLe32(out, p.EntryCountField.value_or(static_cast<uint32_t>(p.Entries.size())));
  const size_t indexAt = out.size();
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
      out.push_back(n.LengthField.value_or(static_cast<uint8_t>(std::min<size_t>(n.Name.size(), 20))));
      for (size_t i = 0; i < 20; ++i) out.push_back(i < n.Name.size() ? static_cast<uint8_t>(n.Name[i]) : 0);
    }
  };
  std::vector<std::pair<uint32_t, uint32_t>> placed(p.Entries.size());
  for (size_t i : order) {
    const EmgEntry& e = p.Entries.at(i);
    placed[i] = {static_cast<uint32_t>(out.size()), static_cast<uint32_t>(e.Member.size())};
    PutBytes(out, e.Member);
    if (i + 1 == p.Entries.size()) nameTable();
  }
  for (size_t i = 0; i < p.Entries.size(); ++i) {
    const EmgEntry& e = p.Entries[i];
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
