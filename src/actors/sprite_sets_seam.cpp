#include "actors/sprite_sets_seam.h"

#include <map>
#include <memory>

#include "actors/people_seam.h"
#include "actors/sprite_set.h"
#include "actors/startup_sprite_sets.h"
#include "seams/actors.h"

namespace actors {
namespace {

// One sprite set as the choice reads it.
class TRoleShowOfSet final : public seams::TRoleShowSet {
 public:
  void Rebind(Trole_show& set) { set_ = &set; }
  int32_t FirstShape() const override { return set_->ShapeIdBase; }
  void LoadFrameInfo(int32_t Shape, int32_t Action, int32_t Frame) override {
    set_->LoadFrameInfo(Shape, Frame, Action);
  }
  std::string_view Name() const override { return set_->Name(); }

 private:
  Trole_show* set_ = nullptr;
};

// The choice compares sets by identity, so each loaded set keeps one view.
class TSpriteSetsSeam final : public seams::SpriteSets {
 public:
  explicit TSpriteSetsSeam(const TStartupSprites& sprites) : sprites_(sprites) {}
  seams::TRoleShowSet* SetNamed(std::string_view name) override {
    Trole_show* set = sprites_.SetNamed(name);
    if (set == nullptr) return nullptr;
    std::unique_ptr<TRoleShowOfSet>& view = views_[set];
    if (!view) view = std::make_unique<TRoleShowOfSet>();
    view->Rebind(*set);
    return view.get();
  }

 private:
  const TStartupSprites& sprites_;
  std::map<const Trole_show*, std::unique_ptr<TRoleShowOfSet>> views_;
};

}  // namespace

void InstallActorsSeams(base::ServiceSet& seams, const TStartupSprites& sprites, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures) {
  seams.Own<seams::SpriteSets>(std::make_unique<TSpriteSetsSeam>(sprites));
  InstallPeopleSeams(seams, world, std::move(pictures));
}

}  // namespace actors
