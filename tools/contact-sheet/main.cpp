// Tiles screenshots into one contact sheet: contact_sheet OUT.png COLUMNS CELL_WIDTH IMAGE...
// Each image is scaled to the cell width (keeping its aspect) and laid out row by row on paper,
// so a whole level set can be looked at in one picture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 12;
// Packed as red, green and blue from the high byte down, and taken apart again where the sheet is
// filled.
constexpr Uint32 kPaper = 0xFFF8EC;

// Lets unique_ptr free surfaces, so the early returns in main need no cleanup of their own.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int Usage() {
    std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS CELL_WIDTH IMAGE...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return Usage();
    }
    const std::string out = argv[1];
    const int columns = std::atoi(argv[2]);
    const int cellWidth = std::atoi(argv[3]);
    // A COLUMNS or CELL_WIDTH that is no number becomes 0 through atoi and is turned away here,
    // which also protects the divisions by columns below.
    if (columns < 1 || cellWidth < 16) {
        return Usage();
    }
    std::vector<Surface> images;
    int cellHeight = 0;
    int missing = 0;
    for (int i = 4; i < argc; ++i) {
        Surface image(IMG_Load(argv[i]));
        if (!image) {
            std::fprintf(stderr, "contact_sheet: cannot read %s: %s\n", argv[i], IMG_GetError());
            // An unreadable picture leaves no gap: the others close up and the sheet is still
            // made, but the exit code at the end is 1.
            ++missing;
            continue;
        }
        // The tallest scaled picture sets the height of every row. At a cell width of 270, a
        // picture of 1080 by 1920 becomes 480 high. Multiplying before dividing keeps the
        // precision in whole numbers.
        cellHeight = std::max(cellHeight, image->h * cellWidth / std::max(image->w, 1));
        images.push_back(std::move(image));
    }
    if (images.empty()) {
        std::fprintf(stderr, "contact_sheet: no image to lay out\n");
        return 1;
    }
    const int count = static_cast<int>(images.size());
    // Rounds up, so 7 pictures in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    // With fewer pictures than columns the sheet is only as wide as they need.
    const int used = std::min(columns, count);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(
        0, kGap + used * (cellWidth + kGap), kGap + rows * (cellHeight + kGap), 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        std::fprintf(stderr, "contact_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr,
                 SDL_MapRGB(sheet->format, (kPaper >> 16) & 0xFF, (kPaper >> 8) & 0xFF, kPaper & 0xFF));
    for (int i = 0; i < count; ++i) {
        SDL_Surface* image = images[static_cast<size_t>(i)].get();
        // With 3 columns and cells 100 wide, picture 4 lies in column 1 of row 1, at x = 12 + 112
        // = 124. A picture lower than its row stays at the top of the cell with paper below.
        SDL_Rect to{kGap + (i % columns) * (cellWidth + kGap), kGap + (i / columns) * (cellHeight + kGap),
                    cellWidth, image->h * cellWidth / std::max(image->w, 1)};
        Surface converted(SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted || SDL_BlitScaled(converted.get(), nullptr, sheet.get(), &to) != 0) {
            std::fprintf(stderr, "contact_sheet: cannot place %d: %s\n", i, SDL_GetError());
            return 1;
        }
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("contact sheet: %s (%d pictures, %d missing)\n", out.c_str(), count, missing);
    return missing == 0 ? 0 : 1;
}
