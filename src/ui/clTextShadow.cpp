/*
 * Looks up its own TextMesh once on creation, then copies in the late update, so changes from the
 * frame's ordinary updates are already included.
 */
#include "src/ui/clTextShadow.h"

void clTextShadow::onCreate() { pShadow = getComponent<engine::TextMesh>(); }

void clTextShadow::onLateUpdate() {
  if (!pSource || !pShadow) return;
  const engine::TextMesh& s = *pSource;
  engine::TextMesh& d = *pShadow;
  if (d.text != s.text) d.text = s.text;
  d.characterSize = s.characterSize;
  d.fontSize = s.fontSize;
  d.lineSpacing = s.lineSpacing;
  d.anchor = s.anchor;
  d.alignment = s.alignment;
  // With pColor.a at 0.75 and the source at 0.5, the shadow is drawn at 0.375.
  d.color = engine::Color(pColor.r, pColor.g, pColor.b, pColor.a * s.drawColor().a);
}
