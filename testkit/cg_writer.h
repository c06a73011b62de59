#pragma once
// Writes picture-story scenes ("CG" members of "Data\CGEve.cmg"), the package
// itself, and the help mode's hot-spot file ("data\CgEve.dat"). Values are
// written as given, so hostile files come from plain values: a version other
// than 3, an index past 50, counts above their bounds, a cut member.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testkit/eve_writer.h"

namespace testkit {

// The head of lumps and of the head list.
struct CgVender {
  std::string Name;  // up to 20 bytes, zero padded
  int32_t X = 0, Y = 0;
  std::vector<uint8_t> Events;  // event record indexes in run order
};

struct CgLump {
  uint16_t Index = 1;
  CgVender Head;
  int32_t X2 = 0, Y2 = 0;
};

struct CgMember {
  std::string SceneName;  // up to 10 characters
  uint16_t Version = 3;
  std::vector<CgLump> Lumps;
  uint16_t HeadWord = 0;  // read and ignored
  CgVender Head;          // the head list
  std::vector<EveEvent> Events;
  std::vector<EveInteract> Interacts;
};

// Marks: "Lump", "HeadContain", "Eve", "Interact" for the sections, records
// and their lists as the scene event writer names them ("Eve#1.Cdn#2").
EveWritten WriteCgMemberMarked(const CgMember& member);
std::vector<uint8_t> WriteCgMember(const CgMember& member);

struct CmgEntry {
  int32_t Key = 0;
  std::vector<uint8_t> Member;
  std::optional<uint32_t> OffsetField, LengthField;  // in place of the true ones
};

struct CmgPackage {
  std::vector<CmgEntry> Entries;
  std::optional<uint32_t> EntryCountField;  // in place of Entries.size()
};

std::vector<uint8_t> WriteCgPackage(const CmgPackage& package);

struct HelpSpot {
  int32_t X = 0, Y = 0;  // background pixels: screen + (32, 40)
  int64_t Width = 0, Height = 0, Code = 0;
};

struct HelpSpotRecord {
  int64_t Key = 0, Page = 0;
  int32_t MarkerX = 0, MarkerY = 0;  // the leave button + (32, 40)
  int32_t LinkKind = 0, LinkIndex = 0;
  std::vector<HelpSpot> Spots;
  std::optional<int64_t> CountField;  // in place of Spots.size()
};

// One decimal number a line, CR LF line ends.
std::string WriteHelpSpots(const std::vector<HelpSpotRecord>& records);

}  // namespace testkit
