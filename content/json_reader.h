#pragma once
// Reading hand-edited JSON content with messages a designer can act on. A document remembers the
// line of every field path ("enemies[3].position"), so a refused value is reported as
// "FILE:LINE: PATH: expected WHAT, got VALUE". Reads throw ContentError; the loaders catch it and
// return it as their failed result (ReadContent), so it never leaves a loader.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "content/load_result.h"

namespace mordane
{

// Our files nest five or six deep; a deeper one is damaged, and refused before it is built.
inline constexpr std::size_t kMaxJsonNesting = 64;

class ContentError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

class JsonField;

class JsonDocument
{
  public:
    // A missing file, a syntax error or a number beyond range (reported as FILE:LINE:COLUMN), a NUL
    // byte, nesting deeper than kMaxJsonNesting or a key given twice in one object throws
    // ContentError. A leading UTF-8 byte-order mark is skipped; a `//` comment ends at LF or CR.
    // `fileName` is how messages name the file.
    static JsonDocument FromFile(const std::filesystem::path& path);
    static JsonDocument FromText(std::string_view text, std::string fileName);

    JsonField Root() const;
    const std::string& FileName() const { return fileName_; }
    // Line (1-based) where the value at `path` starts (for object members: where its key is);
    // 0 when the path is unknown.
    int LineOf(const std::string& path) const;
    // Every known path and its line, for messages written after loading.
    const std::unordered_map<std::string, int>& Lines() const { return lines_; }

  private:
    std::string fileName_;
    nlohmann::json root_;
    std::unordered_map<std::string, int> lines_;
};

class JsonObject;

// One value of a document together with its field path. The typed reads check kind and range and
// fail with the path, the line, what was expected and the value found.
class JsonField
{
  public:
    JsonField(const JsonDocument& document, const nlohmann::json& value, std::string path);

    const std::string& Path() const { return path_; }
    int Line() const { return document_->LineOf(path_); }
    const nlohmann::json& Raw() const { return *value_; }
    const JsonDocument& Document() const { return *document_; }

    // "FILE:LINE: PATH: expected WHAT, got VALUE"
    [[noreturn]] void FailExpected(std::string_view expected) const;
    // "FILE:LINE: PATH: TEXT"
    [[noreturn]] void Fail(std::string_view text) const;

    // Every number read must fit a float: a larger one is refused, never turned into infinity.
    float Number() const;
    float Number(float min, float max) const;
    float PositiveNumber() const;
    float NonNegativeNumber() const;
    int Integer(int min, int max) const;
    bool Boolean() const;
    std::string String() const; // non-empty
    // Index of the string among `names`; anything else fails, listing the names.
    int OneOf(std::span<const std::string_view> names) const;
    glm::vec2 Vec2() const;
    glm::vec3 Vec3() const;
    // Three numbers, each from -limit to limit.
    glm::vec3 Vec3Within(float limit) const;
    glm::vec3 PositiveSize() const; // three numbers above 0
    glm::vec3 PositiveSize(float max) const;
    glm::vec3 Colour() const;       // three numbers from 0 to 1
    std::vector<JsonField> Elements() const;
    // The value as an object whose keys must all be among `knownKeys`.
    JsonObject Object(std::initializer_list<std::string_view> knownKeys) const;

  private:
    // The value as a float; fails with `expected` when it is not a number or beyond a float.
    float FloatValue(std::string_view expected) const;
    std::vector<float> Numbers(std::size_t count, std::string_view expected) const;

    const JsonDocument* document_;
    const nlohmann::json* value_;
    std::string path_;
};

class JsonObject
{
  public:
    explicit JsonObject(const JsonField& field) : field_(field) {}

    const JsonField& Field() const { return field_; }
    bool Has(std::string_view key) const;
    JsonField Required(std::string_view key) const;
    std::optional<JsonField> Optional(std::string_view key) const;

  private:
    std::string ChildPath(std::string_view key) const;

    JsonField field_;
};

// "FILE:LINE: PATH: TEXT", leaving out the line when it is 0 and the path when it is empty.
std::string ContentMessage(std::string_view fileName, int line, std::string_view path, std::string_view text);

// Runs a loader's read; a refused file comes back as the failed result, never as an exception.
template <class T, class Read> LoadResult<T> ReadContent(Read&& read)
{
    try
    {
        return LoadResult<T>::Ok(read());
    }
    catch (const ContentError& error)
    {
        return LoadResult<T>::Fail(error.what());
    }
}

} // namespace mordane
