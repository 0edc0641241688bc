// docs/components.md is what `arcade --types` prints, and its check catches a stale copy.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/RunBinary.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace {

// The repository root is the parent of the assets folder, so ARCADE_ASSETS_DIR must come without a
// trailing slash: the parent of `x/assets/` would be `x/assets` itself.
const std::filesystem::path kRepository = std::filesystem::path(ARCADE_ASSETS_DIR).parent_path();

// `scripts/components-doc --check` of the built binary against `doc`; its exit code and stderr.
std::pair<int, std::string> CheckDoc(const std::filesystem::path& doc,
                                     const support::ScratchFolder& folder) {
    std::string err = folder / "check-stderr.txt";
    // The two variables are set for this one command only, and the paths are quoted so that a
    // space in one does not split the command.
    std::string command =
        "ARCADE=" + app_tests::ShellQuote(ARCADE_BINARY) +
        " COMPONENTS_DOC=" + app_tests::ShellQuote(doc.string()) + " " +
        app_tests::ShellQuote((kRepository / "scripts" / "components-doc").string()) +
        " --check >/dev/null 2>" + app_tests::ShellQuote(err);
    int status = std::system(command.c_str());
    // -1 lies outside the 0 to 255 of real exit codes, so a shell ended by a signal matches
    // neither test's expected code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::ReadText(err)};
}

TEST(ComponentsDoc, TheShippedReferenceIsWhatTheBuildPrints) {
    support::ScratchFolder folder("components-doc");
    auto [code, err] = CheckDoc(kRepository / "docs" / "components.md", folder);
    EXPECT_EQ(code, 0) << err;
}

TEST(ComponentsDoc, AStaleReferenceFailsTheCheck) {
    support::ScratchFolder folder("components-doc-stale");
    std::string text = testing_support::ReadText(kRepository / "docs" / "components.md");
    size_t lastStack = text.find("| `lastStack` | float |\n");
    ASSERT_NE(lastStack, std::string::npos);
    // The +1 takes the row's newline too, 24 characters in all, so no blank line stays behind.
    text.erase(lastStack, text.find('\n', lastStack) + 1 - lastStack);
    std::filesystem::path stale = folder / "components.md";
    testing_support::WriteText(stale, text);
    auto [code, err] = CheckDoc(stale, folder);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(stale.string() + " is out of date; run scripts/components-doc"),
              std::string::npos)
        << err;
    // The leading + marks a row that the build prints and the copy lacks.
    EXPECT_NE(err.find("+| `lastStack` | float |"), std::string::npos) << err;
}

}  // namespace
