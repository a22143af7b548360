#include "engine/ui/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Shipped in the content folder (the build copies them from Debian's fonts packages).
const char* FontPath(TextFont font) {
    switch (font) {
        case TextFont::Regular:
            return "fonts/DejaVuSans.ttf";
        case TextFont::Display:
            return "fonts/Comfortaa-Bold.ttf";
        case TextFont::Bold:
            break;
    }
    return "fonts/DejaVuSans-Bold.ttf";
}

// One face of each font with an outline and one without, set to the size asked for: a face open at
// every size the interface uses kept a copy of the font's tables and a glyph cache for each (megabytes
// in all), while text is rasterized only when it changes.
using FontKey = std::tuple<TextFont, bool>;

struct SizedFont {
    TTF_Font* font = nullptr;
    int size = 0;
    int outline = 0;
};

// Fonts stay open for the run and are closed at exit, so that nothing of them is left behind. SDL_ttf
// reads a font's file while it is open: the bytes stay here as long as the fonts made from them.
struct OpenFonts {
    // A file that could not be read stays empty for the run, so that it is reported once.
    std::map<TextFont, std::optional<std::string>> files;
    std::map<FontKey, SizedFont> fonts;
    ~OpenFonts() {
        for (auto& [key, sized] : fonts) {
            if (sized.font) TTF_CloseFont(sized.font);
        }
        if (TTF_WasInit()) TTF_Quit();
    }
};

OpenFonts& Open() {
    static OpenFonts open;
    return open;
}

const std::string* FontFile(TextFont font) {
    auto [it, added] = Open().files.try_emplace(font);
    if (added) {
        // Font files are a few megabytes at most.
        constexpr size_t MaxFontBytes = 64u << 20;
        std::string bytes;
        if (std::string error = ContentFolder::Read(FontPath(font), MaxFontBytes, bytes); !error.empty()) {
            std::string fallback = font == TextFont::Display
                                       ? std::string("; using ") + FontPath(TextFont::Bold) + " instead"
                                       : "";
            Log::Error(std::string("Text: ") + FontPath(font) + ": " + error + fallback);
        } else {
            it->second = std::move(bytes);
        }
    }
    if (it->second) return &*it->second;
    return font == TextFont::Display ? FontFile(TextFont::Bold) : nullptr;
}

TTF_Font* OpenFont(TextFont font, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    auto [it, added] = Open().fonts.try_emplace(FontKey{font, outline > 0});
    SizedFont& sized = it->second;
    if (added) {
        const std::string* file = FontFile(font);
        sized.font =
            file ? TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, size)
                 : nullptr;
        if (!sized.font) {
            if (file) Log::Error(std::string("Text: cannot open ") + FontPath(font) + ": " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(sized.font, TTF_HINTING_LIGHT);
        sized.size = size;
    }
    if (!sized.font) return nullptr;
    if (sized.size != size) {
        if (TTF_SetFontSize(sized.font, size) != 0) {
            Log::Error(std::string("Text: cannot size ") + FontPath(font) + ": " + TTF_GetError());
            sized.size = 0;
            return nullptr;
        }
        sized.size = size;
    }
    if (sized.outline != outline) {
        TTF_SetFontOutline(sized.font, outline);
        sized.outline = outline;
    }
    return sized.font;
}

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, float wrapWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && LineWidth(font, candidate) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    if (!text.empty() && text.back() == '\n') lines.emplace_back();
    return lines;
}

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineSkip = 0;
    Vector2 size{0};
};

Layout LayOut(TTF_Font* font, const TextRequest& r) {
    Layout layout;
    layout.lines = BreakLines(font, r.text, r.wrapWidth);
    layout.lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * r.lineSpacing));
    int widest = 0;
    for (const auto& line : layout.lines) {
        layout.widths.push_back(LineWidth(font, line));
        widest = std::max(widest, layout.widths.back());
    }
    int lines = static_cast<int>(layout.lines.size());
    int height = lines == 0 ? 0 : (lines - 1) * layout.lineSkip + TTF_FontHeight(font);
    layout.size = Vector2(widest + 2 * r.outline, height + 2 * r.outline);
    return layout;
}

// Adds the glyph coverage of one rendered line into the layer whose top-left corner is at `top`.
void Accumulate(PixelImage& image, SDL_Surface* surface, int left, int top, int layerBottom,
                int layerHeight) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int sy = 0; sy < argb->h; ++sy) {
        int rowFromTop = top + sy;
        if (rowFromTop < 0 || rowFromTop >= layerHeight) continue;
        int y = layerBottom + layerHeight - 1 - rowFromTop;
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            int x = left + sx;
            if (x < 0 || x >= image.Width()) continue;
            uint8_t a = static_cast<uint8_t>(row[sx] >> 24);
            uint8_t* d = image.Pixel(x, y);
            uint8_t value = std::max(d[3], a);
            d[0] = d[1] = d[2] = d[3] = value;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

void RenderLayer(PixelImage& image, TTF_Font* font, const Layout& layout, const TextRequest& r, int shift,
                 int layerBottom) {
    int height = static_cast<int>(layout.size.y);
    int inner = static_cast<int>(layout.size.x) - 2 * r.outline;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) continue;
        int left =
            r.outline + static_cast<int>(std::lround((inner - layout.widths[i]) * r.horizontalAlign)) - shift;
        int top = r.outline + static_cast<int>(i) * layout.lineSkip - shift;
        Accumulate(image, surface, left, top, layerBottom, height);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

Vector2 TextRasterizer::Measure(const TextRequest& request) {
    TTF_Font* font = OpenFont(request.font, request.pixelSize, 0);
    return font ? LayOut(font, request).size : Vector2(0);
}

TextRaster TextRasterizer::Rasterize(const TextRequest& request) {
    TextRaster raster;
    TTF_Font* font = OpenFont(request.font, request.pixelSize, 0);
    TTF_Font* outlined =
        request.outline > 0 ? OpenFont(request.font, request.pixelSize, request.outline) : nullptr;
    if (!font || (request.outline > 0 && !outlined)) return raster;
    Layout layout = LayOut(font, request);
    raster.size = layout.size;
    int w = static_cast<int>(layout.size.x), h = static_cast<int>(layout.size.y);
    if (w <= 0 || h <= 0) return raster;
    // Two spare rows keep the layers from bleeding into each other when sampled.
    raster.outlineOffset = outlined ? h + 2 : 0;
    raster.image = PixelImage(w, outlined ? 2 * h + 2 : h);
    RenderLayer(raster.image, font, layout, request, 0, 0);
    if (outlined) RenderLayer(raster.image, outlined, layout, request, request.outline, raster.outlineOffset);
    raster.image.MarkChanged();
    return raster;
}

}  // namespace Engine
