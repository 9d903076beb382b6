/*
 * Checks that a diagnostic log keeps its lines in memory word for word and, when given a folder,
 * also appends them to a file there. FileLines reads that file back even while the log is open,
 * which is how flushing becomes visible. EndsWith compares only the tail of a line, so the tests
 * do not depend on what stands before the level.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/DiagnosticLog.h"
#include "support/TempDir.h"

using teavora::platform::DiagnosticLog;
using teavora::test::ReadFile;
using teavora::test::TempDir;
using teavora::test::WriteFile;
using Level = DiagnosticLog::Level;

namespace {

// Texts that would break a log that treated them as a format string.
const char* const kTrickyText = "CMP: {} {0} {:>8} %s %d %% 100%";

// Counts only text that ends in a newline and drops an unfinished last piece: "a\nb" gives just
// "a". A half-written line therefore shows up as a wrong count.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::string content = ReadFile(file);
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1) {
        out.push_back(content.substr(start, end - start));
    }
    return out;
}

bool EndsWith(const std::string& line, const std::string& tail) {
    // The length check must come first, because the unsigned subtraction would wrap for a line
    // shorter than the tail.
    return line.size() >= tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(DiagnosticLog, KeepsLinesInOrderWithLevelsVerbatim) {
    DiagnosticLog log;
    log.Info("loading");
    log.Warning("PLAY_DIY_STEP_3");
    log.Error(kTrickyText);
    // An empty text still counts as a line and must not be dropped.
    log.Info("");

    std::vector<DiagnosticLog::Line> expected = {{Level::Info, "loading"},
                                                 {Level::Warning, "PLAY_DIY_STEP_3"},
                                                 {Level::Error, kTrickyText},
                                                 {Level::Info, ""}};
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(log.ToJson(), nlohmann::json::parse(R"([
        {"level": "info", "text": "loading"},
        {"level": "warning", "text": "PLAY_DIY_STEP_3"},
        {"level": "error", "text": "CMP: {} {0} {:>8} %s %d %% 100%"},
        {"level": "info", "text": ""}])"));
    EXPECT_TRUE(log.file().empty());
    // An empty log must give an empty array, not the null that a default-constructed json value
    // holds.
    EXPECT_EQ(DiagnosticLog().ToJson(), nlohmann::json::array());
}

TEST(DiagnosticLog, WritesFileFlushedAtWarningsAndAtDestruction) {
    TempDir dir;
    const std::filesystem::path file = dir / DiagnosticLog::kFileName;
    {
        DiagnosticLog log(dir.path());
        EXPECT_EQ(log.file(), file);
        log.Info("first_open");
        log.Warning(kTrickyText);
        // The warning forced everything written so far to disk while the log is still open.
        std::vector<std::string> lines = FileLines(file);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(EndsWith(lines[0], "[info] first_open")) << lines[0];
        EXPECT_TRUE(EndsWith(lines[1], std::string("[warning] ") + kTrickyText)) << lines[1];
        log.Error("Brisko Banner: load failed");
        EXPECT_TRUE(EndsWith(FileLines(file).back(), "[error] Brisko Banner: load failed"));
        // No warning or error follows this line, so finding it after the block shows that
        // destruction flushes the rest.
        log.Info("closing");
    }
    std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(EndsWith(lines[3], "[info] closing")) << lines[3];

    // A later run appends rather than wiping what the last one wrote.
    { DiagnosticLog(dir.path()).Warning("second run"); }
    lines = FileLines(file);
    // Four lines from the first run plus one from the second.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(EndsWith(lines[4], "[warning] second run"));
}

TEST(DiagnosticLog, LogsAliveTogetherKeepTheirOwnLinesAndFiles) {
    TempDir a, b;
    DiagnosticLog first(a.path());
    DiagnosticLog second(b.path());
    first.Warning("from first");
    second.Warning("from second");
    EXPECT_EQ(first.Lines(), (std::vector<DiagnosticLog::Line>{{Level::Warning, "from first"}}));
    EXPECT_EQ(second.Lines(), (std::vector<DiagnosticLog::Line>{{Level::Warning, "from second"}}));
    ASSERT_EQ(FileLines(a / DiagnosticLog::kFileName).size(), 1u);
    EXPECT_TRUE(EndsWith(FileLines(b / DiagnosticLog::kFileName)[0], "from second"));
}

TEST(DiagnosticLog, UnwritableFileLeavesAMemoryLogThatSaysSo) {
    TempDir dir;
    // A plain file stands where the folder should be, so no log file can be created beneath it.
    WriteFile(dir / "blocker", "not a folder");
    DiagnosticLog log(dir / "blocker");
    log.Info("still kept");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The log's own complaint comes first, ahead of the caller's line, because opening the file
    // failed during construction.
    EXPECT_EQ(lines[0].level, Level::Error);
    EXPECT_NE(lines[0].text.find("blocker"), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[1], (DiagnosticLog::Line{Level::Info, "still kept"}));
    EXPECT_TRUE(log.file().empty());
}

}  // namespace
