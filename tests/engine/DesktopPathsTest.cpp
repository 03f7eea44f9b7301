// Where the game looks for its files on a desktop: XDG folders, the home folder, the resource
// roots of a build folder, an installed copy and a developer's override.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets (or with nullptr unsets) an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

fs::path freshDir(const std::string& name) {
  files::setApplicationName("quorvane");  // as the game names itself at start-up
  fs::path p = fs::temp_directory_path() / ("quorvane-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

std::string withSlash(const fs::path& p) { return p.string() + "/"; }
}  // namespace

TEST(DesktopPaths, RelativeXdgFoldersAreIgnoredAndAMissingHomeFallsBackToThePasswordEntry) {
  fs::path dir = freshDir("xdg");
  EnvVar home("HOME", dir.c_str()), data("XDG_DATA_HOME", "relative/data"), state("XDG_STATE_HOME", "state"),
      cache("XDG_CACHE_HOME", "cache");
  EXPECT_EQ(files::savePath(), withSlash(dir / ".local/share/quorvane"));
  EXPECT_EQ(files::statePath(), withSlash(dir / ".local/state/quorvane"));
  EXPECT_EQ(files::cachePath(), withSlash(dir / ".cache/quorvane"));
  {
    EnvVar absolute("XDG_STATE_HOME", (dir / "st").c_str()),
        absoluteCache("XDG_CACHE_HOME", (dir / "ca").c_str());
    EXPECT_EQ(files::statePath(), withSlash(dir / "st/quorvane"));
    EXPECT_EQ(files::cachePath(), withSlash(dir / "ca/quorvane"));
  }
  passwd* pw = ::getpwuid(::getuid());
  ASSERT_TRUE(pw && pw->pw_dir);
  for (const char* missing : {static_cast<const char*>(nullptr), ""}) {
    EnvVar noHome("HOME", missing);
    EXPECT_EQ(files::homeDir(), pw->pw_dir);
  }
  fs::remove_all(dir);
}

TEST(DesktopPaths, PicturesFolderComesFromTheEnvironmentOrTheUserDirsFile) {
  fs::path dir = freshDir("pictures");
  EnvVar home("HOME", dir.c_str()), config("XDG_CONFIG_HOME", (dir / "cfg").c_str());
  fs::create_directories(dir / "cfg");
  struct Case {
    const char* env;       // XDG_PICTURES_DIR
    const char* userDirs;  // user-dirs.dirs, or nullptr for none
    std::string expected;
  } cases[] = {
      {"/srv/pics", nullptr, "/srv/pics"},
      {nullptr, nullptr, ""},
      {nullptr, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       (dir / "Bilder").string()},
      {"not/absolute", "XDG_PICTURES_DIR=\"/data/shots\"\n", "/data/shots"},
      {nullptr, "# XDG_PICTURES_DIR=\"/commented\"\n", ""},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself means none
  };
  for (const Case& c : cases) {
    EnvVar pictures("XDG_PICTURES_DIR", c.env);
    fs::remove(dir / "cfg/user-dirs.dirs");
    if (c.userDirs) {
      ASSERT_TRUE(files::writeAtomic((dir / "cfg/user-dirs.dirs").string(), std::string(c.userDirs)));
    }
    EXPECT_EQ(files::userPicturesDir(), c.expected)
        << (c.env ? c.env : "-") << " / " << (c.userDirs ? c.userDirs : "-");
  }
  fs::remove_all(dir);
}

TEST(DesktopPaths, ResourceRootsFollowTheOverrideTheBuildFolderOrTheInstallPrefix) {
  fs::path dir = freshDir("roots");
  EnvVar noEnv("QUORVANE_RESOURCES", nullptr);
  // A build folder lists its roots beside the executable; relative entries are from that folder.
  fs::create_directories(dir / "build");
  ASSERT_TRUE(files::writeAtomic((dir / "build" / resources::buildRootsFile()).string(),
                                 std::string("/src/resources\ngenerated\n\n")));
  EXPECT_EQ(resources::defaultRoots((dir / "build/quorvane").string()),
            (std::vector<std::string>{"/src/resources", (dir / "build/generated").string()}));
  // An installed copy: <prefix>/bin/quorvane reads <prefix>/share/quorvane, wherever the prefix is.
  fs::create_directories(dir / "prefix/bin");
  fs::create_directories(dir / "prefix/share/quorvane");
  EXPECT_EQ(resources::defaultRoots((dir / "prefix/bin/quorvane").string()),
            (std::vector<std::string>{(dir / "prefix/share/quorvane").string()}));
  // Neither: nothing to read, which the game reports.
  fs::create_directories(dir / "bare");
  EXPECT_TRUE(resources::defaultRoots((dir / "bare/quorvane").string()).empty());
  // The flag wins over the environment, which wins over the executable's place.
  {
    EnvVar env("QUORVANE_RESOURCES", "/env/a::/env/b");
    EXPECT_EQ(resources::defaultRoots((dir / "prefix/bin/quorvane").string()),
              (std::vector<std::string>{"/env/a", "/env/b"}));
    EXPECT_EQ(resources::defaultRoots((dir / "prefix/bin/quorvane").string(), "/flag"),
              (std::vector<std::string>{"/flag"}));
  }
  fs::remove_all(dir);
}
