/*
 * Checks how the data and config directories are chosen and created. The table-driven part passes
 * an environment in as plain values and compares the resulting paths, touching neither the real
 * environment nor the disk. The later tests set the real variable, create directories in a
 * temporary place and put a file in the way.
 */
#include "platform/store/user_directories.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "temp_dir.h"

namespace pim::store {
namespace {

struct DirectoryCase {
  const char* name;
  // Filled in the order override, XDG data, XDG config, home. An override is used as it stands,
  // without "pim" added, and config becomes its subdirectory: /tmp/run1 gives /tmp/run1/config.
  DirectoryEnvironment env;
  const char* data;
  const char* config;
};

class ResolveDirectories : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(ResolveDirectories, FollowsXdgWithTheOverrideFirst) {
  const UserDirectories dirs = resolveUserDirectories(GetParam().env);
  ASSERT_TRUE(dirs.ok()) << dirs.error;
  EXPECT_EQ(dirs.data, std::filesystem::path(GetParam().data));
  EXPECT_EQ(dirs.config, std::filesystem::path(GetParam().config));
}

INSTANTIATE_TEST_SUITE_P(
    Store, ResolveDirectories,
    ::testing::Values(
        DirectoryCase{"HomeOnly", {"", "", "", "/home/u"}, "/home/u/.local/share/pim", "/home/u/.config/pim"},
        DirectoryCase{"Xdg", {"", "/x/data", "/x/conf", "/home/u"}, "/x/data/pim", "/x/conf/pim"},
        DirectoryCase{"RelativeXdgIgnored",
                      {"", "rel/data", "rel/conf", "/home/u"},
                      "/home/u/.local/share/pim",
                      "/home/u/.config/pim"},
        DirectoryCase{"OverrideWins", {"/tmp/run1", "/x/data", "/x/conf", "/home/u"}, "/tmp/run1", "/tmp/run1/config"},
        DirectoryCase{"OverrideWithoutHome", {"/tmp/run2", "", "", ""}, "/tmp/run2", "/tmp/run2/config"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(UserDirectories, NoHomeAndNoOverrideIsAnError) {
  const UserDirectories dirs = resolveUserDirectories({"", "", "", ""});
  EXPECT_FALSE(dirs.ok());
  EXPECT_NE(dirs.error.find("PIM_DATA_DIR"), std::string::npos);
}

TEST(UserDirectories, DirectoriesAreCreatedOnDemandUnderTheOverride) {
  testing::TempDir tmp;
  const std::string root = tmp.file("run/data");
  ASSERT_EQ(setenv("PIM_DATA_DIR", root.c_str(), 1), 0);
  const DirectoryResult data = dataDirectory();
  const DirectoryResult config = configDirectory();
  // Comes before the assertions, because a failing ASSERT leaves the test at once and the variable
  // would stay set for later tests.
  unsetenv("PIM_DATA_DIR");
  ASSERT_TRUE(data.ok()) << data.error;
  ASSERT_TRUE(config.ok()) << config.error;
  EXPECT_EQ(data.path, std::filesystem::path(root));
  EXPECT_TRUE(std::filesystem::is_directory(root));
  EXPECT_TRUE(std::filesystem::is_directory(root + "/config"));
  EXPECT_EQ(storeFilePath(data.path), std::filesystem::path(root) / "store.sqlite");
}

TEST(UserDirectories, AFileInTheWayIsReported) {
  testing::TempDir tmp;
  testing::writeFile(tmp.file("blocker"), "x");
  // The file blocks the directory itself in one case and its parent in the other; both errors must
  // name the requested path.
  for (const std::string& dir : {tmp.file("blocker"), tmp.file("blocker/below")}) {
    const DirectoryResult result = ensureDirectory(dir);
    EXPECT_FALSE(result.ok()) << dir;
    EXPECT_NE(result.error.find(dir), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace pim::store
