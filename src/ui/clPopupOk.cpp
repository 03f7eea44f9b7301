/*
 * On start, each text popup runs the clPopup start-up and then reports to mCheckElements which of
 * its elements are set.
 */
#include "src/ui/clPopupOk.h"

#include "src/ui/clMenuPositionComponent.h"

void clPopupNoButtons::onStart() {
  clPopup::onStart();
  mCheckElements({bool(pivot), bool(caption), bool(message)});
}

void clPopupOk::onStart() {
  // Calls clPopup directly, not the parent popup, so this list has to repeat the inherited
  // elements.
  clPopup::onStart();
  mCheckElements({bool(pivot), bool(caption), bool(message), bool(buttonA), bool(buttonAText)});
}

void clPopupYesNo::onStart() {
  clPopup::onStart();
  mCheckElements({bool(pivot), bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(buttonB),
                  bool(buttonBText)});
}

void clPopupYesNoCancel::onStart() {
  clPopup::onStart();
  mCheckElements({bool(pivot), bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(buttonB),
                  bool(buttonBText), bool(buttonC), bool(buttonCText)});
}
