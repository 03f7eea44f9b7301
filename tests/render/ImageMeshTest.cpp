/*
 * Checks that a PNG keeps its pixels through encoding and decoding, and that mesh descriptions in
 * templates give shapes of the stated size or an error. The mesh tests take the same path as a
 * template: JSON text goes through parseTemplate, then instantiate, and the finished
 * MeshRenderer's mesh is examined. Bounds prove the size, and normals prove which way the faces
 * look.
 */
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/platform/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"

using namespace engine;

TEST(Image, PngRoundTripKeepsPixelsAndBadBytesAreRefused) {
  Image img(3, 2, Color(0, 0, 1, 1));
  img.setPixel(2, 1, Color(1, 0.5f, 0, 0.25f));
  auto back = image::decode(image::encodePng(img));
  ASSERT_TRUE(back);
  // PNG loses nothing, so the pixels must match exactly, the partly transparent one included.
  EXPECT_EQ(back->pixels, img.pixels);
  std::string error;
  EXPECT_FALSE(image::decode({1, 2, 3, 4}, &error));
  EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos) << error;
  EXPECT_FALSE(image::savePng(Image(), ::testing::TempDir() + "empty.png", &error));
}

TEST(Mesh, TemplateDescriptionsMakeShapesOfTheirSize) {
  render_test::TestScene ts;
  // Boxes, planes, cylinders, capsules and cones take full lengths, so a height of 2 spans -1 to
  // 1, while round parts take a radius. The torus reaches 1 + 0.25 = 1.25 sideways. Three height
  // columns 1 apart span x 0 to 2, and two rows 2 apart span z 0 to 2.
  struct Case {
    const char* mesh;
    Vector3 min, max;
    // Cleared for the torus and the height field, whose faces may rightly look towards the centre
    // of their bounds.
    bool convex = true;
  } cases[] = {
      {R"({ "box": [2, 4, 6] })", {-1, -2, -3}, {1, 2, 3}},
      {R"({ "sphere": 0.5 })", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {R"({ "cylinder": [0.5, 0.1] })", {-0.5f, -0.05f, -0.5f}, {0.5f, 0.05f, 0.5f}},
      {R"({ "capsule": [0.5, 2] })", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {R"({ "cone": [1, 2], "segments": 8 })", {-1, -1, -1}, {1, 1, 1}},
      {R"({ "torus": [1, 0.25] })", {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}, false},
      {R"({ "plane": [4, 2] })", {-2, 0, -1}, {2, 0, 1}},
      {R"({ "heightField": { "rows": 2, "columns": 3, "cell": [1, 2], "heights": [0, 1, 0, 0, 3, 0] } })",
       {0, 0, 0},
       {2, 3, 2},
       false},
  };
  for (const Case& c : cases) {
    std::string json = std::string(R"({ "name": "M", "components": [ { "type": "MeshRenderer", "mesh": )") +
                       c.mesh + "} ] }";
    std::string error;
    auto t = parseTemplate(json, "M.json", &error);
    ASSERT_TRUE(t) << error;
    Ref<SceneObject> o = instantiate(*t, nullptr, &error);
    ASSERT_TRUE(o) << c.mesh << ": " << error;
    MeshPtr m = o->getComponent<MeshRenderer>()->mesh;
    ASSERT_TRUE(m && !m->indices.empty()) << c.mesh;
    EXPECT_EQ(m->indices.size() % 3, 0u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m->boundsMin[k], c.min[k], 1e-3f) << c.mesh;
      EXPECT_NEAR(m->boundsMax[k], c.max[k], 1e-3f) << c.mesh;
    }
    // Faceted normals of convex shapes point out of the shape (away from its centre), not inwards.
    if (!c.convex) {
      ts.scene->destroyImmediate(o.get());
      continue;
    }
    Vector3 centre = (m->boundsMin + m->boundsMax) * 0.5f;
    int outward = 0;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      Vector3 f =
          (m->positions[m->indices[i]] + m->positions[m->indices[i + 1]] + m->positions[m->indices[i + 2]]) /
          3.0f;
      // Counts a triangle when its normal agrees with the direction from the centre to the
      // triangle's middle. The small negative limit lets rounding pass, and also the flat plane,
      // whose centre lies in its own surface and gives 0.
      outward += Vector3::dot(m->normals[m->indices[i]], f - centre) >= -1e-4f;
    }
    EXPECT_EQ(outward, static_cast<int>(m->indices.size() / 3)) << c.mesh;
    ts.scene->destroyImmediate(o.get());
  }
}

TEST(Mesh, WrongDescriptionsAreTemplateErrorsNamingTheFile) {
  render_test::TestScene ts;
  logging::setStderr(false);
  // In turn: an unknown shape, two lengths where a box needs three, two shapes at once, one height
  // for a 2 x 2 field that needs four, and a string in place of an object.
  for (const char* mesh : {R"({ "blob": 1 })", R"({ "box": [1, 2] })", R"({ "box": [1,1,1], "sphere": 1 })",
                           R"({ "heightField": { "rows": 2, "columns": 2, "heights": [1] } })", R"("box")"}) {
    std::string json =
        std::string(R"({ "name": "M", "components": [ { "type": "MeshRenderer", "mesh": )") + mesh + "} ] }";
    std::string error;
    auto t = parseTemplate(json, "Broken.json", &error);
    Ref<SceneObject> o;
    // Either stage may refuse the description; the object stays null in both cases.
    if (t) o = instantiate(*t, nullptr, &error);
    EXPECT_FALSE(o) << mesh;
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << mesh << ": " << error;
  }
  logging::setStderr(true);
}
