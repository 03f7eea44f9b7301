/*
 * A press flips the flag held by clGhostBook, and mShow then reads it back, so the caption and
 * face follow the book and not a copy kept here.
 */
#include "src/ui/clOptGhosts.h"

#include "src/profile/clLocStrings.h"
#include "src/race/clGhostBook.h"
#include "src/ui/clNotificationCenter.h"

std::string clOptGhosts::mCaption(bool aShown) {
  return clLocStrings::mText(aShown ? "ghosts: on" : "ghosts: off");
}

void clOptGhosts::onStart() {
  clNotificationCenter::AddObserver(this, cNTF_BTN_GHOSTS);
  // Taken before the first mShow, which may overwrite the colour; switching ghosts on again
  // restores this one.
  if (srFace) {
    pFaceColor = srFace->color;
    pFaceKept = true;
  }
  mShow();
}

void clOptGhosts::onDestroy() { clNotificationCenter::RemoveObserver(this, cNTF_BTN_GHOSTS); }

void clOptGhosts::NTF_BTN_GHOSTS() {
  clGhostBook& book = clGhostBook::mGet();
  book.mSetShowGhosts(!book.mShowGhosts());
  mShow();
}

void clOptGhosts::mShow() {
  const bool shown = clGhostBook::mGet().mShowGhosts();
  if (txtValue) txtValue->text = mCaption(shown);
  if (srFace && pFaceKept) {
    engine::Color c = pFaceColor;
    // Only the red, green and blue change; the face keeps its own alpha.
    if (!shown) c = {0.62f, 0.63f, 0.70f, c.a};  // greyed while ghosts are off
    srFace->color = c;
  }
}
