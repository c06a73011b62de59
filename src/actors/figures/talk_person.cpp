/*
 * Fills a fresh TTalkPerson from the person's present fields; the kind comes from the caller, not
 * from the person.
 */
#include "actors/figures/talk_person.h"

namespace actors {

seams::TTalkPerson TalkPersonOf(const THuman& person, uint8_t personKind) {
  seams::TTalkPerson talk;
  talk.Id = static_cast<uint32_t>(person.Id);
  talk.PersonKind = personKind;
  talk.BodyKind = person.BodyKind;
  talk.Name = person.Name;
  talk.ScreenX = person.ScreenX;
  talk.ScreenY = person.ScreenY;
  return talk;
}

}  // namespace actors
