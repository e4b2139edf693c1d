#pragma once
// What a content loader hands back: the loaded value, or the one message that says why the file
// was refused (file, line where known, field path, what was expected).
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace mordane
{

template <class T> class LoadResult
{
  public:
    static LoadResult Ok(T value)
    {
        LoadResult result;
        result.value_ = std::move(value);
        return result;
    }

    static LoadResult Fail(std::string message)
    {
        LoadResult result;
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const
    {
        assert(ok());
        return *value_;
    }
    T& value()
    {
        assert(ok());
        return *value_;
    }

    // Empty when the load succeeded.
    const std::string& error() const { return error_; }

  private:
    LoadResult() = default;

    std::optional<T> value_;
    std::string error_;
};

} // namespace mordane
