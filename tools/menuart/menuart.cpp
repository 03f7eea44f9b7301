// menuart: draws the menus' pictures into the generated resources.
//
//   menuart RESOURCE_DIR SIZE
//
// Writes RESOURCE_DIR/Menus/Art/<name>.png, SIZE x SIZE pixels each.
#include "tools/menuart/MenuArt.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Image.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: menuart RESOURCE_DIR SIZE\n");
    return 2;
  }
  const fs::path dir = fs::path(argv[1]) / "Menus" / "Art";
  const int size = std::stoi(argv[2]);
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const auto& picture : menuart::menuPictures()) {
    engine::Image img;
    img.width = img.height = size;
    img.pixels = icongen::rasterise(picture.shapes, size);
    std::string error;
    if (!engine::image::savePng(img, (dir / (picture.name + ".png")).string(), &error)) {
      std::fprintf(stderr, "menuart: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
