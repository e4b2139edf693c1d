/*
 * Reads a driver's version text into numbers, checks them against what the renderer needs, and
 * words the message for a system that falls short.
 */
#include "app/render/gl_context.h"

#include <cctype>

namespace mordane
{

bool ParseGlVersion(std::string_view text, GlVersion& out)
{
    out = {};
    out.es = text.find("OpenGL ES") != std::string_view::npos;
    // Digit runs without a dot and digit after them are skipped, so the first "major.minor" pair
    // wins. One digit of the minor is read: "4.5 (Core Profile)" gives 4 and 5.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
        {
            continue;
        }
        std::size_t j = i;
        int major = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
        {
            major = major * 10 + (text[j] - '0');
            ++j;
        }
        if (j + 1 < text.size() && text[j] == '.' && std::isdigit(static_cast<unsigned char>(text[j + 1])))
        {
            out.major = major;
            out.minor = text[j + 1] - '0';
            return true;
        }
        i = j;
    }
    return false;
}

bool MeetsRequirement(GlApi wanted, const GlVersion& found)
{
    // The es flag must match as well: a desktop 4.5 context does not satisfy a request for ES 3.0.
    if (wanted == GlApi::Es)
    {
        return found.es && found.AtLeast(3, 0);
    }
    return !found.es && found.AtLeast(3, 3);
}

std::string_view RequirementName(GlApi api)
{
    return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core profile";
}

std::string MissingContextMessage(GlApi wanted, std::string_view found, std::string_view detail)
{
    std::string text = "The game needs ";
    text += RequirementName(wanted);
    if (found.empty())
    {
        text += ", but this system offers no OpenGL context at all";
    }
    else
    {
        text += ", but this system offers only ";
        // A bare "2.1 Mesa" becomes "OpenGL 2.1 Mesa", while ES strings already start with the
        // word.
        if (!found.starts_with("OpenGL"))
        {
            text += "OpenGL ";
        }
        text += found;
    }
    if (!detail.empty())
    {
        text += " (";
        text += detail;
        text += ")";
    }
    return text;
}

} // namespace mordane
