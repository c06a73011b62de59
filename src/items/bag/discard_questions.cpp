/*
 * Maps each discard question to its fixed text, converted by base::Big5Text; a value outside the
 * enum falls past the switch and gives an empty string.
 */
#include "items/bag/discard_questions.h"

#include "base/big5_text.h"

namespace items {

std::string DiscardQuestion(TDiscardQuestion question) {
  switch (question) {
    case TDiscardQuestion::Recycle:
      return base::Big5Text("將物品丟至回收桶即會消滅, 確定嗎? ");
    case TDiscardQuestion::Vanish:
      return base::Big5Text("此物品丟棄即會消滅, 確定嗎? ");
    case TDiscardQuestion::LowLevel:
      return base::Big5Text("玩家等級未滿10級！\r此物品丟棄即會消滅, 確定嗎? ");
    case TDiscardQuestion::ShortOnline:
      return base::Big5Text("玩家上線時間不足！\r此物品丟棄即會消滅, 確定嗎? ");
  }
  return {};
}

}  // namespace items
