#include "src/ui/clUiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/ui/clMenuCamera.h"
#include "src/ui/clMenuColorFader.h"
#include "src/ui/clMenuComponents.h"
#include "src/ui/clMenuFitToWidth.h"
#include "src/ui/clMenuGauge.h"
#include "src/ui/clMenuOffsetComponent.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuScaler.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupComponents.h"
#include "src/ui/clProfitInformer.h"
#include "src/ui/clScreenFader.h"
#include "src/ui/clSpring2D.h"
#include "src/ui/clTextShadow.h"

namespace game {

// Template keys:
//   clNotificationCenter  none
//   clSpring2D        p0: anchor [x, y]; p1: start position [x, y]; dampFactor, springForce;
//                     nearRadius: the distance that counts as arrived
//   clMenuScaler      initialState (0 scale in, 1 idle, 2 scale out, 3/4 overshot in/out);
//                     style (0 default, 1 loop, 2 loop once, 3 overshot); scaleSprite: "@path"
//                     (own object when absent); scaledOutScale, scaledInScale: [x, y, z];
//                     overshot; proportionalOvershotTime; interpolationTime, interpolationLoopDelay:
//                     seconds
//   clMenuColorFader  initialState, style (as clMenuScaler); fadeSprite: "@path:SpriteRenderer";
//                     textObject: "@path:TextMesh"; fadedOutColor, fadedInColor: colours;
//                     lerpRgb: fade the colour too, not only alpha; interpolationTime: seconds
//   clMenuGauge       target: "@path" (own object when absent); gaugeType (0 horizontal,
//                     1 vertical); value: 0..1; scaleFull, scaleEmpty: [x, y, z]
void registerUiComponents(engine::ComponentRegistry& r) {
  r.define<clNotificationCenter>("clNotificationCenter");
  r.define<clSpring2D>("clSpring2D")
      .field("p0", &clSpring2D::p0)
      .field("p1", &clSpring2D::p1)
      .field("dampFactor", &clSpring2D::dampFactor)
      .field("springForce", &clSpring2D::springForce)
      .field("nearRadius", &clSpring2D::nearRadius);
  r.define<clMenuScaler>("clMenuScaler")
      .field("initialState", &clMenuScaler::initialState)
      .field("style", &clMenuScaler::style)
      .field("scaleSprite", &clMenuScaler::scaleSprite)
      .field("scaledOutScale", &clMenuScaler::scaledOutScale)
      .field("scaledInScale", &clMenuScaler::scaledInScale)
      .field("overshot", &clMenuScaler::overshot)
      .field("proportionalOvershotTime", &clMenuScaler::proportionalOvershotTime)
      .field("interpolationTime", &clMenuScaler::interpolationTime)
      .field("interpolationLoopDelay", &clMenuScaler::interpolationLoopDelay);
  r.define<clMenuColorFader>("clMenuColorFader")
      .field("initialState", &clMenuColorFader::initialState)
      .field("style", &clMenuColorFader::style)
      .field("fadeSprite", &clMenuColorFader::fadeSprite)
      .field("textObject", &clMenuColorFader::textObject)
      .field("fadedOutColor", &clMenuColorFader::fadedOutColor)
      .field("fadedInColor", &clMenuColorFader::fadedInColor)
      .field("lerpRgb", &clMenuColorFader::lerpRgb)
      .field("interpolationTime", &clMenuColorFader::interpolationTime);
  r.define<clMenuGauge>("clMenuGauge")
      .field("target", &clMenuGauge::target)
      .field("gaugeType", &clMenuGauge::gaugeType)
      .field("value", &clMenuGauge::value)
      .field("scaleFull", &clMenuGauge::scaleFull)
      .field("scaleEmpty", &clMenuGauge::scaleEmpty);

  // The view types the race scene uses too: its camera, fader, sliding panels and texts.
  // clMenuCamera: no keys (the Camera beside it is configured).
  r.define<clMenuCamera>("clMenuCamera");
  // clScreenFader: no keys; it creates itself on first use.
  r.define<clScreenFader>("clScreenFader");
  // clMenuPositionComponent: showingPosition, hiddenPosition, isHidding, useWorldPosition,
  // useGameCamera, springDelay; a clSpring2D on the same object.
  r.define<clMenuPositionComponent>("clMenuPositionComponent")
      .field("useGameCamera", &clMenuPositionComponent::useGameCamera)
      .field("useWorldPosition", &clMenuPositionComponent::useWorldPosition)
      .field("isHidding", &clMenuPositionComponent::isHidding)
      .field("showingPosition", &clMenuPositionComponent::showingPosition)
      .field("hiddenPosition", &clMenuPositionComponent::hiddenPosition)
      .field("showSceneViewGizmos", &clMenuPositionComponent::showSceneViewGizmos)
      .field("springDelay", &clMenuPositionComponent::springDelay);
  // clMenuOffsetComponent: iPhoneX (offset on tall screens).
  r.define<clMenuOffsetComponent>("clMenuOffsetComponent").field("iPhoneX", &clMenuOffsetComponent::iPhoneX);
  // clProfitInformer: elements (the pool), sortZ. clProfitInformerElement: txtInfo.
  r.define<clProfitInformer>("clProfitInformer")
      .field("elements", &clProfitInformer::elements)
      .field("sortZ", &clProfitInformer::sortZ);
  r.define<clProfitInformerElement>("clProfitInformerElement")
      .field("txtInfo", &clProfitInformerElement::txtInfo);
  // clMenuFitToWidth: referenceWidth (view width in world units the element was laid out for).
  r.define<clMenuFitToWidth>("clMenuFitToWidth").field("referenceWidth", &clMenuFitToWidth::referenceWidth);
  // clTextShadow: pSource (the text it shadows), pColor; a TextMesh on the same object.
  r.define<clTextShadow>("clTextShadow")
      .field("pSource", &clTextShadow::pSource)
      .field("pColor", &clTextShadow::pColor);

  // The menus themselves: their table and template keys are in clMenuComponents.cpp.
  registerMenuComponents(r);
  registerPopupComponents(r);  // after the menus: the console is a sub-menu
}

}  // namespace game
