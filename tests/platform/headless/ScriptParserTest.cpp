/*
 * Feeds short texts to the headless script parser and compares either the resulting commands or
 * the exact error message. Describe flattens a parsed command into one string, so the table of
 * good lines can pair each input with its expected reading, while the table of bad lines pairs
 * each input with its full message. Both go through the fixture's Parse, which returns an empty
 * optional on failure and leaves the reason in the shared error string. Clock times and real files
 * are checked outside the tables, by comparing time values and by writing a script to the temp
 * directory.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

#include "FakeScenarioTarget.h"
#include "platform/desktop/headless/ScriptParser.h"

namespace teavora::headless {
namespace {

// A compact text of a parsed command, so a table can say what each line must become.
std::string Describe(const CommandBody& body) {
    // Renders the condition that until and expect have in common, so both commands show it in one
    // notation.
    auto cond = [](const Condition& c) {
        switch (c.kind) {
            case Condition::Kind::Mode:
                // Printing number and name together proves that the parser filled in whichever one
                // the script left out: "mode 2" must give mode#2=Mode_AddMilkTea, and "mode
                // Mode_SelectDIY" must give mode#1.
                return fmt::format("mode#{}={}", c.mode, c.name);
            case Condition::Kind::Shown:
                return "shown:" + c.name;
            case Condition::Kind::Hidden:
                return "hidden:" + c.name;
            case Condition::Kind::Event:
                return "event:" + c.name;
            case Condition::Kind::Setting: {
                // The value is either an int or a string, and get_if gives null for the string.
                // The int or str prefix keeps the number 3 apart from the text "3", which would
                // otherwise print alike.
                const int* i = std::get_if<int>(&c.value);
                // The loose mark appears only when the flag is set: the table expects it for a
                // bare 3, but not for a quoted "3" or the bare word Boba.
                return fmt::format(
                    "setting:{}={}{}", c.name,
                    i ? "int " + std::to_string(*i) : "str " + std::get<std::string>(c.value),
                    c.loose ? " loose" : "");
            }
            case Condition::Kind::Ad:
                return std::string("ad");
            case Condition::Kind::NoAd:
                return std::string("noad");
        }
        // A kind without a case above ends here. No expected text contains a question mark, so its
        // row fails instead of passing unnoticed.
        return std::string("?");
    };
    // The constexpr branches let each one use fields that only its own command type has. The
    // lambda must return a string for whatever the variant holds, so a new command type needs a
    // branch of its own here.
    return std::visit(
        [&](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, command::Wait>)
                return fmt::format("wait {}", c.seconds);
            if constexpr (std::is_same_v<T, command::Frames>)
                return fmt::format("frames {}", c.count);
            if constexpr (std::is_same_v<T, command::Tap>) return "tap " + c.target;
            if constexpr (std::is_same_v<T, command::Press>) {
                // A press without coordinates carries no position at all, which keeps it distinct
                // from a press at 0 0.
                return c.position ? fmt::format("press {} {}", c.position->x, c.position->y)
                                  : "press centre";
            }
            if constexpr (std::is_same_v<T, command::Release>) return "release";
            if constexpr (std::is_same_v<T, command::Accel>) {
                return fmt::format("accel {} {} {}", c.g.x, c.g.y, c.g.z);
            }
            if constexpr (std::is_same_v<T, command::Shake>)
                return fmt::format("shake {}", c.count);
            if constexpr (std::is_same_v<T, command::Net>) return c.on ? "net on" : "net off";
            if constexpr (std::is_same_v<T, command::Clock>) {
                return "clock " + engine::Calendar().UtcDateTimeText(c.time);
            }
            if constexpr (std::is_same_v<T, command::Pause>) return "pause";
            if constexpr (std::is_same_v<T, command::Resume>) return "resume";
            if constexpr (std::is_same_v<T, command::AdClose>) return "ad close";
            if constexpr (std::is_same_v<T, command::AdReward>) return "ad reward";
            if constexpr (std::is_same_v<T, command::Consent>) {
                return c.accept ? "consent accept" : "consent reject";
            }
            if constexpr (std::is_same_v<T, command::Until>) {
                // The bracketed part is the condition's text as the parser kept it: comments and
                // the max clause are gone, quotes stay, and spacing is evened out, so "language=3"
                // is kept as "language = 3".
                return fmt::format("until {} max {} [{}]", cond(c.condition), c.maxSeconds,
                                   c.condition.text);
            }
            if constexpr (std::is_same_v<T, command::Expect>) {
                return fmt::format("expect {} [{}]", cond(c.condition), c.condition.text);
            }
            if constexpr (std::is_same_v<T, command::Dump>) return "dump " + c.file;
            if constexpr (std::is_same_v<T, command::Screenshot>) return "screenshot " + c.file;
        },
        body);
}

class ScriptParserTest : public ::testing::Test {
  protected:
    // Clears error first because one test parses many rows with the same string, and a message
    // left by an earlier row must not pass for this one's. A fresh parser is made for each call.
    std::optional<Script> Parse(std::string_view text) {
        error.clear();
        return ScriptParser(modes).Parse(text, "play.txt", error);
    }
    // Supplies the modes that conditions are checked against. The tables rely on numbers 0, 1 and
    // 2 being Mode_Normal, Mode_SelectDIY and Mode_AddMilkTea, and on neither Mode_Flying nor
    // number 9 existing.
    fake::FakeScenarioTarget modes;
    std::string error;
};

TEST_F(ScriptParserTest, EachGoodLineBecomesItsCommand) {
    // Each pair is the script line and the Describe text it must produce. Several rows pin
    // defaults: a bare shake counts 1, a bare press goes to the centre, and until without max gets
    // 30 seconds, while an explicit max 0 is kept as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 0.5", "wait 0.5"},
        {"wait 0", "wait 0"},
        {"wait 3", "wait 3"},
        {"frames 12", "frames 12"},
        {"tap MenuDrinkDIY.listItemButton[2]", "tap MenuDrinkDIY.listItemButton[2]"},
        {"tap saved[0].delete", "tap saved[0].delete"},
        {"press", "press centre"},
        {"press 10 20.5", "press 10 20.5"},
        {"release", "release"},
        {"accel 0.5 -1 0", "accel 0.5 -1 0"},
        {"shake", "shake 1"},
        {"shake 4", "shake 4"},
        {"net on", "net on"},
        {"net off", "net off"},
        {"pause", "pause"},
        {"resume", "resume"},
        {"ad close", "ad close"},
        {"ad reward", "ad reward"},
        {"consent accept", "consent accept"},
        {"consent reject", "consent reject"},
        {"dump out/state.json", "dump out/state.json"},
        {"screenshot \"my shot.png\"", "screenshot my shot.png"},
        {"  expect   noad   # trailing comment", "expect noad [noad]"},
        {"expect ad", "expect ad [ad]"},
        {"expect mode Mode_SelectDIY", "expect mode#1=Mode_SelectDIY [mode Mode_SelectDIY]"},
        {"expect mode 2", "expect mode#2=Mode_AddMilkTea [mode 2]"},
        {"expect shown uiDoneDrink", "expect shown:uiDoneDrink [shown uiDoneDrink]"},
        {"expect hidden menuCanvas", "expect hidden:menuCanvas [hidden menuCanvas]"},
        {"expect event level_start", "expect event:level_start [event level_start]"},
        {"expect setting language = 3",
         "expect setting:language=int 3 loose [setting language = 3]"},
        {"expect setting language=3", "expect setting:language=int 3 loose [setting language = 3]"},
        {"expect setting code = \"3\"", "expect setting:code=str 3 [setting code = \"3\"]"},
        {"expect setting name = Boba", "expect setting:name=str Boba [setting name = Boba]"},
        {"expect setting tcf = \"a b=c\"",
         "expect setting:tcf=str a b=c [setting tcf = \"a b=c\"]"},
        {"until ad", "until ad max 30 [ad]"},
        {"until mode Mode_Normal max 2.5", "until mode#0=Mode_Normal max 2.5 [mode Mode_Normal]"},
        {"until setting k = 1 max 0", "until setting:k=int 1 loose max 0 [setting k = 1]"},
    };
    for (const auto& [line, expected] : cases) {
        const auto script = Parse(line);
        // These two checks must stop the test on failure, since the line after them dereferences
        // the script and takes its first command.
        ASSERT_TRUE(script) << line << ": " << error;
        ASSERT_EQ(script->commands.size(), 1u) << line;
        EXPECT_EQ(Describe(script->commands[0].body), expected) << line;
    }
}

TEST_F(ScriptParserTest, ClockTakesTheDateAndTimeAsOneOrTwoWords) {
    const auto joined = Parse("clock 2024-05-01T09:30");
    const auto spaced = Parse("clock 2024-05-01 09:30:00");
    ASSERT_TRUE(joined && spaced) << error;
    // The expected time is spelled out with seconds, so the first form also proves that omitted
    // seconds count as zero: 09:30 must equal 09:30:00.
    const auto expected = engine::Calendar::ParseLocal("2024-05-01T09:30:00");
    EXPECT_EQ(std::get<command::Clock>(joined->commands[0].body).time, *expected);
    EXPECT_EQ(std::get<command::Clock>(spaced->commands[0].body).time, *expected);
}

TEST_F(ScriptParserTest, CommentsAndBlankLinesAreSkippedButCounted) {
    const auto script = Parse("# warm up\n\n  \nwait 1\r\n# done\nframes 2\n");
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].line, 4);
    EXPECT_EQ(script->commands[1].line, 6);
    EXPECT_EQ(script->file, "play.txt");
}

TEST_F(ScriptParserTest, BadLinesNameFileLineAndWhatIsWrong) {
    // Messages are compared whole, so their wording is part of what is fixed here. Some rows pin
    // less obvious choices: command names are case-sensitive, nan is refused although common
    // number readers accept it, and "until max 3" reports a missing condition because max is taken
    // as the limit and not as a condition's name.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "play.txt:2: unknown command 'jump'"},
        {"Wait 1", "play.txt:2: unknown command 'Wait'"},
        {"wait", "play.txt:2: wait needs a number of seconds"},
        {"wait abc", "play.txt:2: wait: 'abc' is not a number"},
        {"wait 1s", "play.txt:2: wait: '1s' is not a number"},
        {"wait nan", "play.txt:2: wait: 'nan' is not a number"},
        {"wait -1", "play.txt:2: wait: seconds cannot be negative"},
        {"wait 1 2", "play.txt:2: unexpected '2' after wait 1"},
        {"frames 1.5", "play.txt:2: frames: '1.5' is not a whole number"},
        {"frames -3", "play.txt:2: frames: the count must be at least 0"},
        {"shake 0", "play.txt:2: shake: the count must be at least 1"},
        {"tap", "play.txt:2: tap needs a control name"},
        {"press 10", "play.txt:2: press needs both X and Y, or neither"},
        {"press 10 -2", "play.txt:2: press: a position cannot be negative"},
        {"release now", "play.txt:2: unexpected 'now' after release"},
        {"accel 0 -1", "play.txt:2: accel needs X Y Z in g"},
        {"accel 0 x 1", "play.txt:2: accel: 'x' is not a number"},
        {"net maybe", "play.txt:2: net: expected on or off, not 'maybe'"},
        {"net", "play.txt:2: net needs on or off"},
        {"ad skip", "play.txt:2: ad: expected close or reward, not 'skip'"},
        {"consent", "play.txt:2: consent needs accept or reject"},
        {"clock tomorrow",
         "play.txt:2: clock: 'tomorrow' is not a local date-time "
         "(YYYY-MM-DDTHH:MM[:SS])"},
        {"clock 2024-13-01T00:00",
         "play.txt:2: clock: '2024-13-01T00:00' is not a local "
         "date-time (YYYY-MM-DDTHH:MM[:SS])"},
        {"dump", "play.txt:2: dump needs a file name"},
        {"expect", "play.txt:2: expect needs a condition"},
        {"expect visible cup", "play.txt:2: unknown condition 'visible'"},
        {"expect mode Mode_Flying", "play.txt:2: unknown mode 'Mode_Flying'"},
        {"expect mode 9", "play.txt:2: unknown mode 9"},
        {"expect mode", "play.txt:2: mode needs a mode name or number"},
        {"expect shown", "play.txt:2: shown needs an object name"},
        {"expect event", "play.txt:2: event needs an event name"},
        {"expect ad now", "play.txt:2: unexpected 'now' after ad"},
        {"expect shown a b", "play.txt:2: unexpected 'b' after shown a"},
        {"expect setting language", "play.txt:2: setting needs KEY = VALUE"},
        {"expect setting language = ", "play.txt:2: setting needs KEY = VALUE"},
        {"expect setting = 3", "play.txt:2: setting needs KEY = VALUE"},
        {"until ad max", "play.txt:2: until: max needs a number of seconds"},
        {"until ad max soon", "play.txt:2: until max: 'soon' is not a number"},
        {"until max 3", "play.txt:2: until needs a condition"},
        {"tap \"unterminated", "play.txt:2: unterminated quote"},
    };
    for (const auto& [line, expected] : cases) {
        // A good first line: the error must name the line it is on, not the first.
        EXPECT_FALSE(Parse(std::string("wait 1\n") + line)) << line;
        // Nothing is dereferenced here, so plain expectations are enough and one run reports every
        // row that fails.
        EXPECT_EQ(error, expected) << line;
    }
}

TEST_F(ScriptParserTest, AnErrorAnywhereRejectsTheWholeScript) {
    // Three valid lines come before the bad one, yet the result must be empty, so a caller never
    // gets the first part of a broken script.
    EXPECT_FALSE(Parse("wait 1\nframes 2\nwait 3\nbogus\n"));
    EXPECT_EQ(error, "play.txt:4: unknown command 'bogus'");
}

TEST_F(ScriptParserTest, FilesAreReadWholeAndNamedByTheirPath) {
    const auto dir = std::filesystem::path(::testing::TempDir());
    const auto file = dir / "teavora_parser_script.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the parser opens the file.
    std::ofstream(file) << "frames 1\nexpect bogus\n";
    EXPECT_FALSE(ScriptParser(modes).ParseFile(file, error));
    // The path takes the place that play.txt has in the other tests, again followed by the line
    // number.
    EXPECT_EQ(error, file.string() + ":2: unknown condition 'bogus'");

    const auto missing = dir / "teavora_no_such_script.txt";
    // A file that cannot be read has no line to blame, so its message carries the path alone.
    EXPECT_FALSE(ScriptParser(modes).ParseFile(missing, error));
    EXPECT_EQ(error, missing.string() + ": cannot read the script");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace teavora::headless
