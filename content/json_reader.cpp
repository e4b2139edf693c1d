/*
 * Turns JSON text into a document tree plus a table from field path to line number, then offers
 * checked reads over that tree. Text reaches the parser through a counting iterator, and the event
 * handler uses that count to note the line of each value it places. The typed reads look the line
 * up again by path, so the paths they compose must be spelled exactly as the handler spelled them.
 * Bad syntax, refused structure and refused values end as ContentError. Fields point into their
 * document, which must outlive them and stay where it is.
 */
#include "content/json_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace mordane
{
namespace
{

constexpr std::size_t kShownValueChars = 48;

std::string ShowValue(const nlohmann::json& value)
{
    // dump writes the value as compact JSON on one line, so a string is shown with its quotes. A
    // 60-character result is cut to its first 45 characters plus three dots, which makes 48.
    std::string text = value.dump();
    if (text.size() > kShownValueChars)
    {
        text = text.substr(0, kShownValueChars - 3) + "...";
    }
    return text;
}

// The parser keeps numbers as doubles; a value past a float's range would read as infinity.
bool FitsFloat(const nlohmann::json& value)
{
    // The kind test has to come first: get<double> on a string or an array throws the library's
    // own exception, which ReadContent does not catch.
    return value.is_number() && std::abs(value.get<double>()) <= static_cast<double>(FLT_MAX);
}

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

std::string FormatNumber(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// A line ends at LF, CRLF or a lone CR: the parser ends a `//` comment at either, so a file saved
// with old Mac line ends must count its lines the same way.
bool EndsLine(std::string_view text, std::size_t i)
{
    // In CRLF the CR is passed over and the LF counts, so the pair makes one line end. In "a\r\nb"
    // index 1 gives false and index 2 gives true; a CR that is the last byte counts by itself.
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
}

// Line and column (1-based) of the byte at `offset`, counting forward from the last call; the
// builder only ever asks about later bytes, so a whole file is counted once.
class LineCounter
{
  public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    int LineAt(std::size_t offset)
    {
        Advance(offset);
        return line_;
    }
    int ColumnAt(std::size_t offset)
    {
        Advance(offset);
        return static_cast<int>(offset - lineStart_) + 1;
    }

  private:
    void Advance(std::size_t offset)
    {
        offset = std::min(offset, text_.size());
        for (; counted_ < offset; ++counted_)
        {
            if (EndsLine(text_, counted_))
            {
                ++line_;
                lineStart_ = counted_ + 1;
            }
        }
    }

    std::string_view text_;
    std::size_t counted_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

// Reads the text through the parser one byte at a time, so the builder knows how far it has got
// when each value arrives.
class TrackedChars
{
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies share one counter through the pointer, so the count survives the parser passing its
    // iterators by value.
    TrackedChars(const char* at, std::size_t* read) : at_(at), read_(read) {}
    const char& operator*() const { return *at_; }
    TrackedChars& operator++()
    {
        ++at_;
        ++*read_;
        return *this;
    }
    TrackedChars operator++(int)
    {
        TrackedChars before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChars& other) const { return at_ == other.at_; }
    bool operator!=(const TrackedChars& other) const { return at_ != other.at_; }

  private:
    const char* at_;
    std::size_t* read_;
};

// Builds the document from the parser's events and records, for every value, the line where it
// starts (for an object member: the line of its key) under the field paths the loaders use. Being
// the parser's own walk, it cannot disagree with the parser about comments or line ends. It also
// refuses a key given twice in one object (the parser would keep the last) and nesting deeper
// than kMaxJsonNesting, before a deep file can eat memory.
class DocumentBuilder
{
  public:
    using json = nlohmann::json;

    // The tree, the line table and the byte count are held by reference and the text as a view, so
    // their owners must outlive the builder.
    DocumentBuilder(json& root, std::unordered_map<std::string, int>& lines, std::string_view text,
                    const std::size_t& read)
        : root_(root), lines_(lines), counter_(text), read_(read)
    {
    }

    // A handler's result tells the parser whether to go on; false makes it stop at once and
    // sax_parse return false.
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(value)); }

    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& name)
    {
        // Keys arrive inside an open object, so the stack cannot be empty here. A key "yaw" in the
        // frame "enemies[3]" gives "enemies[3].yaw", and a key of the root object, whose path is
        // empty, stands alone.
        Frame& frame = stack_.back();
        const std::string& parent = frame.path;
        memberPath_ = parent.empty() ? name : parent + "." + name;
        const int line = LastLine();
        if (frame.value->contains(name))
        {
            Refuse(line, memberPath_, "field given twice");
            return false;
        }
        lines_.try_emplace(memberPath_, line);
        // Indexing inserts a null under the name, which Place overwrites when the value arrives,
        // and which lets contains find a second use of the same key. member_ holds just the latest
        // key; that is enough because its value is placed before any nested key is read.
        member_ = &(*frame.value)[name];
        return true;
    }

    template <class Exception> bool parse_error(std::size_t byte, const std::string&, const Exception& error)
    {
        parserByte_ = byte;
        parserWhat_ = error.what();
        return false;
    }

    // Where the parser stopped and why; empty when it did not.
    const std::string& ParserWhat() const { return parserWhat_; }
    std::size_t ParserByte() const { return parserByte_; }
    // A refusal of our own, already worded as "LINE: PATH: TEXT" parts.
    bool Refused() const { return refusedLine_ >= 0; }
    int RefusedLine() const { return refusedLine_; }
    int RefusedColumn() const { return refusedColumn_; }
    const std::string& RefusedPath() const { return refusedPath_; }
    const std::string& RefusedText() const { return refusedText_; }

  private:
    struct Frame
    {
        // Points into the tree being built. Growing an array can move its elements, but an
        // element's frame is popped before its next sibling is pushed, so the pointers on the
        // stack stay good.
        json* value;
        std::string path;
    };

    // The line of the last byte the parser took: the bracket of an opened value, the closing quote
    // of a key or a string, the last letter of a literal, or the byte after a number (on its line).
    int LastLine() { return counter_.LineAt(read_ > 0 ? read_ - 1 : 0); }

    // Places a new value where the parser is, noting its path and line; returns where it went.
    json* Place(json&& value, std::string& path)
    {
        if (stack_.empty())
        {
            path.clear();
            lines_.try_emplace(path, LastLine());
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = stack_.back();
        if (frame.value->is_array())
        {
            // The size before the push is the new element's index: with three elements present the
            // next becomes "[3]".
            path = frame.path + "[" + std::to_string(frame.value->size()) + "]";
            lines_.try_emplace(path, LastLine());
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        path = memberPath_;
        *member_ = std::move(value);
        return member_;
    }

    bool Put(json&& value)
    {
        std::string path;
        Place(std::move(value), path);
        return true;
    }

    bool Open(json::value_t kind)
    {
        std::string path;
        // The test comes before Place, so the refused level is not added to the tree. 64 open
        // levels are accepted, and the bracket that would open the 65th is refused.
        if (stack_.size() >= kMaxJsonNesting)
        {
            const std::size_t at = read_ > 0 ? read_ - 1 : 0;
            // Setting a column is what makes FromText print LINE:COLUMN for this refusal; a
            // repeated key leaves it at 0 and is reported with its path instead.
            refusedColumn_ = counter_.ColumnAt(at);
            Refuse(counter_.LineAt(at), "",
                   "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels of [ ] and { }");
            return false;
        }
        json* placed = Place(json(kind), path);
        stack_.push_back({placed, std::move(path)});
        return true;
    }

    bool Close()
    {
        stack_.pop_back();
        return true;
    }

    void Refuse(int line, std::string path, std::string text)
    {
        refusedLine_ = line;
        refusedPath_ = std::move(path);
        refusedText_ = std::move(text);
    }

    json& root_;
    std::unordered_map<std::string, int>& lines_;
    LineCounter counter_;
    const std::size_t& read_;
    std::vector<Frame> stack_;
    json* member_ = nullptr;
    std::string memberPath_;
    std::size_t parserByte_ = 0;
    std::string parserWhat_;
    int refusedLine_ = -1;
    int refusedColumn_ = 0;
    std::string refusedPath_;
    std::string refusedText_;
};

// The parser's own wording without its exception id and its position (we print our own).
std::string ParseErrorDetail(const char* what)
{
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
    // Binary mode keeps CR and LF bytes as they are in the file, so line counts follow its real
    // line ends.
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
    // Some editors start a UTF-8 file with a byte-order mark; it is not part of the document.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Parser positions count bytes from 1, so byte 7 is offset 6, and 0 is kept at the first byte.
    // A new counter is needed because the builder's may already have gone past the place asked
    // for.
    const auto at = [&](std::size_t byte)
    {
        LineCounter counter(text);
        const std::size_t offset = byte > 0 ? byte - 1 : 0;
        const int line = counter.LineAt(offset);
        return document.fileName_ + ":" + std::to_string(line) + ":" +
               std::to_string(counter.ColumnAt(offset));
    };
    // The parser takes a NUL for the end of its input, so text after one would be dropped without
    // a word.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    {
        throw ContentError(at(nul + 1) + ": a NUL byte; content files are plain text");
    }
    std::size_t read = 0;
    DocumentBuilder builder(document.root_, document.lines_, text, read);
    bool parsed = false;
    try
    {
        // The first flag refuses anything left after the outermost value and the second lets
        // comments through.
        parsed = nlohmann::json::sax_parse(TrackedChars(text.data(), &read),
                                           TrackedChars(text.data() + text.size(), &read), &builder,
                                           nlohmann::json::input_format_t::json, true, true);
    }
    catch (const nlohmann::json::exception& error)
    {
        throw ContentError(document.fileName_ + ": invalid JSON: " + ParseErrorDetail(error.what()));
    }
    if (parsed)
    {
        return document;
    }
    // A refusal has to be looked at first, because the parser reports no error of its own when a
    // handler stops it.
    if (builder.Refused())
    {
        if (builder.RefusedColumn() > 0)
        {
            throw ContentError(document.fileName_ + ":" + std::to_string(builder.RefusedLine()) + ":" +
                               std::to_string(builder.RefusedColumn()) + ": " + builder.RefusedText());
        }
        throw ContentError(ContentMessage(document.fileName_, builder.RefusedLine(), builder.RefusedPath(),
                                          builder.RefusedText()));
    }
    throw ContentError(at(builder.ParserByte()) +
                       ": invalid JSON: " + ParseErrorDetail(builder.ParserWhat().c_str()));
}

JsonField JsonDocument::Root() const
{
    return JsonField(*this, root_, "");
}

int JsonDocument::LineOf(const std::string& path) const
{
    const auto found = lines_.find(path);
    return found == lines_.end() ? 0 : found->second;
}

JsonField::JsonField(const JsonDocument& document, const nlohmann::json& value, std::string path)
    : document_(&document), value_(&value), path_(std::move(path))
{
}

void JsonField::FailExpected(std::string_view expected) const
{
    Fail("expected " + std::string(expected) + ", got " + ShowValue(*value_));
}

void JsonField::Fail(std::string_view text) const
{
    throw ContentError(ContentMessage(document_->FileName(), Line(), path_, text));
}

float JsonField::FloatValue(std::string_view expected) const
{
    // The range is tested on the double, before the cast: 1e39 is a valid double but beyond a
    // float's limit of about 3.4e38. FailExpected does not return, so the cast is reached with a
    // fitting number.
    if (!FitsFloat(*value_))
    {
        FailExpected(expected);
    }
    return static_cast<float>(value_->get<double>());
}

float JsonField::Number() const
{
    return FloatValue("a number");
}

float JsonField::Number(float min, float max) const
{
    const std::string expected = "a number from " + FormatNumber(min) + " to " + FormatNumber(max);
    const float value = FloatValue(expected);
    // Both ends are included, and the test comes after rounding to float, so 1.00000001 becomes 1
    // and passes a max of 1. Negating the whole test makes a NaN fail it as well.
    if (!(value >= min && value <= max))
    {
        FailExpected(expected);
    }
    return value;
}

float JsonField::PositiveNumber() const
{
    const float value = FloatValue("a number above 0");
    // A tiny value such as 1e-50 rounds to 0 as a float and is refused here.
    if (!(value > 0.0f))
    {
        FailExpected("a number above 0");
    }
    return value;
}

float JsonField::NonNegativeNumber() const
{
    const float value = FloatValue("a number of 0 or more");
    if (!(value >= 0.0f))
    {
        FailExpected("a number of 0 or more");
    }
    return value;
}

int JsonField::Integer(int min, int max) const
{
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value_->is_number())
    {
        FailExpected(expected);
    }
    const double value = value_->get<double>();
    // 3.0 passes as 3 and 3.5 does not. The range is compared in doubles, so the cast to int below
    // cannot overflow.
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
    if (!value_->is_string() || value_->get_ref<const std::string&>().empty())
    {
        FailExpected("a non-empty string");
    }
    return value_->get<std::string>();
}

int JsonField::OneOf(std::span<const std::string_view> names) const
{
    if (value_->is_string())
    {
        const std::string& text = value_->get_ref<const std::string&>();
        // The match is exact, letter case included. A caller that casts the index to an enum needs
        // its names in the enum's order.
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

std::vector<float> JsonField::Numbers(std::size_t count, std::string_view expected) const
{
    // The exact length is what lets the callers index the result without checks. A wrong kind, a
    // wrong length and a bad element share one message, which shows the whole array.
    if (!value_->is_array() || value_->size() != count)
    {
        FailExpected(expected);
    }
    std::vector<float> numbers;
    for (const auto& element : *value_)
    {
        if (!FitsFloat(element))
        {
            FailExpected(expected);
        }
        numbers.push_back(static_cast<float>(element.get<double>()));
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

glm::vec3 JsonField::Vec3Within(float limit) const
{
    const glm::vec3 v = Vec3();
    if (!(std::abs(v.x) <= limit && std::abs(v.y) <= limit && std::abs(v.z) <= limit))
    {
        FailExpected("an array of 3 numbers from " + FormatNumber(-limit) + " to " + FormatNumber(limit));
    }
    return v;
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

glm::vec3 JsonField::PositiveSize(float max) const
{
    const glm::vec3 size = PositiveSize();
    if (!(size.x <= max && size.y <= max && size.z <= max))
    {
        FailExpected("an array of 3 numbers above 0 and at most " + FormatNumber(max));
    }
    return size;
}

glm::vec3 JsonField::Colour() const
{
    constexpr std::string_view kExpected = "an array of 3 numbers from 0 to 1";
    const auto n = Numbers(3, kExpected);
    for (float c : n)
    {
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
        // The path must match the one the builder recorded for this element, or LineOf would give
        // 0 and the message would lose its line. An empty array yields an empty list.
        elements.emplace_back(*document_, (*value_)[i], path_ + "[" + std::to_string(i) + "]");
    }
    return elements;
}

JsonObject JsonField::Object(std::initializer_list<std::string_view> knownKeys) const
{
    if (!value_->is_object())
    {
        FailExpected("an object");
    }
    // Refusing unknown keys turns a misspelt optional field into an error; otherwise Optional
    // would simply report it absent. The library keeps keys sorted, so of several unknown ones the
    // first by name is reported, not the first in the file.
    for (const auto& [key, value] : value_->items())
    {
        bool known = false;
        for (std::string_view name : knownKeys)
        {
            known = known || key == name;
        }
        if (!known)
        {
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
    return field_.Path().empty() ? std::string(key) : field_.Path() + "." + std::string(key);
}

JsonField JsonObject::Required(std::string_view key) const
{
    // An absent field has no line of its own, so the message takes the line of the object and the
    // path the field would have had.
    const auto found = field_.Raw().find(key);
    if (found == field_.Raw().end())
    {
        throw ContentError(ContentMessage(field_.Document().FileName(), field_.Line(), ChildPath(key),
                                          "required field is missing"));
    }
    return JsonField(field_.Document(), *found, ChildPath(key));
}

std::optional<JsonField> JsonObject::Optional(std::string_view key) const
{
    // A field given as null counts as present: it comes back as a field, and the typed reads then
    // refuse it.
    const auto found = field_.Raw().find(key);
    if (found == field_.Raw().end())
    {
        return std::nullopt;
    }
    return JsonField(field_.Document(), *found, ChildPath(key));
}

} // namespace mordane
