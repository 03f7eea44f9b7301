/*
 * Writes the number once at start; changing id afterwards leaves the text as it was.
 */
#include "src/ui/clWgtLevelBlock.h"

#include <string>

void clWgtLevelBlock::onStart() {
  if (txtID) txtID->text = std::to_string(id + 1);
}
