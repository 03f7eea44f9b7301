#pragma once
// The menus' pictures as lists of flat shapes (the icon generator's shapes and rasteriser): the
// button glyphs, drawn white so that a sprite's colour can tint them, and the tutorial hand in
// its own colours. Design square 64 x 64, y down.
#include <string>
#include <vector>

#include "tools/icongen/IconArt.h"

namespace menuart {

struct Picture {
  std::string name;  // resource name under "Menus/Art/"
  std::vector<icongen::Shape> shapes;
};

// Every picture of the menus.
std::vector<Picture> menuPictures();

}  // namespace menuart
