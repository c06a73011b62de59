/*
 * Reads the binary event member of a scene into a TWY_Scene. ReadEveFile takes the head and the
 * version, then hands the stream to one TSectionReader, which walks eleven sections in a fixed
 * order. The code has no offsets to jump by, so each field has to be consumed in place, even one
 * of no further use. TEveReadState is updated ahead of the reads, and a fault travels up as an
 * exception with the state naming the spot. ReadEveFile turns it into messages and false, while
 * the two single-section functions let it pass to their caller.
 */
#include "events/package/eve_file.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "base/big5_text.h"
#include "base/byte_reader.h"
#include "base/fault.h"
#include "base/service.h"
#include "seams/shell.h"

namespace events {

namespace {

void EveFileShow(const std::string& text) { base::Service<seams::MessageBox>().ShowMessage(text); }

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before its shift: as a plain int, a top byte of 128 or more shifted by 24
// would reach the sign bit.
uint32_t EveFileLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Holds references to the stream and the state, not copies, so both must outlive it. The public
// methods share one stream position and have to be called in the order in which the sections lie
// in the data.
class TSectionReader {
 public:
  TSectionReader(base::ByteReader& in, TEveReadState& state) : in_(in), state_(state) {}

  // ReadClsFmt for each section, in file order.
  void Npcs(TEveTable<TWy_Npc, kEveNpcBound>& table) {
    Records(table, "Read Npc.", [this](TWy_Npc& r) { Npc(r); });
  }
  void Doors(TEveTable<TWY_Door, kEveDoorBound>& table) {
    Records(table, "Read Door.", [this](TWY_Door& r) {
      VenderHead(r);
      r.X2 = in_.ReadI32();
      r.Y2 = in_.ReadI32();
      r.LightKind = in_.ReadU8();
      r.LightX = in_.ReadI32();
      r.LightY = in_.ReadI32();
      r.DoorValue = in_.ReadU16();
    });
  }
  void Mines(TEveTable<TWY_Mine, kEveMineBound>& table) {
    Records(table, "Read Mine.", [this](TWY_Mine& r) {
      VenderHead(r);
      r.X2 = in_.ReadI32();
      r.Y2 = in_.ReadI32();
      r.MineKind = in_.ReadU8();
      r.MineValue = in_.ReadU8();
    });
  }
  void Goods(TEveTable<TWY_Goods, kEveGoodsBound>& table) {
    Records(table, "Read Goods.", [this](TWY_Goods& r) {
      VenderHead(r);
      r.GoodsValue1 = in_.ReadI32();
      r.GoodsValue2 = in_.ReadU16();
      r.Unread = in_.ReadU8();
      r.GoodsValue3 = in_.ReadI32();
    });
  }
  // A template because the two event tables differ in bound, 150 for Events and 50 for LeadEvents.
  // A condition is a 22-byte block, a result count and that many 22-byte blocks: with 2 results it
  // takes 22 + 1 + 44 = 67 bytes.
  template <int Bound>
  void Events(TEveTable<TEveData, Bound>& table, const char* section) {
    const std::string stepText = std::string("Read ") + section + ".";
    const std::string cdnText = std::string("Read ") + section + "->Cdn.";
    const std::string resultText = std::string("Read ") + section + "->Cdn->Result.";
    Records(table, stepText.c_str(), [&](TEveData& r) {
      r.EveFlags = in_.ReadU8();
      Name(r.Name);
      r.CdnCount = Count(in_.ReadU8(), kEveMaxConditions, "condition count");
      // One more than the count, since the constructor already put the default in slot 0; for the
      // same reason the c-th emplace_back below lands at index c.
      r.Cdns.reserve(r.CdnCount + 1u);
      for (int c = 1; c <= r.CdnCount; ++c) {
        state_.ErrNo2 = static_cast<uint32_t>(c);
        state_.StepText = cdnText;
        TCdnData& cdn = r.Cdns.emplace_back();
        Fields(cdn);
        cdn.ResultCount = Count(in_.ReadU8(), kEveMaxResults, "result count");
        cdn.Results.reserve(cdn.ResultCount + 1u);
        for (int k = 1; k <= cdn.ResultCount; ++k) {
          state_.ErrNo3 = static_cast<uint32_t>(k);
          state_.StepText = resultText;
          Fields(cdn.Results.emplace_back());
        }
      }
    });
  }
  void Groups(TGroupMng& table, const char* stepText) {
    Records(table, stepText, [this](TGroup& r) {
      Name(r.Name);
      r.GroupMode = in_.ReadU8();
      r.GroupValue = in_.ReadU16();
      r.GroupKind = in_.ReadU8();
      r.GroupFlag = in_.ReadU8();
      r.ItemCount = Count(in_.ReadU16(), kEveMaxGroupItems, "group item count");
      r.Items.reserve(r.ItemCount + 1u);
      for (int i = 1; i <= r.ItemCount; ++i) {
        TGroupItem& item = r.Items.emplace_back();
        item.ItemValue = in_.ReadU16();
        item.ItemShare = in_.ReadU8();
      }
    });
  }
  void Conveys(TCvyMng& table) {
    Records(table, "Read Convey.", [this](TConvey& r) {
      Name(r.Name);
      r.ConveyTarget = in_.ReadU16();
      r.ConveyX = in_.ReadI32();
      r.ConveyY = in_.ReadI32();
      r.Direction = in_.ReadU8();
      r.ConveyValue = in_.ReadU16();
    });
  }
  void Interacts(TItrMng& table) {
    Records(table, "Read Interact.", [this](TInteract& r) {
      Name(r.Name);
      r.SurfaceKind = in_.ReadU8();
      r.SurfaceValue = in_.ReadU16();
      r.LineCount = Count(in_.ReadU8(), kEveMaxLines, "line count");
      for (int k = 1; k <= r.LineCount; ++k) {
        TInteractLine& line = r.Lines[static_cast<size_t>(k)];
        const uint8_t* p = in_.ReadBytes(5).data();
        line.Unread = p[0];
        line.LineId = Le16(p + 1);
        line.LineSource = p[3];
        line.LineKind = p[4];
      }
    });
  }
  void Battles(TBattleMng& table) {
    Records(table, "Read Battle.", [this](TBattle& r) {
      VenderHead(r);
      r.FightKind = in_.ReadU8();
      r.Stored1 = in_.ReadU16();
      r.FightValue = in_.ReadU8();
      r.Stored2 = in_.ReadU8();
      r.Stored3 = in_.ReadI32();
      r.Stored4 = in_.ReadU8();
      r.Stored5 = in_.ReadU16();
    });
  }

 private:
  [[noreturn]] static void Fault(const char* what, uint32_t value) {
    throw RangeFault(std::string(what) + " " + std::to_string(value) + " out of bounds");
  }
  // Tests the upper end alone, the values being unsigned. Zero passes, so a record with index 0 is
  // accepted and replaces the default record in slot 0.
  static void Bounded(uint32_t value, int bound, const char* what) {
    if (value > static_cast<uint32_t>(bound)) Fault(what, value);
  }
  // A list count checked before it is stored, so a half-read record never
  // holds a count its arrays cannot.
  template <typename N>
  static N Count(N value, int bound, const char* what) {
    Bounded(value, bound, what);
    return value;
  }

  // Counts and stores the section's records at their own indexes; a record is
  // in its slot before its fields are read, so a cut leaves it half filled.
  template <typename T, int Bound, typename ReadFields>
  void Records(TEveTable<T, Bound>& table, const char* stepText, ReadFields readFields) {
    // ErrNo2 and ErrNo3 are cleared here and not per record, so early in a new record they still
    // show the last one's values; the step text tells which of them applies.
    state_.ErrNo1 = state_.ErrNo2 = state_.ErrNo3 = 0;
    state_.StepText = stepText;
    // Stored as the file gives it, without a bound: a count of 300 stays in the table, and the
    // loop reads 255 records before it faults on the 256th.
    table.Count = in_.ReadU16();
    for (uint32_t i = 1; i <= table.Count; ++i) {
      // The counters are bytes: the 256th record overflows the first.
      if (i > static_cast<uint32_t>(kEveMaxRecords)) Fault("record", i);
      state_.ErrNo1 = i;
      // Set again for each record, because the field readers of events and NPCs change it on their
      // way.
      state_.StepText = stepText;
      const uint16_t index = in_.ReadU16();
      Bounded(index, Bound, "record index");
      auto& slot = table.Slots[index];
      // A second record with the same index frees the first and starts from defaults, so nothing
      // of the earlier one remains, though Count covers both.
      slot = std::make_unique<T>();
      slot->Index = index;
      readFields(*slot);
    }
  }

  void Name(TEveName& name) { std::memcpy(name.data(), in_.ReadBytes(kEveNameBytes).data(), kEveNameBytes); }

  // The two lists make the length vary: 32 bytes plus one for each entry, so a head with 2 events
  // and no aux entries takes 34. Each count is checked before its loop, which keeps the index
  // within the 11 slots.
  void VenderHead(TEveVender& r) {
    Name(r.Name);
    r.Flags = in_.ReadU8();
    r.X = in_.ReadI32();
    r.Y = in_.ReadI32();
    r.EventCount = Count(in_.ReadU8(), kEveMaxHeadList, "event count");
    for (int k = 1; k <= r.EventCount; ++k) r.EventIndex[static_cast<size_t>(k)] = in_.ReadU8();
    r.AuxCount = Count(in_.ReadU8(), kEveMaxHeadList, "aux count");
    for (int k = 1; k <= r.AuxCount; ++k) r.AuxIndex[static_cast<size_t>(k)] = in_.ReadU8();
    r.Extra = in_.ReadU8();
  }

  void Fields(TCdnFields& f) {
    // The block is packed, with 32-bit values at the odd offset 9 and at 14 and 18, so it is put
    // together from bytes instead of being copied over the struct.
    const uint8_t* p = in_.ReadBytes(kEveCdnBytes).data();
    f.Id = p[0];
    f.Category = p[1];
    f.Kind = Le16(p + 2);
    f.SubKind = Le16(p + 4);
    f.Value1 = Le16(p + 6);
    f.Compare = p[8];
    f.Value2 = static_cast<int32_t>(EveFileLe32(p + 9));
    f.Link = p[13];
    f.Value3 = static_cast<int32_t>(EveFileLe32(p + 14));
    f.Value4 = EveFileLe32(p + 18);
  }

  void Npc(TWy_Npc& r) {
    VenderHead(r);
    r.NpcId = in_.ReadI32();
    r.Facing = in_.ReadU8();
    r.ItemShown = in_.ReadU8();
    r.ItemId = in_.ReadU16();
    r.MoveKind = in_.ReadU8();
    r.Mode = in_.ReadU8();
    r.PointCount = Count(in_.ReadU8(), kEveMaxPoints, "point count");
    for (int k = 1; k <= r.PointCount; ++k) {
      state_.ErrNo2 = static_cast<uint32_t>(k);
      TEveNpcPoint& point = r.Points[static_cast<size_t>(k)];
      const uint8_t* p = in_.ReadBytes(12).data();
      point.X = static_cast<int32_t>(EveFileLe32(p));
      point.Y = static_cast<int32_t>(EveFileLe32(p + 4));
      point.Value = static_cast<int32_t>(EveFileLe32(p + 8));
    }
    r.Speed = in_.ReadU8();
    if (r.Speed < 1 || r.Speed > 10) r.Speed = 2;
    r.Reserved1 = in_.ReadU8();
    r.ParamA = in_.ReadI32();
    r.ParamB = in_.ReadI32();
    r.Reserved2 = in_.ReadU16();
    r.ListFlags = in_.ReadU8();
    // Not held to a bound: up to 255 route records are taken, since the slot comes from the
    // record's first byte and that is the value checked.
    r.RouteCount = in_.ReadU8();
    // Stays set for the three values behind the loop, so a cut there is reported under this step
    // as well.
    state_.StepText = "Read Npc:: ParaNode";
    for (int k = 1; k <= r.RouteCount; ++k) {
      state_.ErrNo2 = static_cast<uint32_t>(k);
      const auto route = in_.ReadBytes(kEveRouteBytes);
      Bounded(route[0], kEveMaxRouteSlot, "route slot");
      std::copy(route.begin(), route.end(), r.Routes[route[0]].begin());
    }
    r.Value1 = in_.ReadU16();
    r.Value2 = in_.ReadU16();
    r.Value3 = in_.ReadI32();
  }

  base::ByteReader& in_;
  TEveReadState& state_;
};

}  // namespace

void ReadEveEventSection(base::ByteReader& stream, TEveTable<TEveData, kEveLeadEventBound>& table,
                         TEveReadState& state) {
  TSectionReader(stream, state).Events(table, "Eve");
}

void ReadEveInteractSection(base::ByteReader& stream, TItrMng& table, TEveReadState& state) {
  TSectionReader(stream, state).Interacts(table);
}

std::string EveVersionMessage(uint16_t version) {
  return base::Big5Text("所要開啟的事件檔版本: ") + std::to_string(version) + base::Big5Text(" 與編輯器事件版本: ") +
         std::to_string(kEveFileVersion) + base::Big5Text("不符!!");
}

std::string EveFailMessage(const std::string& stepText) { return "Fail!! When " + stepText; }

std::string EveFinalMessage(const std::string& stepText) { return base::Big5Text("讀檔失敗!!!") + "\r" + stepText; }

std::string EveSectionMessage(const TEveReadState& state) {
  return base::Big5Text("發生錯誤!! TMainForm.ReadClsFmt()") + "\r" + state.StepText +
         "; ErrNo1: " + std::to_string(state.ErrNo1) + "; ErrNo2: " + std::to_string(state.ErrNo2) +
         "; ErrNo3: " + std::to_string(state.ErrNo3);
}

bool ReadEveFile(base::ByteReader& stream, TWY_Scene& scene, TEveReadState& state) {
  state = {};
  state.StepText = "Read SceneHead.";
  try {
    scene.HeadValue = stream.ReadU16();
    scene.Version = stream.ReadU16();
  } catch (const RangeFault&) {
    EveFileShow(EveFinalMessage(state.StepText));
    return false;
  }
  // An exact match is asked for, so 115 and 117 are both refused. The sections stay unread, but
  // the scene keeps the head value and version just stored.
  if (scene.Version != kEveFileVersion) {
    EveFileShow(EveVersionMessage(scene.Version));
    EveFileShow(EveFinalMessage(state.StepText));
    return false;
  }
  TSectionReader reader(stream, state);
  // Each step reads one section; a fault ends the read at that section.
  const auto section = [&](auto&& read) {
    try {
      read();
      return true;
    } catch (const std::exception&) {
      EveFileShow(EveSectionMessage(state));
      EveFileShow(EveFailMessage(state.StepText));
      EveFileShow(EveFinalMessage(state.StepText));
      return false;
    }
  };
  // The && chain stops at the first failure, which is needed because the stream may then stand in
  // the middle of a record, with the next section's start unknown. Sections already read stay in
  // the scene.
  return section([&] { reader.Npcs(scene.Npcs); }) && section([&] { reader.Doors(scene.Doors); }) &&
         section([&] { reader.Mines(scene.Mines); }) && section([&] { reader.Goods(scene.Goods); }) &&
         section([&] { reader.Events(scene.Events, "Eve"); }) &&
         section([&] { reader.Groups(scene.Groups, "Read Group."); }) &&
         section([&] { reader.Conveys(scene.Conveys); }) && section([&] { reader.Interacts(scene.Interacts); }) &&
         section([&] { reader.Battles(scene.Battles); }) &&
         section([&] { reader.Events(scene.LeadEvents, "LeadEve"); }) &&
         section([&] { reader.Groups(scene.LeadGroups, "Read LeadGroup."); });
}

bool ReadEveFile(std::span<const uint8_t> member, TWY_Scene& scene) {
  base::ByteReader stream(member);
  TEveReadState state;
  return ReadEveFile(stream, scene, state);
}

}  // namespace events
