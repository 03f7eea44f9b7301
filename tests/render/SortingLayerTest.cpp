/*
 * An unknown sorting layer name is tried by two routes: in template JSON it makes instantiate()
 * fail with the file and JSON path, while set on a live SpriteRenderer it falls back to the value
 * of "Default".
 */
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"

using namespace engine;

TEST(SortingLayer, ATemplateNamingAnUnknownLayerFailsToLoad) {
  render_test::TestScene ts;
  logging::setStderr(false);
  struct Case {
    const char* layer;
    const char* error;  // empty: loads
  } cases[] = {{"Foreground", ""},
               {"Forground", "Sign.json: /components/0/sortingLayerName: unknown sorting layer 'Forground'"}};
  for (auto& c : cases) {
    std::string json = std::string(R"({"components": [{"type": "SpriteRenderer", "sortingLayerName": ")") +
                       c.layer + "\"}]}";
    auto t = parseTemplate(json, "Sign.json");
    ASSERT_TRUE(t);
    std::string err;
    Ref<SceneObject> o = instantiate(*t, nullptr, &err);
    EXPECT_EQ(err, c.error) << c.layer;
    // An empty expected error starts with '\0', so !*c.error is true and an object must come back;
    // with any other text the Ref must be null.
    EXPECT_EQ(bool(o), !*c.error) << c.layer;
  }
  logging::setStderr(true);
}

TEST(SortingLayer, AnUnknownNameSetFromCodeIsLoggedOnceAndDrawnAsDefault) {
  render_test::TestScene ts;
  logging::setStderr(false);
  LogCapture log;
  auto* r = ts.make("Sign")->addComponent<SpriteRenderer>();
  r->sortingLayerName = "Backdrop";
  EXPECT_EQ(r->sortingLayerValue(), sortingLayerValue("Default"));
  // Asked a second time so that the single log line below proves the error isn't repeated.
  EXPECT_EQ(r->sortingLayerValue(), sortingLayerValue("Default"));
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"ERROR: unknown sorting layer 'Backdrop', drawn in \"Default\""});
  logging::setStderr(true);
}
