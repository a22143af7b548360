/*
 * Opens the graphics device on an off-screen surface and gives tests a way to clear it, read it
 * back and save it as a PNG. Opening may fail, so callers ask Ok before drawing. Pixel data stays
 * in GL's bottom-up row order, which PixelAt expects, and is flipped only while a PNG is written.
 */
#include "OffscreenContext.h"

#include <GLES3/gl3.h>
#include <png.h>

#include <cstdio>

#include "engine/render/GraphicsDevice.h"

OffscreenContext::OffscreenContext(int width, int height) : _width(width), _height(height) {
    Engine::WindowOptions options;
    options.title = "test";
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.vsync = false;
    _open = Engine::GraphicsDevice::Open(options, Engine::SurfaceBackend::Offscreen, _error);
}

OffscreenContext::~OffscreenContext() {
    // A failed Open leaves nothing to close.
    if (_open) Engine::GraphicsDevice::Close();
}

void OffscreenContext::Clear(const Engine::Color& c) {
    glViewport(0, 0, _width, _height);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> OffscreenContext::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(_width) * _height * 4);
    glFinish();
    // Rows must be packed tightly for PixelAt's arithmetic. An alignment of 8, for example, would
    // pad the 20 bytes of a 5-pixel row to 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Engine::Color OffscreenContext::PixelAt(const std::vector<uint8_t>& pixels, int x, int y) const {
    // The point must lie inside the surface. At width 64, pixel (16, 32) starts at byte (32 * 64 +
    // 16) * 4 = 8256.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool OffscreenContext::WritePng(const std::string& path) const {
    std::vector<uint8_t> pixels = ReadPixels();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so a failure in any of the writing
    // calls below ends here, where the structures and the file are released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, _width, _height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows go top first; GL's come bottom first.
    for (int y = _height - 1; y >= 0; --y) png_write_row(png, &pixels[static_cast<size_t>(y) * _width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}
