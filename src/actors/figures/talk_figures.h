#pragma once
// The persons of the dialogue boxes, drawn by the actors: a box keeps plain
// copies (seams::TTalkPerson); each draw resolves one into a preview person
// in the look of the player or NPC it names, so the scene's persons keep
// their own frames and places.
#include <cstdint>

#include "actors/persons/human.h"
#include "seams/actors_people.h"

namespace actors {

class THumManage;

class TTalkFigures {
 public:
  explicit TTalkFigures(THumManage& manager) : manager_(manager) {}

  // The person's first equipment item is its role kind's starting garment.
  bool WearsStartGarment(const seams::TTalkPerson& person);
  int32_t FigureWidth(const seams::TTalkPerson& person);
  int32_t FigureHeight(const seams::TTalkPerson& person);
  // THuman.Draw of the composed figure, foot point at (x, y).
  void DrawFigure(const seams::TTalkPerson& person, int32_t x, int32_t y);
  // The window figure in the expression of face 1..16 (face 0: the person's
  // row, blinkFrame as its frame); second takes the second person's rows.
  void DrawPortrait(const seams::TTalkPerson& person, int32_t x, int32_t y, uint8_t face, uint8_t blinkFrame,
                    bool second);
  // DrawHumanPortrait in row 2, frame 0.
  void DrawSelfPortrait(const seams::TTalkPerson& person, int32_t x, int32_t y);
  // The spare preview in the local player's look, lying (row 26).
  void DrawRestingPlayer(int32_t x, int32_t y);
  void DrawListFigure(uint8_t bodyKind, uint8_t lookNumber, uint32_t lookA, uint32_t lookB, int32_t x, int32_t y);
  // The figure the person is drawn as, composed into `into`: the player in
  // view, else the NPC record or the look the person carries.
  THuman& Preview(const seams::TTalkPerson& person, THuman& into);

 private:
  // The player the copy names, or none for NPCs and unknown players.
  const THuman* Source(const seams::TTalkPerson& person) const;

  THumManage& manager_;
  THuman first_{-2}, second_{-2}, spare_{-2}, list_{-2};
};

}  // namespace actors
