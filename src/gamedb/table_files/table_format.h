#pragma once
// The stored form of the static table files, shared by the loaders and by the
// test-kit writer so both agree on every key, constant and field position.
//
// A table file is a run of fixed-size records: record 0 is the header (stored
// plain, only its version field read), records 1..n the rows. In a scrambled
// table every listed field of a row holds (value + Subtrahend) XOR key-of-its-
// width, and a text field's length byte is plain while all Capacity character
// bytes are stored in reverse order. Bytes that no run or text covers are
// plain. Loaders undo this; the writer applies it.
#include <cstdint>
#include <span>
#include <string_view>

namespace gamedb {

struct TScrambleKeys {
  uint8_t Key8;
  uint16_t Key16;
  uint32_t Key32;
  uint8_t Subtrahend;
};

// Count fields of Width bytes (1, 2 or 4) back to back from Offset.
struct TFieldRun {
  uint16_t Offset;
  uint8_t Width;
  uint16_t Count;
};

// A length byte at Offset and Capacity character bytes after it.
struct TTextField {
  uint16_t Offset;
  uint16_t Capacity;
};

struct TTableFormat {
  std::string_view FileName;         // in the messages: "Item.Dat"
  std::string_view VersionFileName;  // in the version message: "Item.dat"
  std::string_view Path;             // program path: "Data\\Item.Dat"
  uint16_t RecordSize;
  uint16_t HighestIndex;  // the table holds rows 1..HighestIndex
  uint16_t VersionOffset;
  uint8_t VersionWidth;  // 1, 2 or 4
  int32_t Version;
  uint16_t IdOffset;
  bool Scrambled;
  TScrambleKeys Keys;
  std::span<const TFieldRun> Fields;
  std::span<const TTextField> Texts;
  // UTF-8; when set, a failed load shows this text alone instead of the
  // fault's text followed by " <讀" FileName "檔錯誤>".
  std::string_view FixedFaultText = {};
};

// The byte of the reconnection file's text scrambler (key 0 selects it).
inline constexpr uint8_t kBuiltInTextKey = 0x5A;

// Each table's own keys; the other tables' layouts join their files' formats.
inline constexpr TScrambleKeys kItemKeys{0xA7, 0x5C3E, 0x3A91C5D2, 7};
inline constexpr TScrambleKeys kBuildingKeys{0x3C, 0xA15B, 0x6E2D9017, 5};
inline constexpr TScrambleKeys kNpcKeys{0xD4, 0x2B87, 0x71C4E3A9, 9};
inline constexpr TScrambleKeys kSkillKeys{0x69, 0xE4D2, 0x0F5B8C36, 3};
inline constexpr TScrambleKeys kSceneKeys{0x8E, 0x47B9, 0x5AD2603F, 6};
inline constexpr TScrambleKeys kMarkKeys{0xB3, 0x9C15, 0x24E7B8C1, 4};
inline constexpr TScrambleKeys kTalkKeys{0x1F, 0x6AD3, 0x4C9E1B75, 8};
inline constexpr TScrambleKeys kRobotKeys{0xC9, 0x3E6A, 0x7B10D4E8, 2};
inline constexpr TScrambleKeys kCompound2Keys{0x72, 0xD81C, 0x19A6F35B, 5};

// ---- Item.Dat ------------------------------------------------------------
namespace ItemOffset {
inline constexpr uint16_t Name = 0;  // text 14
inline constexpr uint16_t Class = 15;
inline constexpr uint16_t Id = 16;
inline constexpr uint16_t Picture = 18;
inline constexpr uint16_t Value20 = 20;
inline constexpr uint16_t Link = 22;
inline constexpr uint16_t Word24 = 24, Word26 = 26, Word28 = 28;
inline constexpr uint16_t EffectKind1 = 30, EffectKind2 = 32;
inline constexpr uint16_t EffectByte1 = 34, EffectByte2 = 35;
inline constexpr uint16_t EffectValue1 = 36, EffectValue2 = 40;  // stored plus 100
inline constexpr uint16_t Byte44 = 44;
inline constexpr uint16_t Level = 45;
inline constexpr uint16_t Kind = 46;
inline constexpr uint16_t Type = 47;
inline constexpr uint16_t ValueArrays = 48;  // 4 arrays of 4 int32 at 48, 64, 80, 96
inline constexpr uint16_t Byte112 = 112, Byte113 = 113;
inline constexpr uint16_t Version = 114;  // the header's version; an int32 in rows
inline constexpr uint16_t Int118 = 118;
inline constexpr uint16_t Byte122 = 122;
inline constexpr uint16_t Flags = 123;
inline constexpr uint16_t Int125 = 125;
inline constexpr uint16_t Byte129 = 129;
inline constexpr uint16_t Int130 = 130;
inline constexpr uint16_t Skill = 134;
inline constexpr uint16_t MainMaterial = 136;
inline constexpr uint16_t Word138 = 138, Word140 = 140, Word142 = 142, Word144 = 144;
inline constexpr uint16_t Description = 146;  // text 254
inline constexpr uint16_t MakingByte1 = 401, MakingByte2 = 402, MakingByte3 = 403;
inline constexpr uint16_t Word404 = 404;
inline constexpr uint16_t Width = 406, Height = 407;
inline constexpr uint16_t Byte408 = 408;
inline constexpr uint16_t MakingWord1 = 409, MakingWord2 = 411;
inline constexpr uint16_t Word413 = 413;
inline constexpr uint16_t GradeMode = 415;
inline constexpr uint16_t Byte416 = 416, Byte417 = 417;
inline constexpr uint16_t EquipStyle = 418;
inline constexpr uint16_t Byte419 = 419, Byte420 = 420;
inline constexpr uint16_t KindWord = 421;
inline constexpr uint16_t Duration = 423;
inline constexpr uint16_t Word425 = 425;
inline constexpr uint16_t AltPicture = 427;
inline constexpr uint16_t Word429 = 429;
inline constexpr uint16_t Int431 = 431, Int435 = 435, Int439 = 439, Int443 = 443, Int447 = 447;
}  // namespace ItemOffset

inline constexpr TFieldRun kItemFields[] = {
    {15, 1, 1},  {16, 2, 9},  {34, 1, 2},  {36, 4, 2},  {44, 1, 4},  {48, 4, 16}, {112, 1, 2},
    {114, 4, 2}, {122, 1, 1}, {123, 2, 1}, {125, 4, 1}, {129, 1, 1}, {130, 4, 1}, {134, 2, 6},
    {401, 1, 3}, {404, 2, 1}, {406, 1, 3}, {409, 2, 3}, {415, 1, 6}, {421, 2, 5}, {431, 4, 5},
};
inline constexpr TTextField kItemTexts[] = {{0, 14}, {146, 254}};
inline constexpr TTableFormat kItemFormat{"Item.Dat", "Item.dat", "Data\\Item.Dat", 451,         5000,      114, 4, 9,
                                          16,         true,       kItemKeys,        kItemFields, kItemTexts};

// ---- Building.Dat --------------------------------------------------------
namespace BuildingOffset {
inline constexpr uint16_t Name = 0;  // text 14
inline constexpr uint16_t Id = 15;
inline constexpr uint16_t Word17 = 17, Word19 = 19, Word21 = 21;
inline constexpr uint16_t Byte23 = 23, Byte24 = 24;
inline constexpr uint16_t BaseValue = 25;     // the header's version
inline constexpr uint16_t GrowthFactor = 27;  // double, plain
inline constexpr uint16_t SearchKey = 35;
inline constexpr uint16_t Byte37 = 37;
inline constexpr uint16_t PlainBytes38 = 38;  // 3 bytes, plain
inline constexpr uint16_t Word41 = 41;
inline constexpr uint16_t Byte43 = 43;
inline constexpr uint16_t Word44 = 44;
inline constexpr uint16_t Byte46 = 46;
inline constexpr uint16_t BaseKind2 = 47, BaseKind1 = 49, BaseKind3 = 51, BaseKind5 = 53, BaseKind4 = 55;
inline constexpr uint16_t ValueMultiplier = 57;  // double, plain
inline constexpr uint16_t ValueExponent = 65;    // double, plain
inline constexpr uint16_t Word73 = 73;
inline constexpr uint16_t PlainBytes75 = 75;  // 255 bytes, plain
inline constexpr uint16_t Byte330 = 330;
inline constexpr uint16_t GroupByte = 331;
inline constexpr uint16_t Byte332 = 332;
inline constexpr uint16_t FlagByte = 333;
inline constexpr uint16_t Byte334 = 334;
inline constexpr uint16_t Word335 = 335, Word337 = 337, Word339 = 339, Word341 = 341, Word343 = 343;
inline constexpr uint16_t Int345 = 345, Int349 = 349, Int353 = 353, Int357 = 357, Int361 = 361;
}  // namespace BuildingOffset

inline constexpr TFieldRun kBuildingFields[] = {
    {15, 2, 4}, {23, 1, 2}, {25, 2, 1}, {35, 2, 1}, {37, 1, 1},  {41, 2, 1},  {43, 1, 1},
    {44, 2, 1}, {46, 1, 1}, {47, 2, 5}, {73, 2, 1}, {330, 1, 5}, {335, 2, 5}, {345, 4, 5},
};
inline constexpr TTextField kBuildingTexts[] = {{0, 14}};
inline constexpr TTableFormat kBuildingFormat{
    "Building.Dat", "Building.dat", "Data\\Building.Dat", 365,           100, 25, 2, 2, 15,
    true,           kBuildingKeys,  kBuildingFields,      kBuildingTexts};

// ---- Npc.Dat ---------------------------------------------------------------
namespace NpcOffset {
inline constexpr uint16_t Name = 0;  // text 10
inline constexpr uint16_t Kind = 11;
inline constexpr uint16_t Id = 12;
inline constexpr uint16_t Figure = 14;
inline constexpr uint16_t Value16 = 16;
inline constexpr uint16_t Int18 = 18, Int22 = 22, Int26 = 26, Int30 = 30;
inline constexpr uint16_t CaptureFlag = 34;
inline constexpr uint16_t Byte35 = 35, Byte36 = 36, Byte37 = 37;
inline constexpr uint16_t Int38 = 38, Int42 = 42;  // the header's version at 38
inline constexpr uint16_t Word46 = 46, Word48 = 48, Word50 = 50, Word52 = 52, Word54 = 54;
inline constexpr uint16_t Byte56 = 56;
inline constexpr uint16_t Element = 57;
inline constexpr uint16_t Skills = 58;  // six 16-bit skill ids at 58..68
inline constexpr uint16_t Word70 = 70, Word72 = 72, Word74 = 74, Word76 = 76, Word78 = 78;
inline constexpr uint16_t Byte80 = 80;
inline constexpr uint16_t Word81 = 81, Word83 = 83, Word85 = 85, Word87 = 87;
inline constexpr uint16_t Byte89 = 89;
inline constexpr uint16_t Word90 = 90;
inline constexpr uint16_t Byte92 = 92, Byte93 = 93;
inline constexpr uint16_t Word94 = 94;
inline constexpr uint16_t Key = 96;
inline constexpr uint16_t Word98 = 98, Word100 = 100, Word102 = 102;
inline constexpr uint16_t Byte104 = 104;
inline constexpr uint16_t GrowKey = 105;
inline constexpr uint16_t Byte106 = 106;
inline constexpr uint16_t Word107 = 107;
inline constexpr uint16_t Byte109 = 109, Byte110 = 110, Byte111 = 111, Byte112 = 112, Byte113 = 113;
inline constexpr uint16_t Word114 = 114, Word116 = 116, Word118 = 118, Word120 = 120, Word122 = 122;
inline constexpr uint16_t Int124 = 124, Int128 = 128, Int132 = 132, Int136 = 136, Int140 = 140;
inline constexpr uint16_t Byte144 = 144, Byte145 = 145, Byte146 = 146, Byte147 = 147, Byte148 = 148;
inline constexpr uint16_t Word149 = 149, Word151 = 151, Word153 = 153, Word155 = 155, Word157 = 157;
inline constexpr uint16_t Int159 = 159, Int163 = 163, Int167 = 167, Int171 = 171, Int175 = 175;
}  // namespace NpcOffset

inline constexpr uint16_t kNpcKeyLimit = 3500;
inline constexpr uint8_t kNpcGrowKeyLimit = 50;

inline constexpr TFieldRun kNpcFields[] = {
    {11, 1, 1},  {12, 2, 3},  {18, 4, 4},  {34, 1, 4},  {38, 4, 2},  {46, 2, 5},  {56, 1, 2},  {58, 2, 11},
    {80, 1, 1},  {81, 2, 4},  {89, 1, 1},  {90, 2, 1},  {92, 1, 2},  {94, 2, 5},  {104, 1, 3}, {107, 2, 1},
    {109, 1, 5}, {114, 2, 5}, {124, 4, 5}, {144, 1, 5}, {149, 2, 5}, {159, 4, 5},
};
inline constexpr TTextField kNpcTexts[] = {{0, 10}};
inline constexpr TTableFormat kNpcFormat{"Npc.Dat", "Npc.dat", "Data\\Npc.Dat", 179,        3500,     38, 4, 14,
                                         12,        true,      kNpcKeys,        kNpcFields, kNpcTexts};

// ---- Skill.Dat -------------------------------------------------------------
namespace SkillOffset {
inline constexpr uint16_t Name = 0;     // text 20
inline constexpr uint16_t Byte21 = 21;  // the header's version
inline constexpr uint16_t Id = 22;
inline constexpr uint16_t FixedCost = 24;
inline constexpr uint16_t Byte26 = 26;
inline constexpr uint16_t Word27 = 27;
inline constexpr uint16_t Category = 29;
inline constexpr uint16_t Byte30 = 30, Byte31 = 31;
inline constexpr uint16_t PlainBlock = 32;  // 16 bytes, plain
inline constexpr uint16_t Byte48 = 48;
inline constexpr uint16_t Word49 = 49;
inline constexpr uint16_t Byte51 = 51, Byte52 = 52, Byte53 = 53;
inline constexpr uint16_t Word54 = 54, Word56 = 56, Word58 = 58, Word60 = 60, Word62 = 62, Word64 = 64;
inline constexpr uint16_t SecondText = 66;  // text 30
inline constexpr uint16_t Key = 97;
inline constexpr uint16_t TargetKind = 99;
inline constexpr uint16_t Word100 = 100, Word102 = 102;
inline constexpr uint16_t Byte104 = 104, Byte105 = 105, Byte106 = 106;
inline constexpr uint16_t Word107 = 107;
inline constexpr uint16_t Byte109 = 109, Byte110 = 110, Byte111 = 111, Byte112 = 112;
inline constexpr uint16_t Byte113 = 113, Byte114 = 114, Byte115 = 115, Byte116 = 116;
inline constexpr uint16_t CostPercent = 117;
inline constexpr uint16_t Word118 = 118, Word120 = 120, Word122 = 122, Word124 = 124, Word126 = 126;
inline constexpr uint16_t Int128 = 128, Int132 = 132, Int136 = 136, Int140 = 140, Int144 = 144;
}  // namespace SkillOffset

inline constexpr uint16_t kSkillKeyLimit = 500;

inline constexpr TFieldRun kSkillFields[] = {
    {21, 1, 1}, {22, 2, 2}, {26, 1, 1},  {27, 2, 1},  {29, 1, 3},  {48, 1, 1},  {49, 2, 1},  {51, 1, 3},  {54, 2, 6},
    {97, 2, 1}, {99, 1, 1}, {100, 2, 2}, {104, 1, 3}, {107, 2, 1}, {109, 1, 9}, {118, 2, 5}, {128, 4, 5},
};
inline constexpr TTextField kSkillTexts[] = {{0, 20}, {66, 30}};
inline constexpr TTableFormat kSkillFormat{"Skill.Dat", "Skill.dat", "Data\\Skill.Dat", 148,        2000, 21, 1, 11, 22,
                                           true,        kSkillKeys,  kSkillFields,      kSkillTexts};

// ---- SceneData.Dat ---------------------------------------------------------
namespace SceneOffset {
inline constexpr uint16_t Id = 0;      // the header's version
inline constexpr uint16_t Name = 2;    // text 20
inline constexpr uint16_t Class = 23;  // the class byte (FlagByte23Of)
inline constexpr uint16_t Byte24 = 24;
// The region kind: an arrival from a kind-3 scene into a kind-2 one shows no
// title.
inline constexpr uint16_t RegionKind = Byte24;
inline constexpr uint16_t ShortText = 25;  // text 7
inline constexpr uint16_t Flags = 33;
inline constexpr uint16_t Byte34 = 34, Byte35 = 35;
inline constexpr uint16_t List36 = 36;  // 11 words; element 0 plain
inline constexpr uint16_t List58 = 58;  // 10 words; element 0 plain
inline constexpr uint16_t Word78 = 78;
// The village number: "T" and it name the scene's title picture.
inline constexpr uint16_t Village = Word78;
inline constexpr uint16_t List80 = 80;  // 4 words; element 0 plain
inline constexpr uint16_t Word88 = 88, Word90 = 90, Word92 = 92, Word94 = 94;
// The place title number: "T" and it name the place's own title picture.
inline constexpr uint16_t PlaceTitle = Word88;
inline constexpr uint16_t DungeonMark = 96;
inline constexpr uint16_t Byte97 = 97, Byte98 = 98, Byte99 = 99, Byte100 = 100;
inline constexpr uint16_t Word101 = 101, Word103 = 103, Word105 = 105, Word107 = 107, Word109 = 109;
inline constexpr uint16_t Int111 = 111, Int115 = 115, Int119 = 119, Int123 = 123, Int127 = 127;
}  // namespace SceneOffset

inline constexpr TFieldRun kSceneFields[] = {
    {0, 2, 1},  {23, 1, 2}, {33, 1, 3}, {38, 2, 10}, {60, 2, 9},  {78, 2, 1},
    {82, 2, 3}, {88, 2, 4}, {96, 1, 5}, {101, 2, 5}, {111, 4, 5},
};
inline constexpr TTextField kSceneTexts[] = {{2, 20}, {25, 7}};
inline constexpr TTableFormat kSceneFormat{"SceneData.Dat",
                                           "SceneData.dat",
                                           "Data\\SceneData.Dat",
                                           131,
                                           3801,
                                           0,
                                           2,
                                           4,
                                           0,
                                           true,
                                           kSceneKeys,
                                           kSceneFields,
                                           kSceneTexts,
                                           "發生錯誤!! TFSceneData.ReadFile()"};

// ---- Mark.Dat --------------------------------------------------------------
namespace MarkOffset {
inline constexpr uint16_t Name = 0;  // text 254
inline constexpr uint16_t Byte255 = 255;
inline constexpr uint16_t Id = 256;
inline constexpr uint16_t Key = 258;  // the second number; the header's version
inline constexpr uint16_t Byte260 = 260;
inline constexpr uint16_t SecondText = 261;  // text 254
inline constexpr uint16_t Bytes516 = 516;    // seven bytes 516..522
// The strategy window's bytes among them: hidden, the list order and the
// description picture's number.
inline constexpr uint16_t Hidden = 517, Order = 518, Picture = 520;
inline constexpr uint16_t Word523 = 523, Word525 = 525, Word527 = 527;
inline constexpr uint16_t PhotoSlot = 529;
inline constexpr uint16_t Word531 = 531;
inline constexpr uint16_t Int533 = 533, Int537 = 537, Int541 = 541, Int545 = 545, Int549 = 549;
}  // namespace MarkOffset

inline constexpr TFieldRun kMarkFields[] = {
    {255, 1, 1}, {256, 2, 2}, {260, 1, 1}, {516, 1, 7}, {523, 2, 5}, {533, 4, 5},
};
inline constexpr TTextField kMarkTexts[] = {{0, 254}, {261, 254}};
inline constexpr TTableFormat kMarkFormat{"Mark.Dat", "Mark.dat", "Data\\Mark.Dat", 553,         3000,      258, 2, 4,
                                          256,        true,       kMarkKeys,        kMarkFields, kMarkTexts};

// ---- Talk.Dat --------------------------------------------------------------
namespace TalkOffset {
inline constexpr uint16_t Id = 0;          // the header's version
inline constexpr uint16_t Text = 2;        // text 254
inline constexpr uint16_t Bytes257 = 257;  // five bytes 257..261
inline constexpr uint16_t Word262 = 262, Word264 = 264, Word266 = 266, Word268 = 268, Word270 = 270;
inline constexpr uint16_t Int272 = 272, Int276 = 276, Int280 = 280, Int284 = 284, Int288 = 288;
}  // namespace TalkOffset

inline constexpr TFieldRun kTalkFields[] = {{0, 2, 1}, {257, 1, 5}, {262, 2, 5}, {272, 4, 5}};
inline constexpr TTextField kTalkTexts[] = {{2, 254}};
inline constexpr TTableFormat kTalkFormat{"Talk.Dat", "Talk.dat", "Data\\Talk.Dat", 292,         10000,     0, 2, 3,
                                          0,          true,       kTalkKeys,        kTalkFields, kTalkTexts};

// ---- Robot.Dat -------------------------------------------------------------
namespace RobotOffset {
inline constexpr uint16_t Name = 0;  // text 14
inline constexpr uint16_t Byte15 = 15;
inline constexpr uint16_t Id = 16;
inline constexpr uint16_t Figure = 18;
inline constexpr uint16_t Byte20 = 20, Byte21 = 21, Byte22 = 22;
inline constexpr uint16_t Int23 = 23, Int27 = 27;  // the header's version at 23
inline constexpr uint16_t Word31 = 31, Word33 = 33, Word35 = 35, Word37 = 37, Word39 = 39, Word41 = 41;
inline constexpr uint16_t Byte43 = 43, Byte44 = 44, Byte45 = 45, Byte46 = 46, Byte47 = 47;
inline constexpr uint16_t Word48 = 48, Word50 = 50, Word52 = 52, Word54 = 54, Word56 = 56;
inline constexpr uint16_t Int58 = 58, Int62 = 62, Int66 = 66, Int70 = 70, Int74 = 74;
}  // namespace RobotOffset

inline constexpr TFieldRun kRobotFields[] = {
    {15, 1, 1}, {16, 2, 2}, {20, 1, 3}, {23, 4, 2}, {31, 2, 6}, {43, 1, 5}, {48, 2, 5}, {58, 4, 5},
};
inline constexpr TTextField kRobotTexts[] = {{0, 14}};
inline constexpr TTableFormat kRobotFormat{"Robot.Dat", "Robot.dat", "Data\\Robot.Dat", 78,         200, 23, 4, 1, 16,
                                           true,        kRobotKeys,  kRobotFields,      kRobotTexts};

// ---- Compound2.Dat ---------------------------------------------------------
namespace CompoundOffset {
inline constexpr uint16_t FormulaId = 0;  // the header's version
inline constexpr uint16_t KeyItem = 2;
inline constexpr uint16_t Byte4 = 4;
inline constexpr uint16_t VariantItem = 5;
inline constexpr uint16_t Byte7 = 7;
inline constexpr uint16_t Word8 = 8;
inline constexpr uint16_t Byte10 = 10;
// Material k (1..5): item id at 8 + 3k, count at 10 + 3k.
constexpr uint16_t MaterialItem(int K) { return static_cast<uint16_t>(8 + 3 * K); }
constexpr uint16_t MaterialCount(int K) { return static_cast<uint16_t>(10 + 3 * K); }
inline constexpr uint16_t Byte26 = 26;
inline constexpr uint16_t Word27 = 27;
inline constexpr uint16_t Bytes29 = 29;  // six bytes 29..34
inline constexpr uint16_t Word35 = 35, Word37 = 37, Word39 = 39, Word41 = 41, Word43 = 43;
inline constexpr uint16_t Int45 = 45, Int49 = 49, Int53 = 53, Int57 = 57, Int61 = 61;
// The same fields as the making windows and the house read them: the
// formula id is the product, the key item the tool the maker holds, the
// variant item the utensil that makes it. The materials lie at 11..25 as
// above; the byte after them counts those used and the word after that is
// the making time, so nothing lies between materials and time.
inline constexpr uint16_t Product = FormulaId, Tool = KeyItem, Utensil = VariantItem;
inline constexpr uint16_t PerMaking = Byte7;       // products one making gives
inline constexpr uint16_t MaterialsUsed = Byte26;  // 0..5
inline constexpr uint16_t MakingMinutes = Word27;  // 0: made at once
inline constexpr uint16_t UpgradeSource = Word35;  // the utensil the product replaces; 0 ordinary
}  // namespace CompoundOffset

inline constexpr TFieldRun kCompound2Fields[] = {
    {0, 2, 2},  {4, 1, 1},  {5, 2, 1},  {7, 1, 1},  {8, 2, 1},  {10, 1, 1}, {11, 2, 1},
    {13, 1, 1}, {14, 2, 1}, {16, 1, 1}, {17, 2, 1}, {19, 1, 1}, {20, 2, 1}, {22, 1, 1},
    {23, 2, 1}, {25, 1, 2}, {27, 2, 1}, {29, 1, 6}, {35, 2, 5}, {45, 4, 5},
};
inline constexpr TTableFormat kCompound2Format{"Compound2.Dat",
                                               "Compound2.dat",
                                               "Data\\Compound2.Dat",
                                               65,
                                               1000,
                                               0,
                                               2,
                                               6,
                                               0,
                                               true,
                                               kCompound2Keys,
                                               kCompound2Fields,
                                               {}};

// ---- Formula.Dat: one plain record -------------------------------------------
inline constexpr TTableFormat kFormulaFormat{
    "Formula.Dat", "Formula.dat", "Data\\Formula.Dat", 439, 0, 0, 1, 3, 0, false, {}, {}, {}, "讀Formula.Dat檔錯誤"};

}  // namespace gamedb
