/*
 * Plays a scripted film: LoadScript turns a parsed script into roles, pictures, a ground, talk
 * lines and timed steps, Update drives them, and Draw paints their current state. A step ends when
 * its active parts have arrived, its time is over and its talk lines are done; the parts then take
 * their next records and CurrentStep rises. A value out of range raises RangeFault, which Update
 * answers by ending the film and the drawing loop by moving CurrentStep past LastStep for the next
 * Update. Scripted roles, pictures and draw entries are counted from 1.
 */
#include "events/films/movie.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <tuple>
#include <utility>

#include "actors/dress/equip_layers.h"
#include "actors/dress/look_pattern.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/frame_render.h"
#include "actors/sprites/sprite_set.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/weather.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/fills.h"
#include "platform/system/clock.h"
#include "world/ground_object.h"
#include "world/map_object.h"

namespace events {
namespace {

constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr std::size_t kNpcRecordSize = 179;

// Offsets of the NPC record.
constexpr std::size_t kNpcFigure = 14, kNpcLook1 = 18, kNpcClassByte = 35, kNpcByte56 = 56, kNpcByte80 = 80,
                      kNpcSecondFigure = 83, kNpcWeaponWord = 90, kNpcByte93 = 93;
// The scene class whose players all wear the one costume figure, and the
// action whose worn layers are not drawn.
constexpr uint8_t kCostumeSceneClass = 14;
constexpr uint8_t kNoLayerAction = 66;
// The wait between two zoom calls of track values 4 and 5. Value 6 does not use it and zooms on
// each pass.
constexpr int32_t kZoomMs = 30;

// Reads four bytes, lowest first: 10, 1, 0, 0 give 266. Widening to uint32_t before the shift
// keeps a top byte of 128 or more from overflowing a signed int. Nothing checks the offset, so at
// + 3 must stay inside the record.
int32_t I32At(const std::array<uint8_t, kNpcRecordSize>& r, std::size_t at) {
  return static_cast<int32_t>(uint32_t{r[at]} | uint32_t{r[at + 1]} << 8 | uint32_t{r[at + 2]} << 16 |
                              uint32_t{r[at + 3]} << 24);
}
// Lowest byte first as well: 44, 1 give 44 + 256 = 300.
uint16_t U16At(const std::array<uint8_t, kNpcRecordSize>& r, std::size_t at) {
  return static_cast<uint16_t>(r[at] | r[at + 1] << 8);
}

// One frame of a row loaded and drawn by itself. The film has put its own
// shadow under the role: the person draw would lay a second one, and pick
// rows and frames of its own.
void DrawLoadedFrame(actors::Trole_show* set, int32_t shape, int32_t frame, int32_t row, actors::THuman& person,
                     uint8_t mode, uint8_t alpha) {
  // Row and frame numbers are kept as bytes in the person, so values beyond 255 are refused here
  // and cannot wrap round to a different frame.
  if (!set || shape <= 0 || frame < 0 || frame > 255 || row < 0 || row > 255) return;
  set->LoadFrameInfo(shape, frame, row);
  // LoadFrameInfo reports through the set's current frame, so a row or frame that the set does not
  // have shows up here and the role is left out for this pass.
  if (!set->Current().Valid) return;
  try {
    actors::RenderFrame(*set, shape, &person, 1, mode, alpha, 0, 0, 0, 0);
  } catch (const std::exception&) {
    // a damaged frame draws nothing
  }
}

// Builds the number at the end of a frame's name: 3 gives "03", 12 gives "12", and 100 keeps its
// three digits. ResolvePicture preloads the name ending in "01", so both must write numbers the
// same way.
std::string MovieTwoDigits(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

}  // namespace

double TMovieHost::Now() { return platform::GetClock().Now(); }
// A host that does not override this gives its JMA pictures no sprite set, and DrawActorFrame then
// draws nothing for them.
std::unique_ptr<actors::Trole_show> TMovieHost::OpenSpriteSet(const std::string& /*name*/) { return nullptr; }
void TMovieHost::Pause(uint32_t ms) { platform::GetClock().Sleep(ms); }

// The record sounds, by sound-table entry, through the host.
class TMovie::Sounds : public TMovieSounds {
 public:
  explicit Sounds(TMovieHost& host) : host_(host) {}
  void PlayOnce(int32_t entry) override { host_.PlaySound(File(entry)); }
  // The returned channel is noted as well as handed back, because a role or picture may still be
  // looping when the film is cut short. StopStartedLoops works from this list, so a loop started
  // past this method would go on playing after the film.
  int32_t PlayLooped(int32_t entry, int32_t previous) override {
    const int32_t channel = host_.PlayLoopedSound(File(entry), previous);
    started_.push_back(channel);
    return channel;
  }
  void StopLoop(int32_t channel) override { host_.StopLoopedSound(channel); }
  // Every channel the film started (the ending stops them all).
  std::vector<int32_t> started_;

 private:
  std::string File(int32_t entry) { return "sound\\" + host_.SoundName(entry); }
  TMovieHost& host_;
};

// The film makes its own person for each picture and copies the local player into it, so drawing
// may change that person without touching the player. The loop includes kMoviePictures because
// script pictures start at slot 1; slot 0 exists but no script record lands there.
TMovie::TMovie(TMovieHost& host, TMovieGlobals& globals)
    : MainRole(std::make_unique<Twv_Role>(1)), host_(host), globals_(globals), sounds_(std::make_unique<Sounds>(host)) {
  for (auto& role : ExtraRoles) role = std::make_unique<Twv_Role>(2);
  actors::THuman* me = host_.Player();
  for (int i = 0; i <= kMoviePictures; ++i) {
    Twv_Picture& p = MoviePictures[static_cast<size_t>(i)];
    // The number ties a picture to its own entry in SpriteSets and PicturePersons, which
    // ResolvePicture and DrawActorFrame index with it.
    p.Number = i;
    auto& person = PicturePersons[static_cast<size_t>(i)];
    person = std::make_unique<actors::THuman>(-2);
    if (me) person->Assign(*me);
  }
  // A script without a ground shows the default one, when it is loaded.
  if (media::TQo_CachePicDB* pictures = host_.Pictures())
    MovieGround.PicIndex = pictures->IndexOfJpg(MovieGround.GroundName);
  Reset();
}

TMovie::~TMovie() {
  // A film cut short (a scene change) leaves no loop of its own playing.
  StopStartedLoops();
  // The frame pictures the film loaded go with it, last name first.
  if (media::TQo_CachePicDB* pictures = host_.Pictures()) {
    // The index is looked up again by name for each entry, since only names are kept in the list.
    // A picture that is no longer loaded gives a negative index and is passed over.
    for (auto name = globals_.PictureList.rbegin(); name != globals_.PictureList.rend(); ++name) {
      const int32_t index = pictures->GetPicIndex(*name);
      if (index >= 0) pictures->FreePicture(index);
    }
  }
  globals_.PictureList.clear();
}

// Puts the film at step 0 with the screen uncovered: the fade cover's alpha is 255 minus
// FadeLevel, so 255 means no cover at all. Loaded records, counts and talk lines stay as they are;
// LoadScript replaces those.
void TMovie::Reset() {
  CurrentStep = 0;
  globals_.FadeLevel = 255;
  ShakeX = ShakeY = 0;
  ShakeState = 0;
  TrackAOn = TrackBOn = false;
  MainRole->Pos.SetPos(0, 0, 0, 0);
  for (auto& role : ExtraRoles) role->Pos.SetPos(0, 0, 0, 0);
  for (Twv_Picture& p : MoviePictures) p.Pos.SetPos(0, 0, 0, 0);
  MovieGround.View.SetPos(0, 0, 0, 0);
}

// The checked way to a step's effects. The fault is what lets Update and the drawing loop end a
// film whose step number has run beyond its table, where a plain index would read outside the
// vector.
const TStepEffect& TMovie::EffectOf(int32_t step) const {
  if (step < 0 || static_cast<size_t>(step) >= StepEffects.Steps.size())
    throw RangeFault("film step " + std::to_string(step) + " beyond its effects");
  return StepEffects.Steps[static_cast<size_t>(step)];
}

// ---- talk lines

seams::TTalkPerson FilmTalkSpeaker(TMovieHost& host, int32_t id) {
  // Stays at its default values when nobody fits the id, so the caller gets an empty speaker back
  // and no error. Both helpers below fill it only after their lookups have succeeded.
  seams::TTalkPerson speaker;
  const auto party = [&](int position) {
    const actors::THuman* me = host.Player();
    // The id 65535 means the local player himself, whatever party position is passed; the other
    // ids ask the host who stands at that position.
    const actors::THuman* person = id == 65535 ? me : host.PartyPerson(position);
    if (!person || person->Id <= 0) return;
    speaker.Id = static_cast<uint32_t>(person->Id);
    speaker.PersonKind = person == me ? 1 : 2;
    speaker.BodyKind = person->BodyKind;
    speaker.Name = person->Name;
  };
  const auto npc = [&](int32_t npcId, uint8_t kind) {
    const gamedb::TGameTables* tables = host.Tables();
    // Row 0 is the table's answer for an id it does not hold. The upper bound is there because the
    // id is stored in 16 bits below.
    if (!tables || npcId <= 0 || npcId > 0xFFFF || tables->Npc.IndexOf(npcId) == 0) return;
    speaker.Id = static_cast<uint32_t>(npcId);
    speaker.PersonKind = kind;
    speaker.NpcId = static_cast<uint16_t>(npcId);
    speaker.Name = tables->Npc.NameOf(npcId);
  };
  // Three id ranges lead to the same four party positions: 99903, 99911 and 99916 all mean
  // position 3. Partners are numbered from 99905, so 99907 is partner 3, while 99928 and 99913
  // stand for partner numbers 10 and 0. An id outside these is taken as an NPC's own id.
  if (id == 65535) {
    party(1);
  } else if (id >= 99901 && id <= 99904) {
    party(id - 99900);
  } else if (id >= 99909 && id <= 99912) {
    party(id - 99908);
  } else if (id >= 99914 && id <= 99917) {
    party(id - 99913);
  } else if (id >= 99905 && id <= 99908) {
    npc(host.PartnerNpc(id - 99904), 4);
  } else if (id == 99928) {
    npc(host.PartnerNpc(10), 4);
  } else if (id == 99913) {
    npc(host.PartnerNpc(0), 4);
  } else {
    npc(id, 3);
  }
  return speaker;
}

// ---- loading

void TMovie::LoadScript(const std::string& path) {
  // These are cleared before anything is cast, because Cast and ResolveGround only ever switch
  // them on. A place left marked from the film before would be closed to this film's roles. If the
  // script cannot be read or its header is incomplete, the method returns with the film's other
  // fields unchanged.
  globals_.PartyTaken = {};
  globals_.OtherPlayerCast = globals_.JrpGround = false;
  const std::optional<std::vector<uint8_t>> bytes = host_.ReadScript(path);
  if (!bytes) return;
  const TStyScript s = ReadStyScript(*bytes);
  if (!s.HeaderRead) return;
  const double now = host_.Now();
  ScriptKind = s.ScriptKind;
  HasMainRole = s.HasMainRole;
  // Counts beyond their tables stop at them (the read stopped there too).
  ExtraRoleCount = std::clamp(s.ExtraRoleCount, 0, kMovieExtraRoles);
  PictureCount = std::clamp(s.PictureCount, 0, kMoviePictures);
  HasGround = s.HasGround;
  TalkLast = std::clamp(s.TalkLast, 0, kMovieTalkLines);
  LastStep = s.LastStep;

  // Stands a role on its record 0, with the same point given as place and as goal so that it does
  // not start walking. The three clocks take one common time, read once at the top, so no part of
  // the film starts ahead of another.
  const auto place = [now](Twv_Role& role, const TStyRole& from) {
    role.StartStep = from.StartStep;
    role.LastIndex = from.LastIndex;
    role.Facing = from.Facing;
    std::copy(from.Steps.begin(), from.Steps.end(), role.Steps.begin());
    role.StepIndex = 0;
    role.Arrived = 0;
    role.Pos.SetPos(role.Steps[0].X, role.Steps[0].Y, role.Steps[0].X, role.Steps[0].Y);
    role.Pos.SpeedClass = 4;
    role.Pos.MoveClock = role.FrameClock = role.TrailClock = now;
  };
  if (s.MainRole) {
    place(*MainRole, *s.MainRole);
    Cast(*MainRole, 65535, true);
    MainRole->Steps[1].Action = MainRole->Steps[0].Action;
  }
  for (size_t i = 0; i < s.ExtraRoles.size(); ++i) {
    // Script records count from 0 and role slots from 1, so the first extra role goes to
    // ExtraRoles[1]. Pictures and equipment overrides below shift in the same way, and the loops
    // in Update and Draw begin at 1 to match.
    Twv_Role& role = *ExtraRoles[i + 1];
    place(role, s.ExtraRoles[i]);
    Cast(role, s.ExtraRoles[i].RoleId, false);
    role.DepthBias = s.ExtraRoles[i].DepthBias;
    role.Person->MapX = role.Person->MapY = 1;
  }
  for (size_t i = 0; i < s.Pictures.size(); ++i) {
    const TStyPicture& from = s.Pictures[i];
    Twv_Picture& p = MoviePictures[i + 1];
    p.PicName = from.PicName;
    p.StartStep = from.StartStep;
    p.LastIndex = from.LastIndex;
    p.ColourKey = from.ColourKey;
    p.Alpha = from.Alpha;
    p.FirstFrame = from.FirstFrame;
    p.LastFrame = from.LastFrame;
    p.FrameMs = from.FrameMs;
    p.Repeat = from.Repeat;
    // A repeat count of 255 is not a number of rounds but the mark for a picture that repeats
    // without end.
    p.Endless = from.Repeat == 255 ? 1 : 0;
    // Needs PicName and the slot number, which are both set by now, and fills in the picture index
    // and size. The depth order reads the height, so a picture has to be resolved before it can be
    // sorted.
    ResolvePicture(p);
    std::copy(from.Steps.begin(), from.Steps.end(), p.Steps.begin());
    p.StepIndex = 0;
    p.Pos.SetPos(p.Steps[0].X, p.Steps[0].Y, p.Steps[0].X, p.Steps[0].Y);
    p.Pos.SpeedClass = 4;
    // A numbered picture begins at the script's first frame, since its frames are separate
    // pictures picked by number. Other pictures begin at 1, the first cell.
    p.CurFrame = p.Numbered() ? p.FirstFrame : 1;
    p.Pos.MoveClock = p.FrameClock = now;
    p.DepthBias = from.DepthBias;
  }
  if (s.Ground) {
    MovieGround.GroundName = s.Ground->GroundName;
    ResolveGround(MovieGround);
    MovieGround.StartStep = s.Ground->StartStep;
    MovieGround.LastIndex = s.Ground->LastIndex;
    std::copy(s.Ground->Steps.begin(), s.Ground->Steps.end(), MovieGround.Steps.begin());
  }
  // The record names the point shown in the middle of the 800 x 600 screen, while the view holds
  // the upper left corner, so half the screen is taken off. A record at (1000, 700) gives a view
  // at (600, 400). This runs without a ground section too, using whatever record 0 holds.
  const TGroundStep& first = MovieGround.Steps[0];
  MovieGround.View.SetPos(first.X - 400, first.Y - 300, first.X - 400, first.Y - 300);
  MovieGround.View.SpeedClass = 4;
  MovieGround.View.MoveClock = now;
  MovieGround.StepIndex = 0;
  if (s.TimelineRead) {
    StepTimer.Durations = s.StepMs;
    StepTimer.Clock = now;
    StepEffects.Steps = s.Effects;
    StepEffects.Clocks.fill(now);
    // Update calls StartStepEffects only for steps it advances to, so the screen mode of step 0 is
    // applied here. Modes 3 to 5 become weather 1 to 3, while 7 to 10 keep their own number as the
    // weather kind.
    switch (StepEffects.Steps[0].ScreenMode) {
      case 0:
      case 2:
        globals_.FadeLevel = 255;
        break;
      case 1:
        globals_.FadeLevel = 0;
        break;
      case 3:
      case 4:
      case 5:
        WeatherKind = static_cast<uint8_t>(StepEffects.Steps[0].ScreenMode - 2);
        break;
      case 7:
      case 8:
      case 9:
      case 10:
        WeatherKind = StepEffects.Steps[0].ScreenMode;
        break;
      default:
        break;
    }
  }
  for (size_t k = 0; k < s.Talks.size() && k <= static_cast<size_t>(kMovieTalkLines); ++k) {
    Twv_Talk& line = TalkLines[k];
    line.SpeakerNpcId = s.Talks[k].SpeakerNpcId;
    line.TalkId = s.Talks[k].TalkId;
    line.TalkStep = s.Talks[k].TalkStep;
    line.HoldMs = s.Talks[k].HoldMs;
    line.Shown = false;
    line.Done = 0;
    line.StartTime = now;
  }
  StepGrounds.clear();
  // These names are looked up by the ground's record number when ScriptKind is 2. Here they are
  // only stored; the picture or map behind a name is loaded when the film reaches its record.
  for (const std::string& name : s.StepGroundNames) {
    StepGrounds.emplace_back();
    StepGrounds.back().GroundName = name;
  }
  for (size_t i = 0; i < s.EquipOverrides.size(); ++i) {
    Twv_Role& role = *ExtraRoles[i + 1];
    // The script's twelve words move to places 1 to 12, so that a word's place is the number of
    // the slot it speaks of.
    for (size_t w = 0; w < 12; ++w) role.EquipOverride[w + 1] = s.EquipOverrides[i][w];
    // Has to come after Cast, which fills the role's person from a player, partner or NPC record;
    // worn items put on earlier would be overwritten by that.
    ApplyEquipWords(role);
  }
  // A script that breaks off is only logged. The sections read before the break are already in
  // place, and the film plays with them.
  if (!s.Complete) host_.LogFault("film " + path + ": the file ends in " + s.CutAt);
}

// A player's role: his body and looks, or, while he wears a changed look,
// the look kept with it (his own, which the film shows).
void TMovie::CastPerson(Twv_Role& role, const actors::THuman& person) {
  // The changes below go to the role's own person, so the one walking in the world keeps his look.
  // SecondLookNo is taken from the person in both cases, as a changed look has no head of its own
  // here.
  role.Person->Assign(person);
  const bool changed = person.ShapeId != 0;
  role.BodyKind = changed ? person.ShapeBodyKind : person.BodyKind;
  role.Look = changed ? person.ShapePattern : person.LookPattern;
  role.BodyLook = changed ? person.ShapeLookNo : static_cast<uint8_t>(person.LookNo);
  role.HeadLook = person.SecondLookNo;
  if (changed) role.Person->LookPattern = person.ShapePattern;
  role.Person->Kind = 1;
}

// keepId: a partner's role keeps the id its copy gave its person.
void TMovie::CastNpc(Twv_Role& role, int32_t npcId, bool secondFigure, bool keepId) {
  // Fills a role from an NPC record. An id that is missing from the table sets RoleId to 0, which
  // DrawRole takes as nothing to draw; the callers test the same 0 before they go on.
  const gamedb::TGameTables* tables = host_.Tables();
  if (!tables || npcId <= 0 || npcId > 0xFFFF || tables->Npc.IndexOf(npcId) == 0) {
    role.RoleId = 0;
    return;
  }
  std::array<uint8_t, kNpcRecordSize> record{};
  tables->Npc.GetRecord(npcId, record);
  // Two figure words stand in the record. Only role id 99930 asks for the second.
  role.Shape = U16At(record, secondFigure ? kNpcSecondFigure : kNpcFigure);
  role.BodyKind = 0;
  role.Look.fill(4);
  // Four 32-bit look words follow one another from offset 18, so group 3 is read at 18 + 2 * 4 =
  // 26. The look is filled with a default first, and SetLookDigits then works on it group by
  // group.
  for (int group = 1; group <= 4; ++group)
    role.SetLookDigits(I32At(record, kNpcLook1 + static_cast<size_t>(group - 1) * 4), group);
  role.Steps[1].Action = role.Steps[0].Action;
  actors::THuman& person = *role.Person;
  // Read before the NPC's data is written into the person, so that a partner's role can get back
  // the id that came with its copy.
  const int32_t copiedId = person.Id;
  person.Kind = 3;
  person.SetNpcData(static_cast<uint32_t>(npcId));
  person.Id = keepId ? copiedId : npcId;
  person.NamePlateHeight = 100;
  person.BodyKind = 0;
  person.LookPattern = role.Look;
}

// Section 10's words on an extra role's person: word 7 the item of main slot
// 0; words 1..6 main slots 1..6, where 1 empties the slot and another id
// wears that item, its look codes for the person's body kind split into the
// look by the item's kind.
void TMovie::ApplyEquipWords(Twv_Role& role) {
  actors::THuman& person = *role.Person;
  // Written without a test for 0, so a role with no word 7 loses what it had in main slot 0.
  // DrawNpcFigure relies on this slot when it decides whether the NPC id stays.
  person.MainEquip[0].ItemId = role.EquipOverride[7];
  const gamedb::TGameTables* tables = host_.Tables();
  for (size_t n = 1; n <= 6; ++n) {
    const uint16_t word = role.EquipOverride[n];
    if (word == 0) continue;
    if (word == 1) {
      person.MainEquip[n] = {};
      continue;
    }
    person.MainEquip[n].ItemId = word;
    // The item is already worn at this point; the tests decide only whether its look can be worked
    // out too. Body kinds outside 1 to 4 have no column in the item's look table.
    if (!tables || tables->Item.IndexOf(word) == 0 || person.BodyKind < 1 || person.BodyKind > 4) continue;
    const std::span<const uint8_t> item = tables->Item.RecordOf(word);
    // The look codes take 64 bytes: 4 parts of 4 body kinds with 4 bytes each. Part 2 for body
    // kind 3 is read at 16 + 8 = 24 bytes past the start, and a record too short for the whole
    // block is skipped.
    if (item.size() < gamedb::ItemOffset::ValueArrays + 64u) continue;
    const uint8_t kind = item[gamedb::ItemOffset::Kind];
    for (uint8_t part = 1; part <= 4; ++part) {
      const size_t at = gamedb::ItemOffset::ValueArrays + 16u * (part - 1u) + 4u * (person.BodyKind - 1u);
      const auto code = static_cast<int32_t>(uint32_t{item[at]} | uint32_t{item[at + 1]} << 8 |
                                             uint32_t{item[at + 2]} << 16 | uint32_t{item[at + 3]} << 24);
      actors::SeparatePatt(person.LookPattern, code, part, kind);
    }
  }
}

void TMovie::Cast(Twv_Role& role, int32_t roleId, bool main) {
  // Chooses who plays a role by its id: numbers from 99901 to 99931 stand for party members,
  // partners and dressed copies of them, and others name an NPC. The id is stored first because
  // the helpers report a failure by setting it to 0. Adding a number to this range also means
  // looking at FilmTalkSpeaker and RecordNpcOf, which read the same numbers.
  role.RoleId = roleId;
  actors::THuman* player = host_.Player();
  // Only the four drawn party places mark another player as cast (their
  // drawing then turns every layered role into its simple figure).
  const bool drawnPlace = roleId >= 99901 && roleId <= 99904;
  // An empty party place is no error: the role's id becomes 0 and the film runs on without its
  // figure.
  const auto castParty = [&](actors::THuman* person) {
    if (!person) {
      role.RoleId = 0;
      return;
    }
    if (person != player && drawnPlace) globals_.OtherPlayerCast = true;
    CastPerson(role, *person);
  };
  if (main) {
    if (player) CastPerson(role, *player);
    return;
  }
  // These four ids do not name a fixed place. Each role draws one of the party places 1 to 4 at
  // random, and PartyTaken keeps two roles of one film from getting the same person.
  if (roleId >= 99901 && roleId <= 99904) {
    int taken = 0;
    // The count comes before the draw because the loop below ends only on a free place; with all
    // four taken it would never finish.
    for (int n = 1; n <= 4; ++n) taken += globals_.PartyTaken[static_cast<size_t>(n)] ? 1 : 0;
    if (taken == 4) {
      role.RoleId = 0;  // all four are cast: nobody is left
      return;
    }
    int number = 0;
    for (int tries = 0; number == 0; ++tries) {
      const int n = static_cast<int>(host_.Random(4)) + 1;
      if (n >= 1 && n <= 4 && !globals_.PartyTaken[static_cast<size_t>(n)]) number = n;
      // A random source that keeps answering taken numbers ends on the first free one.
      if (number == 0 && tries > 64) {
        for (int k = 1; k <= 4 && number == 0; ++k)
          if (!globals_.PartyTaken[static_cast<size_t>(k)]) number = k;
      }
    }
    // Marked as taken before anyone knows whether a person stands there, so an empty place is used
    // up by the role that drew it. The two random values below choose the frame and mirroring of
    // the simple figure in DrawLayeredFigure.
    globals_.PartyTaken[static_cast<size_t>(number)] = true;
    role.AltFrame = host_.Random(2);
    role.AltMirror = host_.Random(2);
    castParty(host_.PartyPerson(number));
    return;
  }
  if ((roleId >= 99905 && roleId <= 99908) || roleId == 99928) {
    const int number = roleId == 99928 ? 10 : roleId - 99904;
    // The partner's person is copied first and the NPC record laid over it. CastNpc is told to
    // keep the id, so the role remains that partner and does not become a plain NPC of the same
    // record.
    if (const actors::THuman* partner = host_.PartnerPerson(number)) role.Person->Assign(*partner);
    CastNpc(role, host_.PartnerNpc(number), false, true);
    if (role.RoleId != 0) role.RoleId = roleId;
    return;
  }
  if (roleId == 99909 || roleId == 99923) {
    castParty(host_.PartyPerson(1));
    if (roleId == 99923) CastDressed(role, nullptr, false, 0);
    return;
  }
  if ((roleId >= 99910 && roleId <= 99912) || (roleId >= 99924 && roleId <= 99926)) {
    // Both ranges lead to positions 2 to 4: 99911 and 99925 each give 3. Outside a team nobody is
    // asked for, and the role stays undrawn.
    const int position = roleId <= 99912 ? roleId - 99908 : roleId - 99922;
    castParty(host_.InTeam() ? host_.PartyPerson(position) : nullptr);
    if (roleId >= 99924) CastDressed(role, nullptr, false, 0);
    return;
  }
  if (roleId == 99913 || roleId == 99930) {
    CastNpc(role, host_.PartnerNpc(0), roleId == 99930, roleId == 99913);
    if (role.RoleId != 0) role.RoleId = roleId;
    return;
  }
  if (roleId == 99918 || roleId == 99931) {
    castParty(player);
    // For 99931 the worn extra items are taken off the copy first, the suit in slot 12 among them,
    // so CastDressed finds the slot empty and puts the plain suit on. With 99918 the player's own
    // suit stays.
    if (roleId == 99931)
      for (size_t i = 1; i < role.Person->ExtraEquip.size(); ++i) role.Person->ExtraEquip[i] = {};
    CastDressed(role, nullptr, false, 0);
    return;
  }
  if ((roleId >= 99919 && roleId <= 99922) || roleId == 99927 || roleId == 99929) {
    // Partner numbers for the dressed copies: 99920 gives 2, while 99927 and 99929 stand apart and
    // give 0 and 5.
    const int number = roleId == 99927 ? 0 : roleId == 99929 ? 5 : roleId - 99918;
    CastDressed(role, host_.PartnerPerson(number), true, host_.PartnerNpc(number));
    return;
  }
  CastNpc(role, roleId, false, false);
}

// A dressed figure: a copy of the person in the robot suit of extra slot 12,
// drawn as a player of body kind 1. A partner's copy is taken here; a
// player's was cast before.
void TMovie::CastDressed(Twv_Role& role, actors::THuman* person, bool partner, int32_t partnerNpc) {
  if (partner) {
    if (!person) {
      role.RoleId = 0;
      return;
    }
    role.Person->Assign(*person);
    role.Look = person->LookPattern;
    role.BodyLook = static_cast<uint8_t>(person->LookNo);
  }
  // A player's role may already have been given up by castParty, and dressing it must not bring it
  // back.
  if (role.RoleId == 0) return;
  // A copy without a suit wears one: a player's the plain suit, a partner's
  // the first item linked to its NPC record (none for a link word of 0,
  // which every unlinked item shares).
  constexpr uint16_t kPlainSuit = 19001;
  actors::TEquip& suit = role.Person->ExtraEquip[12];
  if (suit.ItemId == 0 && !partner) suit.ItemId = kPlainSuit;
  const gamedb::TGameTables* tables = host_.Tables();
  if (suit.ItemId == 0 && partner && tables && partnerNpc > 0 && partnerNpc <= 0xFFFF) {
    // Row 0 means that the NPC is not in the table, and its link then counts as 0, so the suit
    // slot stays empty.
    const uint16_t row = tables->Npc.IndexOf(partnerNpc);
    const uint16_t link = row != 0 ? tables->Npc.Rows().U16(row, gamedb::NpcOffset::Word120) : 0;
    if (link != 0) suit.ItemId = tables->Item.FirstItemOfLink(link);
  }
  // Body kind 1 is what sends the role to DrawDressedFigure later, whatever kind the copied person
  // had.
  role.BodyKind = 1;
  role.Person->Kind = 1;
}

void TMovie::ResolvePicture(Twv_Picture& p) {
  media::TQo_CachePicDB* pictures = host_.Pictures();
  // Cleared before the lookups so that a picture that cannot be found keeps a negative index, on
  // which DrawPicture draws nothing.
  p.PicIndex = -1;
  // An actor picture has no index in the picture database. Its name is cut into parts and the set
  // it names is opened for this slot alone, so two pictures of the same set do not share a current
  // frame through SpriteSets.
  if (p.Extension() == "JMA") {
    const std::string set = SliceJmaName(p.PicName).Set;
    SpriteSets[static_cast<size_t>(p.Number)] = set.empty() ? nullptr : host_.OpenSpriteSet(set);
    return;
  }
  if (!pictures) return;
  const size_t dot = p.PicName.find('.');
  const std::string ext = p.Extension(), bare = p.PicName.substr(0, dot);
  const bool jpeg = p.Prefix() == "AJ";
  // A name without a dot stands for a run of numbered pictures. Only frame 01 is loaded here, to
  // have a size for the depth order; DrawPicture loads each further frame when its turn comes.
  if (dot == std::string::npos) {
    const std::string firstFrame = p.PicName + "01";
    // JPG pictures live under an index of their own, with their own size functions. An index from
    // IndexOfJpg must not be handed to the calls that take one from GetPicIndex, so the prefix is
    // tested at each use.
    if (jpeg) {
      if (pictures->IndexOfJpg(firstFrame) < 0) media::LoadPicture(*pictures, firstFrame, 1, 0, 0);
      p.PicIndex = pictures->IndexOfJpg(firstFrame);
      p.Width = media::GetJpgGridWidth(*pictures, p.PicIndex);
      p.Height = media::GetJpgGridHeight(*pictures, p.PicIndex);
    } else {
      if (pictures->GetPicIndex(firstFrame) < 0) media::LoadPicture(*pictures, firstFrame, 0, 0, 0);
      p.PicIndex = pictures->GetPicIndex(firstFrame);
      p.Width = pictures->GetPicWidth(p.PicIndex);
      p.Height = pictures->GetPicHeight(p.PicIndex);
    }
    return;
  }
  if (ext == "BMP") {
    if (pictures->GetPicIndex(bare) < 0) media::LoadPicture(*pictures, bare, 0, 0, 0);
    // Tests again instead of using a result from the load: only if the database had no such
    // picture is the single file under Pic tried. The JPG branch below works in the same order.
    if (pictures->GetPicIndex(bare) < 0) media::LoadPictureFile(*pictures, "Pic\\", bare, 0, 0);
    p.PicIndex = pictures->GetPicIndex(bare);
    p.Width = pictures->GetPicWidth(p.PicIndex);
    p.Height = pictures->GetPicHeight(p.PicIndex);
  } else if (ext == "JPG") {
    if (pictures->IndexOfJpg(bare) < 0) media::LoadPicture(*pictures, bare, 1, 0, 0);
    if (pictures->IndexOfJpg(bare) < 0) pictures->LoadJpgGrid("Pic\\", bare);
    p.PicIndex = pictures->IndexOfJpg(bare);
    p.Width = media::GetJpgGridWidth(*pictures, p.PicIndex);
    p.Height = media::GetJpgGridHeight(*pictures, p.PicIndex);
  }
}

void TMovie::ResolveGround(Twv_Ground& g) {
  std::string name = g.GroundName;
  media::TQo_CachePicDB* pictures = host_.Pictures();
  // The three letters are a mark, not part of the file name. They are cut off, also in the ground
  // itself, and the rest goes through the picture lookup below. The flag stays for Play, which
  // skips such a film when memory is short.
  if (name.rfind("JRP", 0) == 0) {
    globals_.JrpGround = true;
    name = name.substr(3);
    g.GroundName = name;
  } else if (name.rfind("Map", 0) == 0) {
    // "Map102" becomes the file data\102.map. Only one to nine digits are accepted; with anything
    // else, or without a game map to borrow from, the ground size is 0 and no map is loaded.
    const std::string number = name.substr(3);
    const bool digits = !number.empty() && number.size() <= 9 &&
                        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    globals_.GroundIsMap = true;
    g.PicIndex = -1;
    globals_.KeptIndex = -1;
    world::TMap* game = host_.GameMap();
    if (!digits || !game) {
      globals_.GroundWidth = globals_.GroundHeight = 0;
      return;
    }
    // The film loads a map of its own that shares the game map's surface, path and resources, so
    // scrolling through a film does not move the map the player stands on.
    Map = std::make_unique<world::TMap>(game->Surface(), game->BasePath(), game->Resources());
    // Beside the world's backgrounds, whose indexes the world's map keeps.
    Map->LoadMap("data\\" + number + ".map", true);
    Map->SetViewOrigin(0, 0);
    globals_.GroundWidth = Map->Width;
    globals_.GroundHeight = Map->Height;
    return;
  }
  globals_.GroundIsMap = false;
  g.PicIndex = -1;
  globals_.GroundWidth = globals_.GroundHeight = 0;
  if (!pictures) return;
  // Here the file in the pic folder goes first and the database second, the reverse of
  // ResolvePicture. A name that exists in both therefore shows a different source as a ground than
  // as a picture.
  if (pictures->IndexOfJpg(name) < 0) pictures->LoadJpgGrid("pic\\", name);
  if (pictures->IndexOfJpg(name) < 0) media::LoadPicture(*pictures, name, 1, 0, 0);
  g.PicIndex = pictures->IndexOfJpg(name);
  globals_.GroundWidth = media::GetJpgGridWidth(*pictures, g.PicIndex);
  globals_.GroundHeight = media::GetJpgGridHeight(*pictures, g.PicIndex);
}

// ---- playing

void TMovie::Play(const std::string& path) {
  // A film asked for while another runs is only noted in the queue. Nothing is loaded, because
  // LoadScript would overwrite the roles and steps that are on screen.
  if (Playing) {
    globals_.Queue.push_back(path);
    return;
  }
  LoadScript(path);
  Playing = true;
  CurrentStep = 0;
  if (host_.ShortMemory() && globals_.JrpGround) {
    globals_.JrpGround = false;
    // One step past the last makes the next Update go straight to End, so a skipped film still
    // passes through the usual ending with its client state and music.
    CurrentStep = LastStep + 1;
  }
  TalkHold = FadeBusy = TrackAOn = TrackBOn = false;
  const bool sound = host_.SoundOn();
  // The position is read before the pause and the name of the music after it. End uses that name
  // only to see whether something was playing; which tune comes back is worked out afresh there.
  if (sound) ResumePosition = host_.MusicPosition();
  host_.Pause(50);
  if (sound) ResumeMusic = host_.MusicPlaying();
}

int32_t TMovie::ActiveRoles() const { return ExtraRoleCount; }

void TMovie::Update() {
  if (!Playing) return;
  try {
    // Switched on again in each pass, because screen track 3 switches it off only for the pass in
    // which it runs. It comes before the fade's early return, so the ground stays visible while a
    // fade runs.
    DrawGround = true;
    if (CurrentStep > LastStep) return End();
    if (FadeBusy) {
      RunFade();
      // A running fade holds everything else: no movement, no talk and no step time. RunFade moves
      // the clocks along so that the parts do not jump when it is over.
      if (FadeBusy) return;
    }
    const TStepEffect& effect = EffectOf(CurrentStep);
    if (TrackAOn) RunScreenTrack(effect.ShakeA);
    if (TrackBOn) RunScreenTrack(effect.ShakeB);
    const double now = host_.Now();
    if (TalkHold) {
      // The hold belongs to the step's first line not yet shown: a line done
      // before it holds nothing, so the next line of the step is marked in turn.
      for (int k = 1; k <= TalkLast; ++k) {
        Twv_Talk& line = TalkLines[static_cast<size_t>(k)];
        if (line.TalkStep != CurrentStep || line.Shown) continue;
        // While a line's hold time runs, the roles and the ground stand still but the pictures go
        // on changing frames. Once the time is over the dialogue window must have closed as well,
        // and only then is the line marked as shown.
        if (!line.HoldOver(line.HoldMs, now)) {
          for (int i = 1; i <= PictureCount; ++i) MoviePictures[static_cast<size_t>(i)].TalkHoldFrame(now);
          return;
        }
        if (host_.DialogueShown()) return;
        TalkHold = false;
        line.Shown = true;
        break;
      }
    }
    // Counts the parts the step has to wait for and begins at 1 for the step's own timer. With a
    // ground, the main role and two pictures active, open is 5. Both counts start anew in each
    // pass, so the step ends only in a pass where all of them report at once.
    int open = 1, finished = 0;
    const bool groundActive = HasGround > 0 && MovieGround.Active(CurrentStep);
    if (groundActive) {
      ++open;
      // The ground enters on record 1, as record 0 only gave its starting view.
      if (CurrentStep == MovieGround.StartStep) MovieGround.TakeRecord(1);
    }
    const bool mainActive = HasMainRole > 0 && MainRole->Active(CurrentStep);
    if (mainActive) ++open;
    for (int i = 1; i <= ExtraRoleCount; ++i) open += ExtraRoles[static_cast<size_t>(i)]->Active(CurrentStep) ? 1 : 0;
    for (int i = 1; i <= PictureCount; ++i) open += MoviePictures[static_cast<size_t>(i)].Active(CurrentStep) ? 1 : 0;

    if (groundActive) {
      MovieGround.Move(now, globals_.GroundWidth, globals_.GroundHeight);
      // The map's origin follows the view here and not in the drawing code, which then adds
      // nothing but the shake. Without this line a map ground would stand still under moving
      // roles.
      if (Map) Map->SetViewOrigin(MovieGround.View.X, MovieGround.View.Y);
      if (MovieGround.TestArrival()) {
        ++finished;
        const size_t record = static_cast<size_t>(MovieGround.StepIndex);
        // Scripts of kind 2 can change the ground at a record. The names are compared first so
        // that the same picture or map is not loaded again.
        if (ScriptKind == 2 && record < StepGrounds.size() &&
            StepGrounds[record].GroundName != MovieGround.GroundName) {
          MovieGround.GroundName = StepGrounds[record].GroundName;
          ResolveGround(MovieGround);
        }
      }
    }
    const auto roleStep = [&](Twv_Role& role) {
      role.Move(now);
      if (role.TestArrival()) ++finished;
    };
    if (mainActive) roleStep(*MainRole);
    for (int i = 1; i <= ExtraRoleCount; ++i) {
      Twv_Role& role = *ExtraRoles[static_cast<size_t>(i)];
      if (role.Active(CurrentStep)) roleStep(role);
    }
    for (int i = 1; i <= PictureCount; ++i) {
      Twv_Picture& p = MoviePictures[static_cast<size_t>(i)];
      if (!p.Active(CurrentStep)) continue;
      p.Pos.Move(now);
      if (p.TestArrival()) ++finished;
    }
    if (CurrentStep < 0 || static_cast<size_t>(CurrentStep) >= StepTimer.Durations.size())
      throw RangeFault("film step " + std::to_string(CurrentStep) + " beyond its timer");
    // The timer is one more part that has to finish, so a step lasts at least its duration even if
    // everybody arrives early, and longer if somebody is late.
    if (StepTimer.Elapsed(StepTimer.Durations[static_cast<size_t>(CurrentStep)], now)) ++finished;
    if (finished != open) return;

    // Talk comes after the last arrival. One line is opened for each pass through here, and the
    // step cannot advance until no line of it is left; a step with two lines comes back twice
    // before it moves on.
    if (!TalkHold) {
      for (int k = 1; k <= TalkLast; ++k) {
        Twv_Talk& line = TalkLines[static_cast<size_t>(k)];
        if (line.TalkStep != CurrentStep || line.Shown) continue;
        if (!host_.ShowTalk(line.SpeakerNpcId, line.TalkId)) {
          line.Shown = true;  // nobody speaks it
          line.Done = 1;
          continue;
        }
        line.StartTime = host_.Now();
        line.Done = 0;
        TalkHold = true;
        return;
      }
    }

    // From here the step is over and each active part takes its next record. A ground already on
    // its last record keeps it, and so keeps its view for the steps that follow.
    if (groundActive && MovieGround.StepIndex < MovieGround.LastIndex) {
      ++MovieGround.StepIndex;
      MovieGround.TakeRecord(MovieGround.StepIndex);
      MovieGround.View.SpeedClass = MovieGround.Steps[static_cast<size_t>(MovieGround.StepIndex)].Speed;
    }
    if (mainActive) MainRole->TakeNextRecord(*sounds_, [this] { host_.Pause(50); });
    for (int i = 1; i <= ExtraRoleCount; ++i) {
      Twv_Role& role = *ExtraRoles[static_cast<size_t>(i)];
      if (role.Active(CurrentStep)) role.TakeNextRecord(*sounds_);
    }
    for (int i = 1; i <= PictureCount; ++i) {
      Twv_Picture& p = MoviePictures[static_cast<size_t>(i)];
      if (!p.Active(CurrentStep)) continue;
      if (p.StepIndex < p.LastIndex) {
        // A picture with records left goes on to the next; one on its last has nothing more to
        // play for, so its loop is stopped through the same sound helper that started it.
        p.TakeNextRecord(*sounds_);
      } else {
        p.StopLastLoop(*sounds_);
      }
    }
    ++CurrentStep;
    if (CurrentStep <= LastStep) StartStepEffects(CurrentStep);
    // Read anew because StartStepEffects may pause up to a few hundred milliseconds for music.
    // With the time from the top of the pass, that pause would be taken off the new step.
    const double stamp = host_.Now();
    StepTimer.Clock = stamp;
    for (int c = 1; c <= 4; ++c) StepEffects.Clocks[static_cast<size_t>(c)] = stamp;
  } catch (const RangeFault& fault) {
    // A record value out of range ends the film as if it had run out.
    host_.LogFault(std::string("film: ") + fault.what());
    CurrentStep = LastStep + 1;
    End();
  }
}

// Applies what a step brings at its start: its screen mode, its two screen tracks and its music.
// Mode 1 starts fully covered and opens up, mode 2 starts clear and closes. Modes 7 and 8 touch
// only the kept ground and leave the weather alone, unlike 7 and 8 in step 0.
void TMovie::StartStepEffects(int32_t step) {
  const TStepEffect& e = EffectOf(step);
  switch (e.ScreenMode) {
    case 0:
      WeatherKind = 0;
      globals_.FadeLevel = 255;
      FadeBusy = false;
      break;
    case 1:
      globals_.FadeLevel = 0;
      FadeBusy = true;
      break;
    case 2:
      globals_.FadeLevel = 255;
      FadeBusy = true;
      break;
    case 3:
    case 4:
    case 5:
      WeatherKind = static_cast<uint8_t>(e.ScreenMode - 2);
      FadeBusy = false;
      break;
    case 6:
      FadeBusy = false;
      break;
    case 7:
      globals_.KeepGround = true;
      break;
    case 8:
      globals_.KeepGround = false;
      globals_.KeptIndex = -1;
      break;
    case 9:
    case 10:
      WeatherKind = e.ScreenMode;
      FadeBusy = false;
      break;
    default:
      break;
  }
  // Values 0 to 2 bring the picture back to its place and set the track on or off. Values 3 to 6
  // switch it on and leave the offset as it is, and higher values change nothing, so the track
  // keeps its last state.
  const auto track = [&](uint8_t value, bool& on) {
    if (value <= 2) {
      ShakeX = ShakeY = 0;
      on = value != 0;
      // The first wait of the dying shake. RunScreenTrack takes 8 off after each move, so the
      // waits run 180, 172, 164 and reach 0 after 23 moves.
      if (value == 2) DampMs = 180;
    } else if (value <= 6) {
      on = true;
    }
  };
  track(e.ShakeA, TrackAOn);
  track(e.ShakeB, TrackBOn);
  if (e.Music < 0 || e.Music > 1000) throw RangeFault("film step music " + std::to_string(e.Music));
  // If neither of the first two steps names music of its own, the scene's music is started at step
  // 1. A number above 0 names an entry of the sound table.
  if (step == 1 && e.Music == 0 && EffectOf(0).Music == 0) {
    host_.Pause(50);
    const std::string scene = host_.SceneMusic();
    if (!scene.empty()) host_.PlayMusic("sound\\" + scene + ".wav");
  }
  if (e.Music > 0) {
    host_.Pause(100);
    host_.PlayMusic("sound\\" + host_.SoundName(e.Music));
  }
}

// Moves the fade by 5 of 255 on each pass, so its length depends on the number of passes and not
// on time. The end is tested before the change: 51 passes take the level from 0 to 255, and the
// next one clears FadeBusy, so the end value is on screen before the film goes on.
void TMovie::RunFade() {
  const uint8_t mode = EffectOf(CurrentStep).ScreenMode;
  uint8_t& level = globals_.FadeLevel;
  if (mode == 1) {
    if (level == 255) FadeBusy = false;
    level = static_cast<uint8_t>(std::min(255, level + 5));
  } else if (mode == 2) {
    if (level == 0) FadeBusy = false;
    level = static_cast<uint8_t>(std::max(0, level - 5));
  }
  // Time spent fading counts for no step and no move.
  const double now = host_.Now();
  // The clocks are set to the present on each pass of the fade. Otherwise the roles and pictures
  // would cover the whole faded time in one leap afterwards, and a short step would already be
  // over.
  StepTimer.Clock = now;
  MovieGround.View.MoveClock = now;
  MainRole->Pos.MoveClock = now;
  for (int i = 1; i <= PictureCount; ++i) MoviePictures[static_cast<size_t>(i)].Pos.MoveClock = now;
  for (int i = 1; i <= ExtraRoleCount; ++i) ExtraRoles[static_cast<size_t>(i)]->Pos.MoveClock = now;
}

// Runs one pass of a screen track. Both tracks of a step share ShakeX, ShakeY and ShakeState, so
// with two shaking tracks the pattern moves on twice in a pass and the second one decides the
// offset shown.
void TMovie::RunScreenTrack(uint8_t value) {
  static constexpr std::array<std::pair<int32_t, int32_t>, 7> kShake{
      {{5, -5}, {-5, 5}, {5, 2}, {-5, -5}, {0, 0}, {5, 5}, {0, -2}}};
  static constexpr std::array<std::pair<int32_t, int32_t>, 7> kDamped{
      {{2, -2}, {-2, 2}, {3, 0}, {-2, -2}, {0, 0}, {5, 5}, {0, 0}}};
  const double now = host_.Now();
  // Both patterns step from the position they stand at and then take its
  // pair, so a shake's first frame shows the pattern's second pair.
  switch (value) {
    case 0:
      ShakeX = ShakeY = 0;
      break;
    case 1:
      // The remainder brings the pattern round after its seventh pair. From state 0 the first move
      // goes to state 1, which is the pair (-5, 5).
      ShakeState = static_cast<uint8_t>((ShakeState + 1) % 7);
      std::tie(ShakeX, ShakeY) = kShake[ShakeState];
      break;
    case 2:
      // Value 2 waits for its time where value 1 moves on each pass. It shares clock 2 with the
      // zooms of values 4 and 5.
      if (StepEffects.Due(DampMs, 2, now)) {
        DampMs = std::max(0, DampMs - 8);
        ShakeState = static_cast<uint8_t>((ShakeState + 1) % 7);
        std::tie(ShakeX, ShakeY) = kDamped[ShakeState];
      }
      break;
    case 3:
      DrawGround = false;
      break;
    case 4:
    case 5:
      if (StepEffects.Due(kZoomMs, 2, now)) host_.Zoom(value);
      break;
    case 6:
      host_.Zoom(value);
      break;
    default:
      break;
  }
}

// Gives the screen back to the game. Playing goes off first, client state 4 becomes 2 and the
// others 0. Music returns only if some was noted by Play: the photo book's tune goes before the
// festival's, and the scene's comes last. The film's own loops are stopped at the end.
void TMovie::End() {
  Playing = false;
  host_.SetClientState(host_.ClientState() == 4 ? 2 : 0);
  if (!ResumeMusic.empty()) {
    host_.Pause(100);
    if (host_.PhotoBookOpen()) {
      host_.PlayMusic("Sound\\BGM0017.wav");
    } else if (host_.FestivalMusic()) {
      host_.PlayMusic("Sound\\BGM0040.wav");
    } else {
      const std::string scene = host_.SceneMusic();
      if (!scene.empty()) host_.PlayMusic("Sound\\" + scene + ".wav");
    }
  }
  StopStartedLoops();
}

// Also a role's last one.
void TMovie::StopStartedLoops() {
  for (int32_t channel : sounds_->started_) {
    if (channel != 0 && channel != 1) host_.StopLoopedSound(channel);
  }
  sounds_->started_.clear();
}

// ---- drawing

void TMovie::BuildDrawList() {
  DrawCount = 0;
  const auto add = [&](int32_t kind, int32_t index) {
    if (DrawCount + 1 < kDrawListSize) DrawList[static_cast<size_t>(++DrawCount)] = {kind, index};
  };
  if (HasMainRole > 0) add(1, 0);
  for (int i = 1; i <= ExtraRoleCount; ++i) add(2, i);
  for (int i = 1; i <= PictureCount; ++i) add(3, i);
  if (DrawGround && globals_.GroundIsMap && Map) {
    for (int i = 1; i <= std::min(Map->ObjectCount, world::kMaxGroundObjects); ++i) add(4, i);
  }
}

// The larger the value, the later a part is drawn and the further in front it lies. For roles it
// is the y of the place they stand on, moved by the script's bias.
int32_t TMovie::DepthOf(const TDrawEntry& e) {
  switch (e.Kind) {
    case 1:
      return MainRole->Pos.Y;
    case 2: {
      const Twv_Role& r = *ExtraRoles[static_cast<size_t>(e.Index)];
      return r.Pos.Y + r.DepthBias;
    }
    case 3: {
      const Twv_Picture& p = MoviePictures[static_cast<size_t>(e.Index)];
      // A picture's place is its middle, so half its height is added to compare its lower edge
      // with the feet of the roles. At y 300 with a height of 120 and no bias it sorts at 360.
      return p.Pos.Y + p.DepthBias + p.Height / 2;
    }
    case 4: {
      // Objects under the people sort before every role, those over them after.
      if (!Map || e.Index < 1 || e.Index > Map->ObjectCount) return 0;
      const world::TGroundObj& o = Map->Object(e.Index);
      // An object at y 200 sorts at 1199 on layers 4 and 5, at -799 on layers 1 and 2, and by its
      // plain y otherwise.
      const int32_t lift = o.Layer == 4 || o.Layer == 5 ? 999 : o.Layer == 1 || o.Layer == 2 ? -999 : 0;
      return o.MapY + lift;
    }
    default:
      return 0;
  }
}

// The exchange sort as written: not stable, and its order of equal keys is
// part of what is drawn.
void TMovie::SortDrawList() {
  std::array<int32_t, kDrawListSize> keys{};
  for (int i = 1; i <= DrawCount; ++i) keys[static_cast<size_t>(i)] = DepthOf(DrawList[static_cast<size_t>(i)]);
  for (int i = 1; i <= DrawCount - 1; ++i) {
    for (int j = i + 1; j <= DrawCount; ++j) {
      if (keys[static_cast<size_t>(j)] < keys[static_cast<size_t>(i)]) {
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        std::swap(DrawList[static_cast<size_t>(i)], DrawList[static_cast<size_t>(j)]);
      }
    }
  }
}

// Only brings the order up to date and draws nothing. Draw builds and sorts the list for itself,
// so it does not depend on an earlier call here.
void TMovie::Layout() {
  if (host_.StaffPlayer()) return;
  BuildDrawList();
  SortDrawList();
}

void TMovie::DrawGroundPicture() {
  media::TQo_CachePicDB* pictures = host_.Pictures();
  const int32_t sx = MovieGround.View.X + ShakeX, sy = MovieGround.View.Y + ShakeY;
  // The view, and for a picture ground its index, are noted even when the film no longer plays,
  // because Draw comes here before it tests Playing.
  globals_.KeptViewX = MovieGround.View.X;
  globals_.KeptViewY = MovieGround.View.Y;
  if (!globals_.GroundIsMap) globals_.KeptIndex = MovieGround.PicIndex;
  if (!Playing || !pictures) return;
  if (globals_.GroundIsMap) {
    // The map already stands at the ground's view (Update set its origin):
    // only the shake moves it further.
    if (Map) Map->DrawMovieBackground({ShakeX, ShakeY});
    return;
  }
  // The view is where the screen lies on the ground, so the ground moves the opposite way. A view
  // at (600, 400) with a shake of (5, -5) puts the picture at (-605, -395).
  if (MovieGround.PicIndex >= 0) pictures->DrawJpgGrid(MovieGround.PicIndex, -sx, -sy, 0);
  // While a fade runs the ground darkens once more under the fade's own cover.
  if (FadeBusy && pictures->DXDraw.Usable()) {
    const media::TDrawTarget& t = pictures->DXDraw;
    const uint32_t alpha = 255u - globals_.FadeLevel;
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, kScreenW, kScreenH, alpha << 24, false);
  }
}

// Paints from back to front: a black screen, the ground, the sorted roles, pictures and map
// objects, the weather and then the fade cover. The black fill comes first so that nothing of the
// last frame shows where the ground does not reach.
void TMovie::Draw() {
  if (host_.StaffPlayer()) return;
  media::TQo_CachePicDB* pictures = host_.Pictures();
  if (pictures && pictures->DXDraw.Usable() && Playing) {
    const media::TDrawTarget& t = pictures->DXDraw;
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, t.Width, t.Height, 0xFF000000u, false);
  }
  BuildDrawList();
  SortDrawList();
  if (DrawGround) DrawGroundPicture();
  if (!Playing) return;
  media::TWV_EffectManage* weather = WeatherKind != 0 ? host_.Weather() : nullptr;
  // The weather moves on before the figures are drawn but is painted after them, so it falls in
  // front of everybody.
  if (weather) weather->RunEffects(WeatherKind);
  for (int i = 1; i <= DrawCount; ++i) {
    const TDrawEntry e = DrawList[static_cast<size_t>(i)];
    try {
      if (e.Kind == 1 || e.Kind == 2) {
        Twv_Role& role = e.Kind == 1 ? *MainRole : *ExtraRoles[static_cast<size_t>(e.Index)];
        if (!role.Drawn(CurrentStep)) continue;
        const int32_t effect = role.Current().Effect;
        if (effect < 0 || effect > 255) throw RangeFault("film role effect " + std::to_string(effect));
        // The last two digits of the effect choose the way of drawing: 105 gives 5, as plain 5
        // does. Values 1 to 3 add after-images, 4 to 6 go to DrawRole as a mode of their own, and
        // the rest is drawn normally, unless the action is 88 or higher, which leaves the role
        // out.
        const int32_t m = effect % 100;
        if (m >= 1 && m <= 3) {
          // The after-images, older first, then the role itself.
          const int32_t x = role.Pos.X, y = role.Pos.Y;
          for (int k = 5; k >= 1; --k) {
            // A zero in either coordinate marks a trail place that holds nothing yet.
            if (role.TrailX[static_cast<size_t>(k)] == 0 || role.TrailY[static_cast<size_t>(k)] == 0) continue;
            role.Pos.X = role.TrailX[static_cast<size_t>(k)];
            role.Pos.Y = role.TrailY[static_cast<size_t>(k)];
            DrawRole(role, m, true, k);
          }
          // DrawRole takes its place from the role, so each after-image was made by moving the
          // role for a moment. Without putting the place back, the role would be drawn, and walk
          // on, from its last trail point.
          role.Pos.X = x, role.Pos.Y = y;
        }
        if (m >= 4 && m <= 6) {
          DrawRole(role, m, false, 0);
        } else if (role.CurAction < 88) {
          DrawRole(role, 0, false, 0);
        }
      } else if (e.Kind == 3) {
        Twv_Picture& p = MoviePictures[static_cast<size_t>(e.Index)];
        if (p.Drawn(CurrentStep)) DrawPicture(p);
      } else if (e.Kind == 4 && Map) {
        Map->Object(e.Index).DrawForMovie({ShakeX, ShakeY});
      }
    } catch (const RangeFault& fault) {
      host_.LogFault(std::string("film draw: ") + fault.what());
      CurrentStep = LastStep + 1;  // the next update ends the film
      return;
    }
  }
  if (weather) weather->DrawEffects(WeatherKind);
  if (FadeBusy && pictures && pictures->DXDraw.Usable()) {
    const uint8_t mode = EffectOf(CurrentStep).ScreenMode;
    if (mode == 1 || mode == 2) {
      const TStepEffect& e = EffectOf(CurrentStep);
      // The cover is the opposite of the level: 205 gives an alpha of 50. The step's tint gives
      // the colour, so a fade can go to white as well as to black.
      const uint32_t alpha = 255u - globals_.FadeLevel;
      const uint32_t colour = alpha << 24 | uint32_t{e.TintRed} << 16 | uint32_t{e.TintGreen} << 8 | e.TintBlue;
      const media::TDrawTarget& t = pictures->DXDraw;
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, kScreenW, kScreenH, colour, false);
    }
  }
}

// Draws one role, or one of its after-images, in this order: place and size, shadow, facing, row,
// and then the figure for its body kind. The shadow has to come before the figure so that it lies
// beneath it, and a ghost gets none.
void TMovie::DrawRole(Twv_Role& role, int32_t mode, bool ghost, int ghostIndex) {
  if (role.RoleId <= 0) return;
  media::TQo_CachePicDB* pictures = host_.Pictures();
  actors::THuman& person = *role.Person;
  const int32_t x = role.Pos.X - (MovieGround.View.X + ShakeX), y = role.Pos.Y - (MovieGround.View.Y + ShakeY);
  person.ScreenX = x;
  person.ScreenY = y;
  // Size counts in tenths: 10 is normal, mode 5 draws at double and mode 6 at half size. Mode 4
  // turns the figure over. After-images keep the normal size and stand upright.
  person.DrawScale = mode == 5 && !ghost ? 20 : mode == 6 && !ghost ? 5 : 10;
  person.DrawScaleY = 10;
  person.FlipVertical = mode == 4 && !ghost ? 1 : 0;

  std::array<uint8_t, kNpcRecordSize> record{};
  bool hasRecord = false;
  const int32_t npcId = RecordNpcOf(role, ghost);
  if (const gamedb::TGameTables* tables = host_.Tables();
      tables && npcId > 0 && npcId <= 0xFFFF && tables->Npc.IndexOf(npcId) != 0) {
    tables->Npc.GetRecord(npcId, record);
    hasRecord = true;
  }
  if (!ghost && pictures) {
    TShadowQuery q;
    q.Fading = FadeBusy;
    q.Effect = role.Current().Effect;
    q.PersonKind = person.Kind;
    q.BodyKind = role.BodyKind;
    q.Mode = mode;
    q.RoleId = role.RoleId;
    q.X = x, q.Y = y;
    // The value -1 tells MovieShadow that no NPC record was read, which a 0 would not, because 0
    // is itself a value the test below looks for.
    q.NpcShadowByte = hasRecord ? record[kNpcByte80] : -1;
    q.NpcLowByte = hasRecord ? record[kNpcByte93] : 0;
    q.Size = person.DrawScale;
    // An NPC's cut shadow moves with its size by the image-y word of the
    // frame its "001" family set last loaded, whichever figure that was; a
    // shape of no such family is not drawn at all.
    const bool placeholder = role.RoleId >= 99901 && role.RoleId <= 99931;
    if (!FadeBusy && q.Effect < 99 && q.NpcShadowByte == 0 && !placeholder && person.Kind != 1 && person.Kind != 2 &&
        person.Kind != 19) {
      const actors::Trole_show* family = actors::SpriteWorld().SelectRoleShowOf(role.Shape, "001");
      if (!family) return;
      q.FrameWord = static_cast<int32_t>(family->ImageY);
    }
    const TShadowPlace shadow = MovieShadow(q);
    if (shadow.ClearsFlag) person.ShadowOn = 0;
    if (shadow.What == TShadowPlace::Cut) {
      const int32_t pic = pictures->GetPicIndex("Shadow_B");
      if (pic >= 0) pictures->DrawRectAlpha(pic, shadow.X, shadow.Y, 90, TRect{49, 88, 80, 105});
    } else if (shadow.What == TShadowPlace::Whole) {
      const int32_t pic = pictures->GetPicIndex("Monster_Shadow");
      if (pic >= 0 && pictures->DXDraw.Usable()) pictures->DrawTo(pic, shadow.X, shadow.Y, pictures->DXDraw.Pixels);
    }
  }
  // The facing is worked out only while the role is on its way. Once it has arrived it keeps its
  // last direction, since a place equal to its goal gives none.
  if (!role.Arrived) {
    const int32_t facing = MovieFaceTowards(role.Pos.X, role.Pos.Y, role.Pos.TargetX, role.Pos.TargetY,
                                            role.Current().FaceMode, role.Facing);
    role.Facing = role.BodyKind == 1 ? facing : MovieRemapFacing(role.Shape, role.CurAction, facing, role.FrameOffset);
  }
  // The action is the first row of its group and the facing is added to it, so action 8 with
  // facing 3 uses row 11. The row is stored as a byte later on, and sums beyond that are not
  // drawn.
  const int32_t row = role.Facing + role.CurAction;
  if (row < 0 || row > 255) return;
  actors::TDrawArgs args;
  if (ghost) {
    const TRoleBlend blend = MovieGhostBlend(ghostIndex, mode);
    args.Mode = blend.Mode;
    args.Alpha = blend.Alpha;
  }
  // The last field says that the record belongs to the role's own id. A partner's place reads its
  // partner's record under another number, and DrawNpcFigure then adds no weapon.
  const TFigureDraw draw{role, person, row, args, hasRecord ? &record : nullptr, hasRecord && npcId == role.RoleId};
  // Comes before the choice by body kind, so in that scene class players lose their own figure
  // whatever they wear, while NPC roles go on as usual.
  if ((person.Kind == 1 || person.Kind == 2) && host_.SceneClass() == kCostumeSceneClass)
    return DrawCostumeFigure(draw);
  switch (role.BodyKind) {
    case 0:
      return DrawNpcFigure(draw);
    case 1:
      return DrawDressedFigure(draw);
    case 3:
    case 4:
      return DrawLayeredFigure(draw);
    default:
      return;  // no figure, the shadow alone
  }
}

int32_t TMovie::RecordNpcOf(const Twv_Role& role, bool ghost) const {
  const int32_t id = role.RoleId;
  if (id < 99901 || id > 99931) return id;
  const uint8_t kind = role.Person->Kind;
  if (ghost || FadeBusy || kind == 1 || kind == 2 || kind == 19 || role.Current().Effect >= 99) return 0;
  if (id >= 99905 && id <= 99908) return host_.PartnerNpc(id - 99904);
  if (id == 99928) return host_.PartnerNpc(10);
  if (id == 99913) return host_.PartnerNpc(0);
  return 0;
}

// The frame of a row of N frames advanced and written into the person.
bool TMovie::TakeFrame(const TFigureDraw& d, int32_t frames) {
  if (frames <= 0) return false;
  d.Role.AdvanceFrame(frames, host_.Now());
  d.Person.ActionRow = static_cast<uint8_t>(d.Row);
  d.Person.Action = d.Role.CurAction;
  d.Person.FrameCount = static_cast<uint8_t>(std::min(frames, 255));
  d.Person.FrameNo = static_cast<uint8_t>(d.Role.FrameNo);
  return true;
}

// Everybody shares one shape, and only the row and the timing remain the role's own. Worn items
// are not asked for.
void TMovie::DrawCostumeFigure(const TFigureDraw& d) {
  constexpr int32_t kShape = 6027;
  actors::Trole_show* set = actors::SpriteWorld().SelectRoleShowOf(kShape, "006");
  if (!set || !TakeFrame(d, set->RowFrameCount(kShape, d.Row, 0, 0))) return;
  DrawLoadedFrame(set, kShape, d.Role.FrameNo, d.Row, d.Person, d.Args.Mode, d.Args.Alpha);
}

void TMovie::DrawNpcFigure(const TFigureDraw& d) {
  actors::TSpriteWorld& world = actors::SpriteWorld();
  Twv_Role& role = d.Role;
  actors::THuman& person = d.Person;
  // Only a role handed an item for main slot 0 (section 10's word 7) keeps
  // its NPC id, and with it the robot body of a class 4 or 5 NPC.
  if (person.MainEquip[0].ItemId == 0) person.Id = 0;
  // The 8300..8399 family stands still on its first frame.
  if (role.Shape >= 8300 && role.Shape <= 8399) {
    // The second figure of role id 99930 stands on row 1, the others on row 0. No frame is
    // advanced here, so these figures do not move their limbs.
    const uint8_t row = role.RoleId == 99930 ? 1 : 0;
    person.ActionRow = row;
    person.FrameCount = 0;
    person.FrameNo = 0;
    DrawLoadedFrame(world.SelectRoleShowOf(role.Shape, "008sw"), role.Shape, 0, row, person, 1, d.Args.Alpha);
    return;
  }
  if (role.Shape == 0) return;
  // Asked after the id may have been cleared above, as the answer depends on it. A class other
  // than 0 takes its frame count from the robot's body and is drawn by the whole person draw.
  const uint8_t bodyClass = actors::NpcBodyClass(person.Id);
  actors::Trole_show* set = world.SelectRoleShow(role.Shape);
  int32_t frames = 0;
  if (bodyClass != 0) {
    actors::Trole_show* robot = world.SetNamed("005");
    frames = robot ? robot->RowFrameCount(5000, d.Row, static_cast<uint8_t>(role.Current().Frame & 0xFF), 0) : 0;
  } else if (set) {
    frames = set->RowFrameCount(role.Shape, d.Row, 0, 0);
  }
  if (!set || !TakeFrame(d, frames)) return;
  const uint8_t byte56 = d.Record ? (*d.Record)[kNpcByte56] : 0, byte93 = d.Record ? (*d.Record)[kNpcByte93] : 0;
  // Gives two heights, one to draw the figure at and one to leave it at, since the weapon below is
  // placed by the second.
  const TNpcLift lift = MovieNpcLift(person.ScreenY, byte56, byte93);
  person.ScreenY = lift.DrawY;
  if (byte56 == 1) person.DrawScale = lift.Size;
  person.FrameNo = static_cast<uint8_t>(role.FrameNo + role.FrameOffset);
  actors::TDrawArgs args = d.Args;
  args.FrameOverride = person.FrameNo;
  if (bodyClass != 0) {
    person.DrawFigure(args);
  } else {
    DrawLoadedFrame(set, role.Shape, person.FrameNo, d.Row, person, args.Mode, args.Alpha);
  }
  // The offset is needed only while the figure itself is drawn. The plain number goes back so that
  // it does not stay in the person.
  person.FrameNo = static_cast<uint8_t>(role.FrameNo);
  // The weapon follows at the figure's end place (a big figure's shift stays).
  person.ScreenY = lift.EndY;
  // A humanoid NPC's weapon, never while standing or at rest.
  if (bodyClass != 0 || role.CurAction == 0 || role.CurAction == 8 || !d.OwnRecord) return;
  const uint8_t npcClass = (*d.Record)[kNpcClassByte];
  if (npcClass != 3 && npcClass != 4) return;
  // The record's word is one higher than the weapon's shape: 5 means shape 4, while 0 and 1 mean
  // no weapon.
  const int32_t weapon = U16At(*d.Record, kNpcWeaponWord) - 1;
  actors::Trole_show* layer = world.SetNamed(npcClass == 3 ? "004w" : "005w");
  // A weapon without frames for this row is left out, so an action that has no weapon pictures
  // shows the figure with empty hands.
  if (!layer || weapon <= 0 ||
      layer->RowFrameCount(weapon, d.Row, static_cast<uint8_t>(role.Current().Frame & 0xFF), 0) == 0)
    return;
  DrawLoadedFrame(layer, weapon, role.FrameNo, d.Row, person, args.Mode, args.Alpha);
}

void TMovie::DrawDressedFigure(const TFigureDraw& d) {
  Twv_Role& role = d.Role;
  actors::THuman& person = d.Person;
  // Body look 7 gives shape 2007. This set is only used to count the frames of the row; the person
  // draw below chooses its own pictures from what is worn.
  const int32_t shape = 2000 + role.BodyLook;
  actors::Trole_show* set = actors::SpriteWorld().SelectRoleShow(shape);
  if (set && TakeFrame(d, set->RowFrameCount(shape, d.Row, 0, 0))) {
    // The script's equipment words: 1 empties a slot, 0 leaves it.
    for (size_t i = 1; i <= 12; ++i) {
      const uint16_t word = role.EquipOverride[i];
      if (word == 1) person.ExtraEquip[i] = {};
      if (word > 1) person.ExtraEquip[i] = actors::TEquip{.ItemId = word};
    }
  }
  actors::TDrawArgs args = d.Args;
  args.FrameOverride = static_cast<uint8_t>(role.FrameNo);
  // The whole person draw, with the shadow its flag asks for: the film
  // clears that flag where it wants none (twice the size, no shadow).
  person.DrawFigure(args);
}

void TMovie::DrawLayeredFigure(const TFigureDraw& d) {
  Twv_Role& role = d.Role;
  actors::THuman& person = d.Person;
  const bool three = role.BodyKind == 3;
  actors::TSpriteWorld& world = actors::SpriteWorld();
  actors::Trole_show* body = world.SetNamed(three ? "004" : "005");
  // Body kind 3 counts its shapes from 4000 and kind 4 from 5000, each in its own set, so body
  // look 12 gives 4012 or 5012.
  const int32_t shape = (three ? 4000 : 5000) + role.BodyLook;
  const uint8_t hold = static_cast<uint8_t>(role.Current().Frame & 0xFF);
  if (!body || !TakeFrame(d, body->RowFrameCount(shape, d.Row, hold, 0))) return;
  actors::TDrawArgs args = d.Args;
  // Once another player is cast, every layered role is drawn as its simple
  // figure (4621 / 5621 + the head look), still, on the first row.
  if (globals_.OtherPlayerCast) {
    if (role.AltMirror == 1) person.MirrorHorizontal = 1;
    person.ActionRow = 0;
    person.FrameNo = static_cast<uint8_t>(role.AltFrame);
    actors::TDrawArgs simple;
    simple.Alpha = 255;
    simple.FrameOverride = person.FrameNo;
    // A head look of 3 gives shape 4624 or 5624. The frame is the one drawn at random when the
    // role was cast, so the figure stands still though TakeFrame has moved its animation on.
    person.DrawSprite(world.SetNamed(three ? "004f" : "005f"), (three ? 4621 : 5621) + person.SecondLookNo, 0, simple);
    return;
  }
  person.FrameNo = static_cast<uint8_t>(role.FrameNo + role.FrameOffset);
  args.FrameOverride = person.FrameNo;
  DrawLoadedFrame(body, shape, person.FrameNo, d.Row, person, args.Mode, args.Alpha);
  // A local copy, so emptying its layers below hides the worn items for this draw and leaves them
  // on the person.
  actors::TLayerLook look = person.LayerLook();
  // In action 66 the worn layers give way; the head stays.
  if (role.CurAction == kNoLayerAction)
    for (actors::TLayerEquip& e : look.Equip) e = {};
  actors::DrawLayers(person, look, role.BodyKind, args);
  person.FrameNo = static_cast<uint8_t>(role.FrameNo);
}

void TMovie::DrawPicture(Twv_Picture& p) {
  media::TQo_CachePicDB* pictures = host_.Pictures();
  // SelectFrame also moves the picture's animation on, so it is called first; when it says no, the
  // picture is not shown in this pass.
  if (!p.SelectFrame(host_.Now()) || !pictures || !Playing) return;
  const std::string prefix = p.Prefix(), ext = p.Extension();
  const bool numbered = p.Numbered();
  if (numbered) {
    // The picture behind a numbered name changes with each frame, so index and size are taken
    // again on each draw. A frame that is not in memory yet is loaded at this moment.
    const std::string frame = p.PicName + MovieTwoDigits(p.CurFrame);
    if (prefix == "AJ") {
      if (pictures->IndexOfJpg(frame) < 0) media::LoadPicture(*pictures, frame, 1, 0, 0);
      p.PicIndex = pictures->IndexOfJpg(frame);
      p.Width = media::GetJpgGridWidth(*pictures, p.PicIndex);
      p.Height = media::GetJpgGridHeight(*pictures, p.PicIndex);
    } else {
      if (pictures->GetPicIndex(frame) < 0) media::LoadPicture(*pictures, frame, 0, 0, 0);
      p.PicIndex = pictures->GetPicIndex(frame);
      p.Width = pictures->GetPicWidth(p.PicIndex);
      p.Height = pictures->GetPicHeight(p.PicIndex);
      // The upper left pixel decides how the frame is blended: if it is not 0, the frame is added
      // to what lies beneath it, and otherwise drawn normally.
      p.Additive = p.PicIndex >= 0 && pictures->GetPixel(p.PicIndex, 0, 0) != 0;
      // Each name enters the list to free once.
      if (std::find(globals_.PictureList.begin(), globals_.PictureList.end(), frame) == globals_.PictureList.end())
        globals_.PictureList.push_back(frame);
    }
  }
  // Actor frames show whatever the fade and the alpha.
  if (ext == "JMA") return DrawActorFrame(p);
  if (p.PicIndex < 0) return;
  const int32_t vx = MovieGround.View.X + ShakeX, vy = MovieGround.View.Y + ShakeY;
  // In a strip the two frame numbers serve as columns and rows. A 480 x 400 picture with 4 and 5
  // has cells of 120 x 80, and frame 2 is the cell from y 80 to 160 in the first column. The lower
  // bound of 1 keeps the division from meeting a zero.
  const int32_t lastFrame = std::max(1, p.LastFrame), firstFrame = std::max(1, p.FirstFrame);
  const int32_t fw = p.Width / lastFrame, fh = p.Height / firstFrame;
  const TRect cell{0, (p.CurFrame - 1) * fh, fw, p.CurFrame * fh};
  const TRect gate{0, 0, kScreenW, kScreenH};
  // Taken from record 0 for the picture's whole life; 0 in the script stands for full size.
  const uint16_t scale = p.Steps[0].ScalePct == 0 ? 100 : p.Steps[0].ScalePct;
  const bool archive = numbered && prefix != "AJ" && prefix != "AB";
  const bool strip = ext == "BMP";
  // Under a fade only some kinds are drawn, and those by adding: numbered pictures other than AJ
  // with a fixed strength of 30, strips with their own alpha. JPG pictures are left out until the
  // fade is over.
  if (FadeBusy) {
    if (archive || (numbered && prefix == "AB")) {
      pictures->DrawScaledAdditive(p.PicIndex, p.Pos.X - p.Width / 2 - vx, p.Pos.Y - p.Height / 2 - vy, gate, 30,
                                   scale);
    } else if (strip) {
      pictures->DrawRectAdditive(p.PicIndex, p.Pos.X - fw / 2 - vx, p.Pos.Y - fh - vy,
                                 static_cast<uint8_t>(std::clamp(p.Alpha, 0, 255)), cell);
    }
    return;
  }
  // A partial alpha is drawn only for the AB prefix and for strips; the other kinds do not appear
  // with it.
  if (p.Alpha != 255) {
    if (prefix == "AB") {
      pictures->DrawAdditive(p.PicIndex, p.Pos.X - p.Width / 2 - vx, p.Pos.Y - p.Height / 2 - vy,
                             static_cast<uint8_t>(std::clamp(p.Alpha, 0, 255)));
    } else if (strip) {
      pictures->DrawRectAdditive(p.PicIndex, p.Pos.X - fw / 2 - vx, p.Pos.Y - fh - vy,
                                 static_cast<uint8_t>(std::clamp(p.Alpha, 0, 255)), cell);
    }
    return;
  }
  if (strip) {
    // A strip stands on its point, with the cell's lower edge at the picture's y, while the other
    // kinds are centred on theirs.
    pictures->DrawClipped(p.PicIndex, p.Pos.X - fw / 2 - vx, p.Pos.Y - fh - vy, cell, 1, 0);
  } else if (archive) {
    const int32_t x = p.Pos.X - p.Width / 2 - vx, y = p.Pos.Y - p.Height / 2 - vy;
    if (p.Additive) {
      pictures->DrawScaledAdditive(p.PicIndex, x, y, gate, 30, scale);
    } else {
      pictures->DrawScaled(p.PicIndex, x, y, gate, scale);
    }
  } else if (numbered && prefix == "AB") {
    pictures->DrawClipped(p.PicIndex, p.Pos.X - p.Width / 2 - vx, p.Pos.Y - p.Height / 2 - vy,
                          TRect{0, 0, p.Width, p.Height}, 1, 0);
  } else if (prefix == "AJ" || ext == "JPG") {
    // The view and the shake are not taken off here, so a JPG picture keeps its place on the
    // screen while the ground moves behind it.
    pictures->DrawJpgGrid(p.PicIndex, p.Pos.X - p.Width / 2, p.Pos.Y - p.Height / 2, 0);
  }
}

// A frame of an actor sprite set, centred on the picture's point: the local
// player's story figure for the set names "004CG" and "005CG", else shape 8000 +
// the name's look in the picture's own set.
void TMovie::DrawActorFrame(Twv_Picture& p) {
  const TJmaName name = SliceJmaName(p.PicName);
  actors::Trole_show* set = SpriteSets[static_cast<size_t>(p.Number)].get();
  if (!name.Valid || !set) return;
  actors::THuman& person = *PicturePersons[static_cast<size_t>(p.Number)];
  person.MirrorHorizontal = p.Steps[0].Mirror;
  person.ActionRow = static_cast<uint8_t>(name.Row);
  person.FrameCount = static_cast<uint8_t>(name.Frame);
  person.FrameNo = static_cast<uint8_t>(name.Frame);
  std::string upper = name.Set;
  // Set names are compared in capitals, so the script may write them either way.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  set->AnchorToCanvas = 0;
  int32_t shape = 0, dx = 0, dy = 0;
  if (upper == "004CG" || upper == "005CG") {
    const actors::THuman* me = host_.Player();
    person.SecondLookNo = me ? me->SecondLookNo : 0;
    int32_t base = 0;
    if (person.BodyKind == 3) {
      base = 4701;
    } else if (person.BodyKind == 4) {
      base = 5701, dx = -48, dy = -32;
    } else {
      return;
    }
    // Either name shows the player's own figure: his body kind picks the set.
    set = actors::SpriteWorld().SetNamed(person.BodyKind == 3 ? "004CG" : "005CG");
    if (!set) return;
    set->AnchorToCanvas = 0;
    shape = base + person.SecondLookNo;
    set->LoadFrameInfo(shape, name.Frame, name.Row);
    // Not each head look has its own story figure. With look 2 the shape 4703 is tried first, and
    // if its frame is missing the common shape 4701 takes its place.
    if (!set->Current().Valid) {
      shape = base;
      set->LoadFrameInfo(shape, name.Frame, name.Row);
    }
  } else {
    // The look is stored in a byte below, so a larger number is refused and does not turn into
    // another look.
    if (name.Look > 255) return;
    person.SecondLookNo = static_cast<uint8_t>(name.Look);
    person.BodyKind = 0;
    shape = 8000 + name.Look;
    set->LoadFrameInfo(shape, name.Frame, name.Row);
  }
  if (!set->Current().Valid) return;
  const int32_t vx = MovieGround.View.X + ShakeX, vy = MovieGround.View.Y + ShakeY;
  // The frame's size is known only after LoadFrameInfo, so the place is worked out last. With the
  // picture at x 500, a frame 200 wide and the view at 100, the figure starts at x 300; dx and dy
  // move only the figures of body kind 4.
  person.ScreenX = p.Pos.X - set->FrameWidth / 2 - vx + dx;
  person.ScreenY = p.Pos.Y - set->FrameHeight / 2 - vy + dy;
  try {
    actors::RenderFrame(*set, shape, &person, 1, 1, 255, 0, 0, 0, 0);
  } catch (const std::exception&) {
    // a damaged frame draws nothing
  }
}

}  // namespace events
