#pragma once
// The advertising hooks. The game ships without an ad network: every operation is empty and no
// ad is ever loaded. Component of the manager object "AdManager" ("Managers/AdManager").
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

class clAdManager : public engine::Component {
 public:
  struct stRequest {
    bool pBanner = false;
    bool pInterstitial = false;
    bool pVideoReward = false;
  };
  stRequest pRequest;  // which ad kinds are wanted (set on the template)
  bool pBannerHidden = false;

  void mShowBanner() {}
  void mHideBanner() {}
  void mAvaliate() {}
  bool mIsInterstitialLoaded() const { return false; }
  void mShowInterstitial() {}
  bool mIsVideoRewardLoaded() const { return false; }
  void mShowVideoReward() {}
};

// "pRequest": { "pBanner": true, "pInterstitial": false, "pVideoReward": false } (each optional).
template <>
struct engine::FieldCodec<clAdManager::stRequest> {
  static void read(FieldReader& r, clAdManager::stRequest& out) {
    if (!r.isObject()) {
      r.fail("expected an object with pBanner, pInterstitial, pVideoReward");
      return;
    }
    for (const std::string& key : r.keys()) {
      FieldReader v = r.member(key);
      if (key == "pBanner")
        v.read(out.pBanner);
      else if (key == "pInterstitial")
        v.read(out.pInterstitial);
      else if (key == "pVideoReward")
        v.read(out.pVideoReward);
      else
        v.fail("unknown field " + key);
    }
  }
};
