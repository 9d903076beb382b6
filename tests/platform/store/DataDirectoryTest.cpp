/*
 * Checks which data directory is chosen from an explicit path, the headless flag and the
 * environment, and that an unusable path comes back as an error text. The tests work under
 * temporary roots, and those that change variables hold a guard that restores them on every way
 * out. The environment belongs to the whole process, so these tests must not run beside other
 * threads that read or change it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <regex>

#include "platform/store/DataDirectory.h"
#include "support/TempDir.h"

using teavora::platform::DataDirectory;
using teavora::test::TempDir;
using teavora::test::WriteFile;

namespace {

// Sets the variables the data directory depends on for one test and puts them back after.
class EnvironmentGuard {
  public:
    static constexpr const char* kNames[] = {"TEAVORA_DATA_DIR", "XDG_DATA_HOME", "HOME", "TMPDIR"};
    EnvironmentGuard() {
        for (const char* name : kNames) {
            const char* value = getenv(name);
            // Copied at once, because a later setenv may invalidate the pointer from getenv. Unset
            // is kept as nullopt, apart from an empty value, so that the destructor unsets the
            // variable instead of leaving it empty.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) Set(name.c_str(), value);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The final 1 overwrites a value that is already there; with 0 the call would leave it
            // as it is.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

using Source = DataDirectory::Source;

// One combination of inputs with the directory and the source it must lead to. For the variables
// nullopt means unset, which is a different input from an empty string.
struct ResolveCase {
    const char* name;
    std::string explicitDir;  // relative to the test root; empty: none
    bool headless;
    std::optional<std::string> teavora, xdg, home;  // relative to the root, except "rel/..."
    std::string expected;                           // relative to the root; empty: a temp dir
    Source source;
};

TEST(DataDirectory, ResolutionOrder) {
    // The rows go down the order of precedence: explicit path, headless temporary directory, own
    // variable, XDG, then home. Lower-ranking inputs mostly stay set, so a row also shows that the
    // winner beats them and not just that it works alone.
    const std::vector<ResolveCase> cases = {
        {"explicit beats everything", "cli", false, "own", "xdg", "home", "cli", Source::Explicit},
        {"explicit beats headless temp", "cli", true, "own", "xdg", "home", "cli",
         Source::Explicit},
        {"headless without explicit gets a fresh temp", "", true, "own", "xdg", "home", "",
         Source::Temporary},
        {"own variable", "", false, "own", "xdg", "home", "own", Source::TeavoraDataDir},
        {"xdg data home", "", false, std::nullopt, "xdg", "home", "xdg/teavora",
         Source::XdgDataHome},
        {"empty own variable counts as unset", "", false, "", "xdg", "home", "xdg/teavora",
         Source::XdgDataHome},
        {"relative xdg is ignored", "", false, std::nullopt, "rel/xdg", "home",
         "home/.local/share/teavora", Source::Home},
        {"home", "", false, std::nullopt, std::nullopt, "home", "home/.local/share/teavora",
         Source::Home},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the variables are back to their outside values before the
        // next one.
        EnvironmentGuard guard;
        TempDir root;
        // Turns a table value into the variable's value. Unset and empty pass through unchanged,
        // "own" becomes an absolute path under the root, and "rel/xdg" loses its first four
        // characters and stays the relative path "xdg".
        auto under = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v || v->empty()) return v;
            if (v->rfind("rel/", 0) == 0) return v->substr(4);
            return (root / *v).string();
        };
        EnvironmentGuard::Set("TEAVORA_DATA_DIR", under(c.teavora));
        EnvironmentGuard::Set("XDG_DATA_HOME", under(c.xdg));
        EnvironmentGuard::Set("HOME", under(c.home));
        // Points temporary directories into the root, so the headless row has a known parent to
        // compare with.
        EnvironmentGuard::Set("TMPDIR", (root / "tmp").string());
        std::filesystem::create_directory(root / "tmp");

        std::string error;
        std::filesystem::path explicitDir = c.explicitDir.empty() ? "" : root / c.explicitDir;
        std::optional<DataDirectory> dir = DataDirectory::Resolve(explicitDir, c.headless, error);
        ASSERT_TRUE(dir) << error;
        EXPECT_EQ(dir->source(), c.source);
        if (c.expected.empty()) {
            EXPECT_EQ(dir->path().parent_path(), root / "tmp");
            // The whole name must match: the prefix and exactly six letters or digits.
            EXPECT_TRUE(std::regex_match(dir->path().filename().string(),
                                         std::regex("teavora-[A-Za-z0-9]{6}")))
                << dir->path();
        } else {
            EXPECT_EQ(dir->path(), root / c.expected);
        }
        // Resolving also creates the directory, parents included: nothing made
        // "home/.local/share/teavora" beforehand.
        EXPECT_TRUE(std::filesystem::is_directory(dir->path()));
    }
}

TEST(DataDirectory, HeadlessRunsEachGetTheirOwnEmptyDirectory) {
    EnvironmentGuard guard;
    TempDir root;
    EnvironmentGuard::Set("TMPDIR", root.path().string());
    std::string error;
    // Both calls see the same TMPDIR, so a fixed directory name would make the two paths equal.
    auto first = DataDirectory::Resolve({}, true, error);
    auto second = DataDirectory::Resolve({}, true, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(first->path(), second->path());
    EXPECT_TRUE(std::filesystem::is_empty(second->path()));
}

TEST(DataDirectory, FailureIsReportedNotThrown) {
    TempDir root;
    WriteFile(root / "occupied", "a file, not a folder");
    // The first path is itself a file; the second has a file as its parent, so no directory can be
    // created there.
    for (const auto& bad : {root / "occupied", root / "occupied" / "teavora"}) {
        SCOPED_TRACE(bad.string());
        std::string error;
        std::optional<DataDirectory> dir;
        EXPECT_NO_THROW(dir = DataDirectory::Resolve(bad, false, error));
        EXPECT_FALSE(dir);
        // The message has to name the path that failed, so that the player can tell which one to
        // change.
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
}

}  // namespace
