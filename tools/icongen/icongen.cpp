// icongen: writes the game's icon from one drawing.
//
//   icongen APP_ID ICON_DIR RESOURCE_DIR
//
// ICON_DIR gets the freedesktop icon theme layout: hicolor/NxN/apps/APP_ID.png for N in 16 ... 512
// and hicolor/scalable/apps/APP_ID.svg. RESOURCE_DIR gets Icons/Quorvane.png, the window's icon.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "tools/icongen/IconArt.h"

namespace fs = std::filesystem;

namespace {
bool writePng(const std::vector<icongen::Shape>& art, int size, const fs::path& file) {
  engine::Image img;
  img.width = img.height = size;
  img.pixels = icongen::rasterise(art, size);
  std::error_code ec;
  // The error code keeps this call from throwing; a folder that could not be made is left for the
  // save below to report.
  fs::create_directories(file.parent_path(), ec);
  std::string error;
  if (!engine::image::savePng(img, file.string(), &error)) {
    std::fprintf(stderr, "icongen: %s\n", error.c_str());
    return false;
  }
  return true;
}
}  // namespace

// Exits with 2 for a wrong argument count, 1 at the first file that cannot be written and 0 when
// the run completes. Icons written before a failure stay in place.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icongen APP_ID ICON_DIR RESOURCE_DIR\n");
    return 2;
  }
  const std::string appId = argv[1];
  const fs::path icons = fs::path(argv[2]) / "hicolor", resources = argv[3];
  const auto art = icongen::racerIcon();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string dir = std::to_string(size) + "x" + std::to_string(size);
    if (!writePng(art, size, icons / dir / "apps" / (appId + ".png"))) return 1;
  }
  fs::path svg = icons / "scalable" / "apps" / (appId + ".svg");
  std::error_code ec;
  fs::create_directories(svg.parent_path(), ec);
  // 256 sets just the nominal width and height; the view box lets the drawing scale to other
  // sizes.
  if (!engine::files::writeAtomic(svg.string(), icongen::toSvg(art, 256))) {
    std::fprintf(stderr, "icongen: cannot write %s\n", svg.string().c_str());
    return 1;
  }
  // The window's icon is written last, so its result decides the exit status.
  return writePng(art, 128, resources / "Icons" / "Quorvane.png") ? 0 : 1;
}
