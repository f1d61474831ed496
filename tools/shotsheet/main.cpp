// shotsheet OUT.png COLUMNS SCALE IN.png...: the pictures scaled by SCALE in rows of COLUMNS, on grey.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Loads the pictures, sizes each grid cell to the widest and tallest of them after scaling, and
// draws them row by row on one grey sheet saved as a PNG.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: shotsheet OUT.png COLUMNS SCALE IN.png...\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    const double scale = std::atof(argv[3]);
    // The negated form also refuses a NaN scale, for which both comparisons are false.
    if (columns < 1 || !(scale > 0 && scale <= 1)) {
        std::fprintf(stderr, "shotsheet: COLUMNS must be 1 or more and SCALE in (0, 1]\n");
        return 2;
    }
    std::vector<SDL_Surface*> shots;
    int cellW = 0, cellH = 0;
    for (int i = 4; i < argc; ++i) {
        SDL_Surface* s = IMG_Load(argv[i]);
        if (!s) {
            std::fprintf(stderr, "shotsheet: cannot read %s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        shots.push_back(s);
        // The fraction is dropped here just as in the target rectangle below, so no picture
        // outgrows its cell.
        cellW = std::max(cellW, static_cast<int>(s->w * scale));
        cellH = std::max(cellH, static_cast<int>(s->h * scale));
    }
    const int gap = 8, n = static_cast<int>(shots.size());
    // Fewer pictures than columns narrow the sheet, and the division rounds up: 7 pictures in 3
    // columns take (7 + 2) / 3 = 3 rows. The argument check ensures at least one picture, so cols
    // is not zero.
    const int cols = std::min(columns, n), rows = (n + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, gap + cols * (cellW + gap), gap + rows * (cellH + gap), 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 64, 64, 64, 255));
    for (int i = 0; i < n; ++i) {
        SDL_Rect to{gap + (i % cols) * (cellW + gap), gap + (i / cols) * (cellH + gap),
                    static_cast<int>(shots[i]->w * scale), static_cast<int>(shots[i]->h * scale)};
        // Converting first gives the scaled blit two surfaces of the same format; a picture that
        // fails to convert leaves its cell grey.
        SDL_Surface* s = SDL_ConvertSurface(shots[i], sheet->format, 0);
        if (s) SDL_BlitScaled(s, nullptr, sheet, &to);
        SDL_FreeSurface(s);
        SDL_FreeSurface(shots[i]);
    }
    int rc = IMG_SavePNG(sheet, argv[1]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "shotsheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(sheet);
    return rc;
}
