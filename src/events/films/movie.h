#pragma once
// The cut-scene player (TMovie): one film at a time over the whole screen in
// place of the world. Steps 0..LastStep; a step ends when every active object
// has arrived and its least time has passed, then its talk lines hold it,
// every object takes its next record and the next step's effects start.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/dress/equip_layers.h"
#include "events/films/movie_objects.h"
#include "events/films/movie_script.h"
#include "seams/actors_people.h"

namespace actors {
class THuman;
class Trole_show;
}  // namespace actors
namespace gamedb {
struct TGameTables;
}
namespace media {
class TQo_CachePicDB;
class TWV_EffectManage;
}  // namespace media
namespace world {
class TMap;
}

namespace events {

// What the film asks of the program; inert by default (tests override).
class TMovieHost {
 public:
  virtual ~TMovieHost() = default;
  // The date-time every film clock reads.
  virtual double Now();
  // The film's fixed waits; they go through the program's clock, so a test
  // clock steps over them.
  virtual void Pause(uint32_t ms);
  // The script file's bytes; none when it is missing.
  virtual std::optional<std::vector<uint8_t>> ReadScript(const std::string& /*path*/) { return std::nullopt; }
  virtual media::TQo_CachePicDB* Pictures() { return nullptr; }
  // The game's map, whose surface and resources the film's own map shares.
  virtual world::TMap* GameMap() { return nullptr; }
  virtual const gamedb::TGameTables* Tables() { return nullptr; }
  virtual actors::THuman* Player() { return nullptr; }
  // Party position 1..4: 1 the leader in a team, else the player; 2..4 the
  // members. Null when nobody holds it.
  virtual actors::THuman* PartyPerson(int /*position*/) { return nullptr; }
  virtual bool InTeam() { return false; }
  // The NPC id of the partner with that number; 0 none.
  virtual int32_t PartnerNpc(int /*number*/) { return 0; }
  // 1..n-1.
  virtual int32_t Random(int32_t /*n*/) { return 0; }
  // Entry 1..1000 of the sound-name table.
  virtual std::string SoundName(int32_t /*entry*/) { return {}; }
  virtual void PlaySound(const std::string& /*file*/) {}
  virtual int32_t PlayLoopedSound(const std::string& /*file*/, int32_t /*previous*/) { return 0; }
  virtual void StopLoopedSound(int32_t /*channel*/) {}
  virtual void PlayMusic(const std::string& /*file*/) {}
  // The music playing (file name) and its position; ResumeMusic plays it again from there.
  virtual std::string MusicPlaying() { return {}; }
  virtual uint32_t MusicPosition() { return 0; }
  virtual void ResumeMusic(const std::string& /*file*/, uint32_t /*position*/) {}
  virtual bool SoundOn() { return true; }
  // The scene's own music file name (without folder and extension).
  virtual std::string SceneMusic() { return {}; }
  // The client state byte of the control block.
  virtual uint8_t ClientState() { return 0; }
  virtual void SetClientState(uint8_t /*state*/) {}
  virtual bool ShortMemory() { return false; }
  // A local player of the staff kinds 105..107.
  virtual bool StaffPlayer() { return false; }
  // One of the dialogue boxes that hold a talk line is shown.
  virtual bool DialogueShown() { return false; }
  // Shows a talk line in the story box; false when its speaker is nobody.
  virtual bool ShowTalk(int32_t /*speakerNpcId*/, int32_t /*talkId*/) { return false; }
  virtual bool PhotoBookOpen() { return false; }
  // The player's festival music is on and his scene is one that plays it.
  virtual bool FestivalMusic() { return false; }
  // The weather the film's weather kinds draw with.
  virtual media::TWV_EffectManage* Weather() { return nullptr; }
  // The main form's magnifier: 4 a step in, 5 a step out, 6 all the way in.
  virtual void Zoom(uint8_t /*track*/) {}
  // The class byte of the player's scene (the scene table's byte 23).
  virtual uint8_t SceneClass() { return 0; }
  // The partner with that number as a person (0: the active partner).
  virtual actors::THuman* PartnerPerson(int /*number*/) { return nullptr; }
  // The sprite set "jma\<name>.jma" of a "JMA" picture; none when it is missing.
  virtual std::unique_ptr<actors::Trole_show> OpenSpriteSet(const std::string& /*name*/);
  virtual void LogFault(const std::string& /*line*/) {}
};

// The speaker of a film's talk line: 65535 the local player; 99901..99904,
// 99909..99912 and 99914..99917 a party position (the local player, or
// another player, whom the box then copies); 99905..99908 and 99928 the NPC
// of a partner by number, 99913 that of the active partner (person kind 4);
// any other id that NPC (kind 3). Id 0 when nobody answers to it.
seams::TTalkPerson FilmTalkSpeaker(TMovieHost& host, int32_t speakerNpcId);

// The unit's state kept beside the one player.
struct TMovieGlobals {
  uint8_t FadeLevel = 255;
  bool GroundIsMap = false, OtherPlayerCast = false, JrpGround = false;
  int32_t GroundWidth = 0, GroundHeight = 0;
  std::array<bool, 5> PartyTaken{};  // 1..4
  // The kept ground: step mode 7 keeps the last ground as the game's
  // background while an event runs, 8 drops it.
  bool KeepGround = false;
  int32_t KeptViewX = 0, KeptViewY = 0, KeptIndex = -1;
  // Names of the frame pictures the pictures loaded, freed with the player.
  std::vector<std::string> PictureList;
  // Script paths asked for while a film played (MovieQueue).
  std::vector<std::string> Queue;
};

struct TDrawEntry {
  int32_t Kind = 0, Index = 0;  // 1 main role, 2 extra role, 3 picture, 4 map object
};

class TMovie {
 public:
  static constexpr int kDrawListSize = 352;

  TMovie(TMovieHost& host, TMovieGlobals& globals);
  ~TMovie();
  TMovie(const TMovie&) = delete;
  TMovie& operator=(const TMovie&) = delete;

  // Header of the loaded script.
  uint8_t ScriptKind = 1;
  int32_t HasMainRole = 0, ExtraRoleCount = 0, PictureCount = 0, HasGround = 0, TalkLast = 0;
  bool Playing = false;
  Twv_Ground MovieGround;
  std::vector<Twv_Ground> StepGrounds;
  std::unique_ptr<Twv_Role> MainRole;
  std::array<std::unique_ptr<Twv_Role>, kMovieExtraRoles + 1> ExtraRoles;
  std::array<Twv_Picture, kMoviePictures + 1> MoviePictures;
  std::array<Twv_Talk, kMovieTalkLines + 1> TalkLines;
  Twv_Crunode StepTimer;
  Twv_Efficacy StepEffects;
  std::array<TDrawEntry, kDrawListSize> DrawList{};
  int32_t DrawCount = 0;
  int32_t CurrentStep = 0, LastStep = 0;
  bool TalkHold = false, DrawGround = true;
  uint8_t WeatherKind = 0;
  bool FadeBusy = false, TrackAOn = false, TrackBOn = false;
  int32_t ShakeX = 0, ShakeY = 0;
  uint8_t ShakeState = 0;
  int32_t DampMs = 180;
  std::string ResumeMusic;
  uint32_t ResumePosition = 0;
  // The film's own map, made when a ground names one.
  std::unique_ptr<world::TMap> Map;
  // The sprite sets of "JMA" pictures, by picture number 1..30.
  std::array<std::unique_ptr<actors::Trole_show>, kMoviePictures + 1> SpriteSets;
  // The pictures' persons that draw their actor frames: copies of the local player.
  std::array<std::unique_ptr<actors::THuman>, kMoviePictures + 1> PicturePersons;

  void Reset();
  // Starts a film, or queues it while one plays.
  void Play(const std::string& path);
  void LoadScript(const std::string& path);
  // Once a frame; false after a fault ended the film.
  void Update();
  void Draw();
  void Layout();
  void BuildDrawList();
  void SortDrawList();
  int32_t DepthOf(const TDrawEntry& e);
  void RunFade();
  void RunScreenTrack(uint8_t value);
  void StartStepEffects(int32_t step);
  // The ending: client state, music, the loops the last records left.
  void End();
  // Every loop the film started stops (its end, and a film freed mid-way).
  void StopStartedLoops();

  // The NPC whose record a role's draw reads (0 none): an NPC role its own;
  // the partner placeholders their partner's, found only for a whole role's
  // shadow (not a player's, not while fading or shadowless); no other.
  int32_t RecordNpcOf(const Twv_Role& role, bool ghost) const;

  TMovieGlobals& Globals() { return globals_; }
  // The current step's effect record (the last one past the end).
  const TStepEffect& EffectOf(int32_t step) const;

 private:
  class Sounds;
  void Cast(Twv_Role& role, int32_t roleId, bool main);
  void CastPerson(Twv_Role& role, const actors::THuman& person);
  void CastNpc(Twv_Role& role, int32_t npcId, bool secondFigure, bool keepId);
  void ApplyEquipWords(Twv_Role& role);
  void ResolvePicture(Twv_Picture& p);
  void ResolveGround(Twv_Ground& g);
  void DrawRole(Twv_Role& role, int32_t mode, bool ghost, int ghostIndex);
  // One figure of a role: its row, the draw's blend and its NPC record.
  struct TFigureDraw {
    Twv_Role& Role;
    actors::THuman& Person;
    int32_t Row;
    actors::TDrawArgs Args;
    const std::array<uint8_t, 179>* Record;
    bool OwnRecord;  // the record is the role id's own (a placeholder's is not)
  };
  bool TakeFrame(const TFigureDraw& d, int32_t frames);
  void DrawCostumeFigure(const TFigureDraw& d);
  void DrawNpcFigure(const TFigureDraw& d);
  void DrawDressedFigure(const TFigureDraw& d);
  void DrawLayeredFigure(const TFigureDraw& d);
  void CastDressed(Twv_Role& role, actors::THuman* person, bool partner, int32_t partnerNpc);
  void DrawPicture(Twv_Picture& p);
  void DrawActorFrame(Twv_Picture& p);
  void DrawGroundPicture();
  int32_t ActiveRoles() const;

  TMovieHost& host_;
  TMovieGlobals& globals_;
  std::unique_ptr<Sounds> sounds_;
};

}  // namespace events
