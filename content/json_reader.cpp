/*
 * Reads JSON content and reports mistakes with file, line and field path. The text is parsed by
 * nlohmann first and then walked a second time by LineScanner, which maps field paths to line
 * numbers that the parsed tree does not carry. JsonField and JsonObject are light views into a
 * JsonDocument; they build paths in the same form as the scanner, which is how an error finds its
 * line. A failed check throws ContentError, so a value that is returned has passed its checks.
 */
#include "content/json_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace mordane
{
namespace
{

constexpr std::size_t kShownValueChars = 48;

// Shortens long values for error messages: 45 bytes are kept and "..." brings the text to exactly
// 48.
std::string ShowValue(const nlohmann::json& value)
{
    std::string text = value.dump();
    if (text.size() > kShownValueChars)
    {
        text = text.substr(0, kShownValueChars - 3) + "...";
    }
    return text;
}

// Gives each name in quotes, separated by commas; an empty list gives an empty string.
std::string JoinNames(std::span<const std::string_view> names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        text += (i == 0 ? "" : ", ");
        text += '"';
        text += names[i];
        text += '"';
    }
    return text;
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string FormatNumber(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Walks text that nlohmann has already accepted and records, for every value, the line where it
// starts (for an object member: the line of its key), under the same field paths the loaders use.
// Keys repeated in one object are refused here, because the parser would silently keep the last.
class LineScanner
{
  public:
    // Keeps references to the map and the file name and a view of the text, so all three must
    // outlive the scanner.
    LineScanner(std::string_view text, std::unordered_map<std::string, int>& lines,
                const std::string& fileName)
        : text_(text), lines_(lines), fileName_(fileName)
    {
    }

    void Scan()
    {
        SkipBlank();
        Value("");
    }

  private:
    // Expects pos_ on the first character of a value and leaves it just past the end. Nested
    // objects and arrays recurse through here with a longer path.
    void Value(const std::string& path)
    {
        // try_emplace does not overwrite: for an object member the key's line is already stored,
        // and it stands even if the value begins on a later line.
        lines_.try_emplace(path, line_);
        if (pos_ >= text_.size())
        {
            return;
        }
        const char c = text_[pos_];
        if (c == '{')
        {
            ObjectBody(path);
        }
        else if (c == '[')
        {
            ArrayBody(path);
        }
        else if (c == '"')
        {
            StringToken();
        }
        else
        {
            // Numbers, true, false and null run up to the next delimiter. The slash is one of them
            // because a comment may follow directly, as in 5// text.
            while (pos_ < text_.size() &&
                   std::string_view(",]} \t\r\n/").find(text_[pos_]) == std::string_view::npos)
            {
                ++pos_;
            }
        }
    }

    void ObjectBody(const std::string& path)
    {
        ++pos_; // {
        std::unordered_set<std::string> seen;
        SkipBlank();
        while (pos_ < text_.size() && text_[pos_] != '}')
        {
            // Taken before the key is read, so that both the stored line and the duplicate error
            // point at the key.
            const int keyLine = line_;
            const std::string key = StringToken();
            // Member "b" of element 2 in "a" becomes "a[2].b"; members of the root get no leading
            // dot.
            const std::string child = path.empty() ? key : path + "." + key;
            if (!seen.insert(key).second)
            {
                throw ContentError(ContentMessage(fileName_, keyLine, child, "field given twice"));
            }
            lines_.try_emplace(child, keyLine);
            SkipBlank();
            // The colon is skipped unchecked because the parser has already accepted the syntax.
            ++pos_; // :
            SkipBlank();
            Value(child);
            SkipBlank();
            if (pos_ < text_.size() && text_[pos_] == ',')
            {
                ++pos_;
                SkipBlank();
            }
        }
        ++pos_; // }
    }

    void ArrayBody(const std::string& path)
    {
        ++pos_; // [
        SkipBlank();
        int index = 0;
        while (pos_ < text_.size() && text_[pos_] != ']')
        {
            // Indices count from 0, matching the paths JsonField::Elements builds.
            Value(path + "[" + std::to_string(index) + "]");
            ++index;
            SkipBlank();
            if (pos_ < text_.size() && text_[pos_] == ',')
            {
                ++pos_;
                SkipBlank();
            }
        }
        ++pos_; // ]
    }

    // Returns the raw text between the quotes; escapes are kept as written, which is enough for
    // keys (ours are plain words).
    std::string StringToken()
    {
        // Must be called with pos_ on the opening quote. Line breaks need no counting here, since
        // valid JSON strings cannot contain raw ones.
        ++pos_; // opening quote
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"')
        {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string.
            pos_ += (text_[pos_] == '\\') ? 2 : 1;
        }
        std::string token(text_.substr(start, pos_ - start));
        ++pos_; // closing quote
        return token;
    }

    void SkipBlank()
    {
        while (pos_ < text_.size())
        {
            const char c = text_[pos_];
            if (c == '\n')
            {
                ++line_;
                ++pos_;
            }
            else if (c == ' ' || c == '\t' || c == '\r')
            {
                ++pos_;
            }
            else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')
            {
                // Stops on the line break without consuming it; the next turn of the outer loop
                // counts it.
                while (pos_ < text_.size() && text_[pos_] != '\n')
                {
                    ++pos_;
                }
            }
            else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*')
            {
                pos_ += 2;
                // Line breaks inside a block comment are counted too, otherwise every line number
                // after it would be too low.
                while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/'))
                {
                    line_ += (text_[pos_] == '\n') ? 1 : 0;
                    ++pos_;
                }
                pos_ += 2;
            }
            else
            {
                return;
            }
        }
    }

    std::string_view text_;
    std::unordered_map<std::string, int>& lines_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// nlohmann reports where it stopped as a 1-based byte count; designers want line and column.
void LineAndColumn(std::string_view text, std::size_t byte, int& line, int& column)
{
    line = 1;
    column = 1;
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < end; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
        {
            ++column;
        }
    }
}

// The parser's own wording without its exception id and its position (we print our own).
std::string ParseErrorDetail(const char* what)
{
    // Cuts after the ": " that follows the column number. Without a column it cuts after the "] "
    // that closes the exception id, and failing that keeps the whole text. Both markers are two
    // characters long, hence the + 2.
    std::string text = what;
    const std::size_t column = text.find("column ");
    std::size_t cut = (column == std::string::npos) ? std::string::npos : text.find(": ", column);
    if (cut == std::string::npos)
    {
        cut = text.find("] ");
    }
    return (cut == std::string::npos) ? text : text.substr(cut + 2);
}

} // namespace

// Builds "file:12: a.b: text". A line of 0 means unknown and is left out, as is an empty path.
std::string ContentMessage(std::string_view fileName, int line, std::string_view path, std::string_view text)
{
    std::string message(fileName);
    if (line > 0)
    {
        message += ":" + std::to_string(line);
    }
    message += ": ";
    if (!path.empty())
    {
        message += path;
        message += ": ";
    }
    message += text;
    return message;
}

JsonDocument JsonDocument::FromFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as stored, without line-ending conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw ContentError(path.string() + ": cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path.string());
}

JsonDocument JsonDocument::FromText(std::string_view text, std::string fileName)
{
    JsonDocument document;
    document.fileName_ = std::move(fileName);
    try
    {
        // The arguments after the text are no callback, exceptions on, and comments allowed, which
        // is why the scanner skips comments as well.
        document.root_ = nlohmann::json::parse(text, nullptr, true, true);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        int line = 0;
        int column = 0;
        LineAndColumn(text, error.byte, line, column);
        throw ContentError(document.fileName_ + ":" + std::to_string(line) + ":" + std::to_string(column) +
                           ": invalid JSON: " + ParseErrorDetail(error.what()));
    }
    // Runs only on text the parser has accepted, because the scanner checks no syntax itself. It
    // can still throw, for a repeated key.
    LineScanner(text, document.lines_, document.fileName_).Scan();
    return document;
}

JsonField JsonDocument::Root() const
{
    // The field keeps a pointer to this document and to its root value, so the document must
    // outlive every field taken from it and must stay where it is.
    return JsonField(*this, root_, "");
}

int JsonDocument::LineOf(const std::string& path) const
{
    const auto found = lines_.find(path);
    // An unknown path gives 0, which ContentMessage treats as no line.
    return found == lines_.end() ? 0 : found->second;
}

JsonField::JsonField(const JsonDocument& document, const nlohmann::json& value, std::string path)
    : document_(&document), value_(&value), path_(std::move(path))
{
}

// Produces text such as "expected a number above 0, got -2". It ends in a throw, and the callers
// rely on that: they go on to use the value without a further check.
void JsonField::FailExpected(std::string_view expected) const
{
    Fail("expected " + std::string(expected) + ", got " + ShowValue(*value_));
}

void JsonField::Fail(std::string_view text) const
{
    throw ContentError(ContentMessage(document_->FileName(), Line(), path_, text));
}

float JsonField::Number() const
{
    if (!value_->is_number())
    {
        FailExpected("a number");
    }
    return value_->get<float>();
}

float JsonField::Number(float min, float max) const
{
    const std::string expected = "a number from " + FormatNumber(min) + " to " + FormatNumber(max);
    if (!value_->is_number())
    {
        FailExpected(expected);
    }
    const float value = value_->get<float>();
    // Both limits are allowed. Writing the test as a negated "in range" also refuses NaN, for
    // which every comparison is false.
    if (!(value >= min && value <= max))
    {
        FailExpected(expected);
    }
    return value;
}

float JsonField::PositiveNumber() const
{
    if (!value_->is_number() || !(value_->get<float>() > 0.0f))
    {
        FailExpected("a number above 0");
    }
    return value_->get<float>();
}

float JsonField::NonNegativeNumber() const
{
    if (!value_->is_number() || !(value_->get<float>() >= 0.0f))
    {
        FailExpected("a number of 0 or more");
    }
    return value_->get<float>();
}

int JsonField::Integer(int min, int max) const
{
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value_->is_number())
    {
        FailExpected(expected);
    }
    // Read as a double so that 3.0 is accepted as 3 while 3.5 is refused. The range check comes
    // before the cast, which therefore always fits an int.
    const double value = value_->get<double>();
    if (value != std::floor(value) || value < min || value > max)
    {
        FailExpected(expected);
    }
    return static_cast<int>(value);
}

bool JsonField::Boolean() const
{
    if (!value_->is_boolean())
    {
        FailExpected("true or false");
    }
    return value_->get<bool>();
}

std::string JsonField::String() const
{
    // The type test has to come first, because get_ref throws nlohmann's own exception on a value
    // that is not a string.
    if (!value_->is_string() || value_->get_ref<const std::string&>().empty())
    {
        FailExpected("a non-empty string");
    }
    return value_->get<std::string>();
}

// Returns the position in names, so a caller that converts it to an enum depends on the order of
// that list. Matching is exact, including case. A value of another type ends in the same error as
// an unknown word.
int JsonField::OneOf(std::span<const std::string_view> names) const
{
    if (value_->is_string())
    {
        const std::string& text = value_->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            if (text == names[i])
            {
                return static_cast<int>(i);
            }
        }
    }
    FailExpected("one of " + JoinNames(names));
}

// A wrong type, a wrong length and a non-numeric element all give the caller's one message,
// reported for the array as a whole. The exact count is what lets the callers index the result
// directly.
std::vector<float> JsonField::Numbers(std::size_t count, std::string_view expected) const
{
    if (!value_->is_array() || value_->size() != count)
    {
        FailExpected(expected);
    }
    std::vector<float> numbers;
    for (const auto& element : *value_)
    {
        if (!element.is_number())
        {
            FailExpected(expected);
        }
        numbers.push_back(element.get<float>());
    }
    return numbers;
}

glm::vec2 JsonField::Vec2() const
{
    const auto n = Numbers(2, "an array of 2 numbers");
    return {n[0], n[1]};
}

glm::vec3 JsonField::Vec3() const
{
    const auto n = Numbers(3, "an array of 3 numbers");
    return {n[0], n[1], n[2]};
}

glm::vec3 JsonField::PositiveSize() const
{
    constexpr std::string_view kExpected = "an array of 3 numbers above 0";
    const auto n = Numbers(3, kExpected);
    if (!(n[0] > 0.0f && n[1] > 0.0f && n[2] > 0.0f))
    {
        FailExpected(kExpected);
    }
    return {n[0], n[1], n[2]};
}

glm::vec3 JsonField::Colour() const
{
    constexpr std::string_view kExpected = "an array of 3 numbers from 0 to 1";
    const auto n = Numbers(3, kExpected);
    for (float c : n)
    {
        // 0 and 1 themselves are allowed.
        if (!(c >= 0.0f && c <= 1.0f))
        {
            FailExpected(kExpected);
        }
    }
    return {n[0], n[1], n[2]};
}

std::vector<JsonField> JsonField::Elements() const
{
    if (!value_->is_array())
    {
        FailExpected("an array");
    }
    std::vector<JsonField> elements;
    for (std::size_t i = 0; i < value_->size(); ++i)
    {
        // The path has the scanner's form, so each element can report its own line. An empty array
        // gives an empty list.
        elements.emplace_back(*document_, (*value_)[i], path_ + "[" + std::to_string(i) + "]");
    }
    return elements;
}

// Refuses keys that are not listed, which catches misspelt optional fields that would otherwise be
// ignored. Missing keys are not reported here but by Required.
JsonObject JsonField::Object(std::initializer_list<std::string_view> knownKeys) const
{
    if (!value_->is_object())
    {
        FailExpected("an object");
    }
    for (const auto& [key, value] : value_->items())
    {
        bool known = false;
        for (std::string_view name : knownKeys)
        {
            known = known || key == name;
        }
        if (!known)
        {
            // A field is made for the unknown key just to report it, so the message carries that
            // key's path and line.
            const JsonField unknown(*document_, value, path_.empty() ? key : path_ + "." + key);
            unknown.Fail("unknown field (known fields: " +
                         JoinNames(std::span<const std::string_view>(knownKeys.begin(), knownKeys.size())) +
                         ")");
        }
    }
    return JsonObject(*this);
}

bool JsonObject::Has(std::string_view key) const
{
    return field_.Raw().contains(key);
}

std::string JsonObject::ChildPath(std::string_view key) const
{
    // Must join names exactly as LineScanner does, or line lookups would find nothing.
    return field_.Path().empty() ? std::string(key) : field_.Path() + "." + std::string(key);
}

JsonField JsonObject::Required(std::string_view key) const
{
    const auto found = field_.Raw().find(key);
    if (found == field_.Raw().end())
    {
        // A missing key has no line of its own, so the error gives the line of the enclosing
        // object together with the path the field should have had.
        throw ContentError(ContentMessage(field_.Document().FileName(), field_.Line(), ChildPath(key),
                                          "required field is missing"));
    }
    return JsonField(field_.Document(), *found, ChildPath(key));
}

// Only an absent key gives nullopt. A key set to null comes back as a field and fails the type
// check when read.
std::optional<JsonField> JsonObject::Optional(std::string_view key) const
{
    const auto found = field_.Raw().find(key);
    if (found == field_.Raw().end())
    {
        return std::nullopt;
    }
    return JsonField(field_.Document(), *found, ChildPath(key));
}

} // namespace mordane
