/*
 * Shrinks a text to maxWidth, measuring again only when the shown string changes.
 */
#include "src/ui/clFitText.h"

#include <algorithm>

#include "engine/render/TextMesh.h"

void clFitText::onStart() {
  if (auto* t = getComponent<engine::TextMesh>()) mSize = t->characterSize;
  onLateUpdate();
}

void clFitText::onLateUpdate() {
  auto* t = getComponent<engine::TextMesh>();
  if (!t || maxWidth <= 0 || mSize <= 0) return;
  const std::string& shown = t->shownText();
  if (shown == mFitted) return;
  mFitted = shown;
  // Back to full size before measuring, or successive shrinks would compound; a width of 4 against
  // a maxWidth of 3 gives 0.75 of mSize.
  t->characterSize = mSize;
  const float width = t->localBounds().width;
  if (width > maxWidth) t->characterSize = mSize * maxWidth / width;
}
