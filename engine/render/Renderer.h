#pragma once
// The common base of everything the cameras draw (meshes, sprites, texts, particles): sorting
// for the transparent queue and a per-renderer override of colour and texture (a property block,
// which leaves the shared material settings of other renderers alone).
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class MeshRenderer;
class QuadBatch;

struct MaterialPropertyBlock {
  bool hasColor = false;
  Color color = Color::white();
  TexturePtr texture;  // replaces the renderer's texture (or sprite texture) when set

  void setColor(Color c) {
    hasColor = true;
    color = c;
  }
  void setTexture(TexturePtr t) { texture = std::move(t); }
  void clear() { *this = {}; }
  bool isEmpty() const { return !hasColor && !texture; }
};

class Renderer : public Component {
 public:
  // Transparent items are drawn by sorting layer, then order, then from far to near.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void setPropertyBlock(const MaterialPropertyBlock& b) { block_ = b; }
  const MaterialPropertyBlock& getPropertyBlock() const { return block_; }
  MaterialPropertyBlock& propertyBlock() { return block_; }
  void clearPropertyBlock() { block_.clear(); }

  // Adds this renderer's quads to the camera's transparent batch (sprites, texts, particles).
  virtual void buildQuads(QuadBatch&) const {}
  // This renderer as a mesh renderer (meshes draw themselves, not as quads); null otherwise.
  virtual const MeshRenderer* asMesh() const { return nullptr; }

  // Every enabled renderer on an active object of the current (or given) scene, in the order
  // they were enabled.
  static const std::vector<Renderer*>& all();
  static const std::vector<Renderer*>& all(const Scene& scene);
  int sortingLayerValue() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  MaterialPropertyBlock block_;
};

// Sorting layers from back to front. A template naming another layer fails to load; a name set
// from code that is not listed is logged once as an error and counts as "Default".
void setSortingLayers(std::vector<std::string> backToFront);
void resetSortingLayers();  // Background, Default, Foreground, UI
int sortingLayerValue(const std::string& name);
bool isSortingLayer(const std::string& name);
// For a template field: why the name is not a sorting layer, or an empty text.
std::string checkSortingLayer(const std::string& name);

}  // namespace engine
