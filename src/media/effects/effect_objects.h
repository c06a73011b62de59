#pragma once
// The process-long effect objects. The main form creates and owns them (the
// window set-up the clouds and the number styles) and publishes them here, so
// the layers between the effects and the shell call them directly; each is
// null until made.
namespace media {

class TWV_EffectManage;
class TZK_EffectManage;
class TQo_CloudManage;
class TDrawNumber;
class TEffectLight;

struct TEffectObjects {
  TWV_EffectManage* Weather = nullptr;
  TZK_EffectManage* TimedEffects = nullptr;
  TQo_CloudManage* Clouds = nullptr;
  TDrawNumber* Numbers = nullptr;
  TEffectLight* SceneTitle = nullptr;  // the pulsing scene title
};

TEffectObjects& EffectObjects();

// What a scene entry and a finished scene change do to the effects: the drops
// go (also known as ResetEffects), and outside towns the clouds are laid out
// for the new map, drifting in direction 32 at speeds up to 3 (also known as
// CloudsPrepare, CloudsSetLevel(32), CloudsRandomizeDrift(3)). The callers
// lay them out only while the player stands: the in-town byte is written by
// nothing and stays 0, and the moving flag that the entry's speed set-up
// raises just before would keep the clouds away for good.
void ClearDrops();
void PrepareClouds();

}  // namespace media
