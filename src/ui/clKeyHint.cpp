/*
 * Switches a caption between its own text and plain, looking again each frame because the player
 * may move between keys and touch.
 */
#include "src/ui/clKeyHint.h"

#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"

bool clKeyHint::mKeysAtHand() {
  return engine::Input::deviceType() == engine::DeviceType::Desktop && !engine::Input::state().touchedLast();
}

void clKeyHint::onStart() {
  // Kept before onUpdate, which may overwrite it.
  if (auto* t = getComponent<engine::TextMesh>()) mWithKey = t->text;
  onUpdate();
}

void clKeyHint::onUpdate() {
  auto* t = getComponent<engine::TextMesh>();
  if (!t || plain.empty()) return;
  const std::string& shown = mKeysAtHand() ? mWithKey : plain;
  if (t->text != shown) t->text = shown;
}
