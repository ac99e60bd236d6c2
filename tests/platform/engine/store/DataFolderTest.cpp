// Where the game keeps the player's files: the order in which the option and the environment
// choose the folder, and creating it (or saying why not).
#include "platform/engine/DataFolder.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

using engine::EnsureFolder;
using engine::LogLevel;
using engine::ResolveDataFolder;
using testing_support::LogCapture;
using testing_support::TempFolder;

using Env = std::optional<std::string>; // nothing: the variable is unset

// Sets or unsets environment variables for one case and restores them afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because setenv may
    // invalidate the pointer that getenv returned. A null pointer is saved as an unset variable,
    // which keeps it distinct from one that is set but empty.
    explicit ScopedEnv(const std::map<std::string, Env>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? Env(old) : Env();
            Apply(name, value);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_)
            Apply(name, value);
    }
    // A copy would restore the same variables a second time, possibly after another case had set
    // them.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The final argument of setenv makes it overwrite an existing value. An empty string is set as
    // such rather than removed, since the cases test empty and unset separately.
    static void Apply(const std::string& name, const Env& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::map<std::string, Env> saved_;
};

// Takes the home folder from the user database, independently of HOME, and copies it out of the
// storage that getpwuid may reuse. Without an account entry or folder the result is empty, and the
// expected path then starts at "/.local".
std::string AccountHome() {
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

TEST(DataFolder, ResolvesInTheOrderOptionEnvironmentXdgHome) {
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> option;
        Env dataDir;
        Env xdg;
        Env home;
        std::string expected;
    };
    const Env unset;
    // Variables of lower rank stay set in the rows above, so each of those rows also proves
    // precedence: "/env/data" is expected while "/xdg" and "/home/ana" are available too.
    const Case cases[] = {
        {"the option wins", "/opt/data", "/env/data", "/xdg", "/home/ana", "/opt/data"},
        {"an empty option counts as none", "", "/env/data", "/xdg", "/home/ana", "/env/data"},
        {"then the game's variable", std::nullopt, "/env/data", "/xdg", "/home/ana", "/env/data"},
        {"a relative game folder is used as given", std::nullopt, "data", "/xdg", "/home/ana",
         "data"},
        {"an empty game variable counts as unset", std::nullopt, "", "/xdg", "/home/ana",
         "/xdg/fps-missions"},
        {"then XDG_DATA_HOME", std::nullopt, unset, "/xdg", "/home/ana", "/xdg/fps-missions"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, unset, "xdg", "/home/ana",
         "/home/ana/.local/share/fps-missions"},
        {"an empty XDG_DATA_HOME is ignored", std::nullopt, unset, "", "/home/ana",
         "/home/ana/.local/share/fps-missions"},
        {"then HOME", std::nullopt, unset, unset, "/home/ana",
         "/home/ana/.local/share/fps-missions"},
        {"without HOME, the account's home", std::nullopt, unset, unset, unset,
         AccountHome() + "/.local/share/fps-missions"},
        {"an empty HOME counts as unset", std::nullopt, unset, unset, "",
         AccountHome() + "/.local/share/fps-missions"},
    };
    for (const Case& c : cases) {
        // A named object inside the loop keeps the values in place through the call below and
        // restores them before the next row. As an unnamed temporary it would restore them before
        // the folder was resolved.
        const ScopedEnv env(
            {{"FPS_MISSIONS_DATA_DIR", c.dataDir}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
        EXPECT_EQ(ResolveDataFolder(c.option), std::filesystem::path(c.expected)) << c.name;
    }
}

TEST(DataFolder, EnsureFolderCreatesParentsOrSaysWhyNot) {
    TempFolder folder;
    folder.Plant("blocker", "x");
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool created;
    };
    // The order matters: creating "a/b/c" in the first row is what makes "a/b" already exist in
    // the second.
    const Case cases[] = {
        {"a folder with missing parents", folder / "a/b/c", true},
        {"a folder that is already there", folder / "a/b", true},
        {"a regular file in the way", folder / "blocker", false},
        {"a regular file as a parent", folder / "blocker/data", false},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the count of errors from including those of earlier
        // rows.
        LogCapture log;
        EXPECT_EQ(EnsureFolder(c.path), c.created) << c.name;
        // For "blocker/data" this gives false rather than throwing, because the standard library
        // treats a path that runs through a regular file as not found.
        EXPECT_EQ(std::filesystem::is_directory(c.path), c.created) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, c.path.string()), c.created ? 0u : 1u) << c.name;
    }
}

} // namespace
