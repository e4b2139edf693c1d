// Writes the game's icon into an icon theme folder, one PNG a size:
//   write_icons OUT_DIR NAME SIZE...   ->   OUT_DIR/SIZExSIZE/apps/NAME.png
// Run at build time; `cmake --install` copies the folder into share/icons/hicolor.
#include "app/render/icon_art.h"
#include "app/render/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Works through the sizes in order and stops at the first failure, so icons written before it stay
// on disk. Returns 2 for bad arguments and 1 when a folder or picture cannot be written.
int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: write_icons OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i)
    {
        const std::string sizeText = argv[i];
        std::size_t used = 0;
        int size = 0;
        try
        {
            size = std::stoi(sizeText, &used);
        }
        catch (const std::exception&)
        {
            used = 0;
        }
        // The whole argument must be consumed: "64px" parses as 64 but uses 2 of 4 characters, so
        // it is refused. An empty argument matches used at 0 and is caught by size still being 0.
        if (used != sizeText.size() || size < 8 || size > 1024)
        {
            std::fprintf(stderr, "write_icons: size \"%s\" is not a whole number from 8 to 1024\n", argv[i]);
            return 2;
        }
        const std::filesystem::path dir = outDir / (sizeText + "x" + sizeText) / "apps";
        std::error_code error;
        // A folder that already exists is not an error, so the tool can run again over its own
        // output.
        std::filesystem::create_directories(dir, error);
        if (error)
        {
            std::fprintf(stderr, "write_icons: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
            return 1;
        }
        mordane::RgbaImage icon;
        mordane::PaintGameIcon(icon, size);
        std::string why;
        if (!mordane::WritePng((dir / (name + ".png")).string(), icon, why))
        {
            std::fprintf(stderr, "write_icons: %s\n", why.c_str());
            return 1;
        }
    }
    return 0;
}
