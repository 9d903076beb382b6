/*
 * Turns scenario text into a Script, one line at a time. Each line is split into tokens, and a
 * LineParser built for that line checks the word count and the values and returns one command,
 * which is stored with its line number. Mode names and numbers are looked up in the ScenarioModes
 * the parser was built with. A problem at any depth is thrown as a SyntaxError and caught in the
 * line loop, which adds the file and line, so the first bad line ends the parse and no partial
 * script is returned.
 */
#include "platform/desktop/headless/ScriptParser.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/desktop/headless/NumberText.h"
#include "platform/input/Input.h"

namespace teavora::headless {
namespace {

constexpr char kComment = '#';
constexpr char kQuote = '"';
constexpr char kEquals = '=';
constexpr std::string_view kMaxWord = "max";

struct Token {
    std::string text;
    // Kept because quoting changes meaning: a quoted word is plain data and does not match a
    // keyword through Is, so `shown "max"` can name an object called max.
    bool quoted = false;
    bool Is(std::string_view word) const { return !quoted && text == word; }
};

// Thrown inside the parser only, caught by Parse and turned into "FILE:LINE: ...".
struct SyntaxError {
    std::string what;
};

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Words of one line: spaces separate, "quotes" group, `=` stands alone, `#` ends the line.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a space, since lines are cut at '\n' alone and a CRLF file
        // leaves one at the end of each line.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == kComment) {
            break;
        } else if (c == kEquals) {
            // Needs no spaces around it, so `setting a=1` and `setting a = 1` give the same four
            // tokens.
            tokens.push_back({std::string(1, kEquals), false});
            ++i;
        } else if (c == kQuote) {
            // There is no escape character: the next quote closes the word. `""` gives an empty
            // quoted token, which still counts as a word.
            const std::size_t close = line.find(kQuote, i + 1);
            if (close == std::string_view::npos) throw SyntaxError{"unterminated quote"};
            tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            const std::size_t start = i;
            // The first character is none of these separators, so the loop advances at least once:
            // an unquoted token is never empty and the outer loop always moves on.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != kComment && line[i] != kEquals && line[i] != kQuote) {
                ++i;
            }
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return tokens;
}

// Rebuilds the tokens in [from, to) as text for messages, with quotes restored and single spaces
// between them, so `setting a=1` reads back as `setting a = 1`.
std::string Join(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i].quoted ? kQuote + tokens[i].text + kQuote : tokens[i].text;
    }
    return out;
}

// Parses the tokens of a single line. There must be at least one token, since the first is read as
// the command word without a check; the modes are held by reference and must outlive the parser.
class LineParser {
  public:
    LineParser(std::vector<Token> tokens, const ScenarioModes& modes)
        : tokens_(std::move(tokens)), modes_(modes) {}

    CommandBody Parse() {
        const std::string& word = tokens_[0].text;
        // A quoted word is not taken as a command, even when its text matches one.
        if (tokens_[0].quoted) throw SyntaxError{"unknown command " + Quote(word)};
        if (word == "wait") return command::Wait{Seconds(One("a number of seconds"), "wait")};
        if (word == "frames") return command::Frames{Count(One("a number of frames"), 0)};
        if (word == "tap") return command::Tap{One("a control name")};
        if (word == "press") return ParsePress();
        if (word == "release") return None(command::Release{});
        if (word == "accel") return ParseAccel();
        if (word == "shake") return ParseShake();
        if (word == "net") return command::Net{Choice("on", "off")};
        if (word == "clock") return ParseClock();
        if (word == "pause") return None(command::Pause{});
        if (word == "resume") return None(command::Resume{});
        if (word == "ad") {
            // Choice throws for anything but the two words, so false here can only mean `reward`.
            if (Choice("close", "reward")) return command::AdClose{};
            return command::AdReward{};
        }
        if (word == "consent") return command::Consent{Choice("accept", "reject")};
        if (word == "until") return ParseUntil();
        if (word == "expect") return command::Expect{ParseCondition(1, tokens_.size())};
        if (word == "dump") return command::Dump{One("a file name")};
        if (word == "screenshot") return command::Screenshot{One("a file name")};
        throw SyntaxError{"unknown command " + Quote(word)};
    }

  private:
    const std::string& name() const { return tokens_[0].text; }

    // Refuses words past the `count` that the command takes.
    void NoMoreThan(std::size_t count) const {
        // `count` leaves out the command word, hence the + 1. For `tap a b` the count is 1 and the
        // size 3, so the message is "unexpected 'b' after tap a".
        if (tokens_.size() > count + 1) {
            throw SyntaxError{"unexpected " + Quote(tokens_[count + 1].text) + " after " +
                              Join(tokens_, 0, count + 1)};
        }
    }

    template <class T>
    T None(T body) const {
        NoMoreThan(0);
        return body;
    }

    // Returns the single argument, whether or not it was quoted. The reference points into
    // tokens_, so it must be copied or converted while this parser lives.
    const std::string& One(std::string_view what) const {
        if (tokens_.size() < 2) throw SyntaxError{name() + " needs " + std::string(what)};
        NoMoreThan(1);
        return tokens_[1].text;
    }

    // The first of two words (e.g. "on" / "off"): true for `yes`.
    bool Choice(std::string_view yes, std::string_view no) const {
        const std::string expected = std::string(yes) + " or " + std::string(no);
        if (tokens_.size() < 2) throw SyntaxError{name() + " needs " + expected};
        NoMoreThan(1);
        // Is refuses quoted words, so `net "on"` fails with the message below.
        if (tokens_[1].Is(yes)) return true;
        if (tokens_[1].Is(no)) return false;
        throw SyntaxError{name() + ": expected " + expected + ", not " + Quote(tokens_[1].text)};
    }

    static double Number(const std::string& text, std::string_view what) {
        const auto value = NumberText::Decimal(text);
        if (!value) throw SyntaxError{std::string(what) + ": " + Quote(text) + " is not a number"};
        return *value;
    }

    // `what` starts the message, so a bad limit is reported as "until max" and not as the command
    // name.
    static double Seconds(const std::string& text, std::string_view what) {
        const double value = Number(text, what);
        if (value < 0) throw SyntaxError{std::string(what) + ": seconds cannot be negative"};
        return value;
    }

    // `least` is 0 for `frames`, which may run none, and 1 for `shake`.
    std::int64_t Count(const std::string& text, std::int64_t least) const {
        const auto value = NumberText::Whole(text);
        if (!value) throw SyntaxError{name() + ": " + Quote(text) + " is not a whole number"};
        if (*value < least) {
            throw SyntaxError{name() + ": the count must be at least " + std::to_string(least)};
        }
        return *value;
    }

    CommandBody ParsePress() const {
        // The position stays nullopt, as the screen size is not known while parsing.
        if (tokens_.size() == 1) return command::Press{};
        if (tokens_.size() == 2) throw SyntaxError{"press needs both X and Y, or neither"};
        NoMoreThan(2);
        const double x = Number(tokens_[1].text, "press");
        const double y = Number(tokens_[2].text, "press");
        // Both range checks run on the doubles, before the narrowing to float. Zero and the
        // maximum itself are accepted.
        if (x < 0 || y < 0) throw SyntaxError{"press: a position cannot be negative"};
        if (x > platform::Input::kMaxPointer || y > platform::Input::kMaxPointer) {
            throw SyntaxError{"press: a position cannot be beyond " +
                              std::to_string(static_cast<int>(platform::Input::kMaxPointer)) +
                              " pixels"};
        }
        return command::Press{engine::Vector2{static_cast<float>(x), static_cast<float>(y)}};
    }

    CommandBody ParseAccel() const {
        constexpr std::size_t kAxes = 3;
        if (tokens_.size() < kAxes + 1) throw SyntaxError{"accel needs X Y Z in g"};
        NoMoreThan(kAxes);
        float axes[kAxes] = {};
        for (std::size_t i = 0; i < kAxes; ++i) {
            const double g = Number(tokens_[i + 1].text, "accel");
            // The limit holds for each axis alone, in both directions, not for the length of the
            // vector.
            if (std::abs(g) > platform::Input::kMaxAcceleration) {
                throw SyntaxError{
                    "accel: " + Quote(tokens_[i + 1].text) + " is beyond what a sensor reports (" +
                    std::to_string(static_cast<int>(platform::Input::kMaxAcceleration)) + " g)"};
            }
            axes[i] = static_cast<float>(g);
        }
        return command::Accel{{axes[0], axes[1], axes[2]}};
    }

    CommandBody ParseShake() const {
        if (tokens_.size() == 1) return command::Shake{};
        NoMoreThan(1);
        return command::Shake{Count(tokens_[1].text, 1)};
    }

    CommandBody ParseClock() const {
        // The date and the time may be two words ("2024-05-01 09:30").
        constexpr std::size_t kMostWords = 2;
        if (tokens_.size() < 2) throw SyntaxError{"clock needs a local date-time"};
        NoMoreThan(kMostWords);
        std::string text = tokens_[1].text;
        // Joined with one space, so two bare words give the same text as one quoted "2024-05-01
        // 09:30".
        if (tokens_.size() > 2) text += ' ' + tokens_[2].text;
        const auto time = engine::Calendar::ParseLocal(text);
        if (!time) {
            throw SyntaxError{"clock: " + Quote(text) + " " + engine::Calendar::ParseError(text)};
        }
        return command::Clock{*time};
    }

    CommandBody ParseUntil() const {
        std::size_t end = tokens_.size();
        double maxSeconds = ScriptParser::kDefaultUntilSeconds;
        // Must come before the test below, which looks for `max` one word earlier. An object
        // really called max has to be quoted here.
        if (tokens_.back().Is(kMaxWord)) throw SyntaxError{"until: max needs a number of seconds"};
        // The size test keeps end - 2 from wrapping below zero and from reaching the command word.
        // With `until mode X max 5` there are 5 tokens, `max` is at index 3, and end drops to 3,
        // leaving `mode X` as the condition. `until max 5` leaves nothing, which ParseCondition
        // refuses.
        if (end >= 3 && tokens_[end - 2].Is(kMaxWord)) {
            maxSeconds = Seconds(tokens_[end - 1].text, "until max");
            end -= 2;
        }
        return command::Until{ParseCondition(1, end), maxSeconds};
    }

    // Parses the condition in tokens [from, to), shared by `until` and `expect`. The range
    // excludes `max S`, so the stored text does not show the limit.
    Condition ParseCondition(std::size_t from, std::size_t to) const {
        if (from >= to) throw SyntaxError{name() + " needs a condition"};
        Condition c;
        c.text = Join(tokens_, from, to);
        const Token& word = tokens_[from];
        const std::size_t args = to - from - 1;
        // Demands exactly `count` words after the condition word. For `shown a b` args is 2
        // against 1, so 'b' is reported as unexpected after `shown a`.
        auto takes = [&](std::size_t count, std::string_view what) {
            if (args < count) throw SyntaxError{word.text + " needs " + std::string(what)};
            if (args > count) {
                throw SyntaxError{"unexpected " + Quote(tokens_[from + count + 1].text) +
                                  " after " + Join(tokens_, from, from + count + 1)};
            }
        };
        if (word.Is("mode")) {
            takes(1, "a mode name or number");
            ResolveMode(tokens_[from + 1].text, c);
        } else if (word.Is("shown") || word.Is("hidden") || word.Is("event")) {
            takes(1, word.Is("event") ? "an event name" : "an object name");
            c.kind = word.Is("shown")    ? Condition::Kind::Shown
                     : word.Is("hidden") ? Condition::Kind::Hidden
                                         : Condition::Kind::Event;
            c.name = tokens_[from + 1].text;
        } else if (word.Is("setting")) {
            constexpr std::size_t kKeyEqualsValue = 3;
            // The count is tested first, which keeps the indexing inside the range. A bare `=` as
            // key or value is refused; a quoted one passes as ordinary text.
            if (args != kKeyEqualsValue || !tokens_[from + 2].Is("=") ||
                tokens_[from + 1].Is("=") || tokens_[from + 3].Is("=")) {
                throw SyntaxError{"setting needs KEY = VALUE"};
            }
            c.kind = Condition::Kind::Setting;
            c.name = tokens_[from + 1].text;
            ParseValue(tokens_[from + 3], c);
        } else if (word.Is("ad") || word.Is("noad")) {
            takes(0, "");
            c.kind = word.Is("ad") ? Condition::Kind::Ad : Condition::Kind::NoAd;
        } else {
            throw SyntaxError{"unknown condition " + Quote(word.text)};
        }
        return c;
    }

    void ResolveMode(const std::string& text, Condition& c) const {
        c.kind = Condition::Kind::Mode;
        // The number is tried first, so text that reads as a whole number is not looked up as a
        // name. Both paths fill in the number and the name.
        if (const auto number = NumberText::Whole(text)) {
            // Checked before the cast, so a number too large for int is an unknown mode instead of
            // wrapping round to a valid one.
            const bool fits = *number >= std::numeric_limits<int>::min() &&
                              *number <= std::numeric_limits<int>::max();
            const auto name = fits ? modes_.ModeName(static_cast<int>(*number)) : std::nullopt;
            if (!name) throw SyntaxError{"unknown mode " + text};
            c.mode = static_cast<int>(*number);
            c.name = *name;
            return;
        }
        const auto number = modes_.ModeNumber(text);
        if (!number) throw SyntaxError{"unknown mode " + Quote(text)};
        c.mode = *number;
        c.name = text;
    }

    // An unquoted whole number that fits an int becomes an int and is marked loose. The rest stays
    // a string: `"5"` because it is quoted, and a number beyond the int range because it cannot be
    // stored as one.
    static void ParseValue(const Token& token, Condition& c) {
        if (!token.quoted) {
            const auto number = NumberText::Whole(token.text);
            if (number && *number >= std::numeric_limits<int>::min() &&
                *number <= std::numeric_limits<int>::max()) {
                c.value = static_cast<int>(*number);
                c.loose = true;
                return;
            }
        }
        c.value = token.text;
    }

    std::vector<Token> tokens_;
    const ScenarioModes& modes_;
};

}  // namespace

std::optional<Script> ScriptParser::Parse(std::string_view text, const std::string& file,
                                          std::string& error) const {
    Script script;
    script.file = file;
    int line = 0;
    std::size_t start = 0;
    // `<=` lets the loop visit the empty piece after a final newline, which has no tokens and adds
    // nothing. For "wait 1\n" (size 7) start goes 0, 7, 8 and the loop ends; substr at 7 is still
    // valid, as it equals the size.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Counted before parsing and for blank lines too, so the number matches what an editor
        // shows.
        ++line;
        try {
            std::vector<Token> tokens = Tokenize(text.substr(start, end - start));
            if (!tokens.empty()) {
                script.commands.push_back({line, LineParser(std::move(tokens), modes_).Parse()});
            }
        } catch (const SyntaxError& e) {
            error = file + ":" + std::to_string(line) + ": " + e.what;
            return std::nullopt;
        }
        start = end + 1;
    }
    return script;
}

std::optional<Script> ScriptParser::ParseFile(const std::filesystem::path& path,
                                              std::string& error) const {
    std::error_code ec;
    // Tested first because on some platforms a directory can be opened as a stream. With the error
    // code the call does not throw, and a missing path gives false and fails at the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + ": cannot read the script (it is a directory)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it passes the check below and
    // parses to a script with no commands.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = path.string() + ": cannot read the script";
        return std::nullopt;
    }
    // The path as given becomes the file name in syntax errors and in the Script.
    return Parse(text.str(), path.string(), error);
}

}  // namespace teavora::headless
