/*
 * Keeps the current store settings and builds details links from them. Install replaces the whole
 * set and ResetToDefaults brings back the built-in one; the link and identifier calls read
 * whichever is current. The two checks work on plain text and look nothing up. OpenDetails builds
 * the link on the current host and passes it to LinkOpener, whose answer it returns.
 */
#include "kits/platform/app_store.h"

#include "kits/platform/link_opener.h"

#include <cassert>
#include <cctype>

namespace mordane
{
namespace
{
StoreSettings& Current()
{
    static StoreSettings settings;
    return settings;
}

bool IsHostChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
}

// Empty both when no scheme matches and when nothing follows it; IsStoreHost refuses either. The
// match is case-sensitive.
std::string_view WithoutScheme(std::string_view url)
{
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
    {
        if (url.substr(0, scheme.size()) == scheme)
        {
            return url.substr(scheme.size());
        }
    }
    return {};
}

std::string PercentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text)
    {
        // Unsigned, because isalnum is undefined for negative values and the shift below has to
        // give an index from 0 to 15.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '-' || c == '.' || c == '_' || c == '~')
        {
            out += c;
        }
        else
        {
            // The high four bits come first, then the low four: a space, 0x20, becomes %20.
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}
} // namespace

const StoreSettings& AppStore::Settings()
{
    return Current();
}

void AppStore::Install(StoreSettings settings)
{
    // The checks read settings, so they have to come before the move.
    assert(IsStoreHost(settings.storeHost) && IsApplicationId(settings.applicationId));
    Current() = std::move(settings);
}

void AppStore::ResetToDefaults()
{
    Current() = StoreSettings{};
}

bool AppStore::IsStoreHost(std::string_view host)
{
    std::string_view rest = WithoutScheme(host);
    if (!rest.empty() && rest.back() == '/')
    {
        rest.remove_suffix(1);
    }
    const std::size_t colon = rest.find(':');
    const std::string_view name = rest.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-' || name.back() == '.' ||
        name.find("..") != std::string_view::npos)
    {
        return false;
    }
    // A path or query straight after the name fails here, since '/' and '?' are not host
    // characters.
    for (const char c : name)
    {
        if (!IsHostChar(c))
        {
            return false;
        }
    }
    if (colon == std::string_view::npos)
    {
        return true;
    }
    const std::string_view port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5)
    {
        return false;
    }
    for (const char c : port)
    {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
        {
            return false;
        }
    }
    return true;
}

bool AppStore::IsApplicationId(std::string_view id)
{
    if (id.empty() || id.front() == '.' || id.back() == '.' || id.find("..") != std::string_view::npos)
    {
        return false;
    }
    for (const char c : id)
    {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_' && c != '.')
        {
            return false;
        }
    }
    return true;
}

std::string AppStore::DetailsLink(std::string_view host, std::string_view applicationId)
{
    // kDetailsPath begins with a slash, so the host's own trailing one is dropped to avoid a
    // double.
    if (!host.empty() && host.back() == '/')
    {
        host.remove_suffix(1);
    }
    return std::string(host) + std::string(kDetailsPath) + "?" + std::string(kIdKey) + "=" +
           PercentEncoded(applicationId);
}

std::string AppStore::DetailsLink(std::string_view applicationId)
{
    return DetailsLink(Current().storeHost, applicationId);
}

// The reference points into the current settings, so a later Install or ResetToDefaults changes
// what it reads.
const std::string& AppStore::ApplicationIdentifier()
{
    return Current().applicationId;
}

bool AppStore::OpenDetails(std::string_view applicationId)
{
    return LinkOpener::Open(DetailsLink(applicationId));
}

} // namespace mordane
