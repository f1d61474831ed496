// PNG writer choosing the smallest lossless form, Ogg Vorbis writer, and readers for the checks.
#include "tools/assetgen/Output.h"

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace assetgen {

namespace {

// Puts the bytes together most significant first, the order of PNG integers: 00 00 01 00 gives
// 256. Widening each byte before its shift keeps a high bit out of signed arithmetic.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
// The same with the least significant byte first, as Ogg and Vorbis headers store numbers: 44 AC
// 00 00 gives 44100.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool readAll(const std::string& file, std::string& data) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The flush belongs to the check: data still waiting in the stream buffer could otherwise fail to
// reach the disk after success was reported. The old content is gone once the file opens, so a
// failed write does not bring it back.
bool writeAll(const std::string& file, const std::string& data, std::string& error) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f.write(data.data(), static_cast<std::streamsize>(data.size())) || !f.flush()) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

// One PNG form of a picture: its colour type, bit depth, palette and packed rows.
struct PngForm {
    int colorType = PNG_COLOR_TYPE_RGBA;
    // Bits per pixel for a palette form, bits per channel for RGB and RGBA.
    int depth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;  // tRNS: the alpha of the first palette entries
    size_t stride = 0;
    std::vector<png_byte> rows;
};

// One pass collects the distinct colours and the opacity, then the first form that fits wins:
// palette, RGB, RGBA. The caller must have checked that rgba holds exactly w * h * 4 bytes.
PngForm chooseForm(int w, int h, const std::vector<uint8_t>& rgba) {
    PngForm f;
    const size_t n = static_cast<size_t>(w) * h;
    auto pixel = [&](size_t i) {
        const uint8_t* p = rgba.data() + i * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    bool opaque = true;
    std::unordered_map<uint32_t, int> index;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = pixel(i);
        opaque = opaque && (c & 0xFF) == 0xFF;
        // Stops growing at 257 entries, which is enough to know that a palette cannot hold the
        // picture. The values become palette positions later.
        if (index.size() <= 256) index.emplace(c, 0);
    }
    if (index.size() <= 256) {
        // Translucent colours first, so the tRNS chunk stays short; the order is fixed by the values.
        std::vector<uint32_t> colours;
        for (const auto& kv : index) colours.push_back(kv.first);
        std::sort(colours.begin(), colours.end(), [](uint32_t a, uint32_t b) {
            bool sa = (a & 0xFF) == 0xFF, sb = (b & 0xFF) == 0xFF;
            return sa != sb ? sb : a < b;
        });
        for (size_t k = 0; k < colours.size(); ++k) {
            uint32_t c = colours[k];
            index[c] = static_cast<int>(k);
            f.palette.push_back(png_color{png_byte(c >> 24), png_byte(c >> 16), png_byte(c >> 8)});
            if ((c & 0xFF) != 0xFF) f.alphas.push_back(png_byte(c));
        }
        f.colorType = PNG_COLOR_TYPE_PALETTE;
        f.depth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
        // Rows are rounded up to whole bytes: 10 pixels at 2 bits are 20 bits, so (20 + 7) / 8
        // gives 3 bytes. The zero fill matters because pixels are merged in with |=.
        f.stride = (static_cast<size_t>(w) * f.depth + 7) / 8;
        f.rows.assign(f.stride * h, 0);
        const int perByte = 8 / f.depth;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int k = index[pixel(static_cast<size_t>(y) * w + x)];
                // The leftmost pixel takes the highest bits of its byte. At depth 2, pixel 1 gets
                // shift 8 - 2 * 2 = 4.
                int shift = 8 - f.depth * (x % perByte + 1);
                f.rows[y * f.stride + x / perByte] |= static_cast<png_byte>(k << shift);
            }
    } else if (opaque) {
        f.colorType = PNG_COLOR_TYPE_RGB;
        f.stride = static_cast<size_t>(w) * 3;
        f.rows.resize(f.stride * h);
        for (size_t i = 0; i < n; ++i) std::memcpy(&f.rows[i * 3], &rgba[i * 4], 3);
    } else {
        f.stride = static_cast<size_t>(w) * 4;
        f.rows.assign(rgba.begin(), rgba.end());
    }
    return f;
}

void appendData(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// The output is a string, so there is nothing to flush. Passing no function would make libpng fall
// back to its default, which treats the io pointer as a FILE.
void noFlush(png_structp) {}

// The whole file into out (false on a libpng failure). The pictures are mostly flat areas and sharp edges,
// where unfiltered rows at the strongest zlib level come out smaller than with any row filter (they break
// the long runs); the best filter per picture would gain 0.3 % for four times the time.
bool encodePng(int w, int h, const PngForm& f, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so any failure in the calls below ends
    // in this cleanup. The null tests come first because png_jmpbuf needs a valid struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendData, noFlush);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), f.depth, f.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty())
        png_set_PLTE(png, info, const_cast<png_colorp>(f.palette.data()), static_cast<int>(f.palette.size()));
    if (!f.alphas.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(f.alphas.data()), static_cast<int>(f.alphas.size()),
                     nullptr);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(f.rows.data() + y * f.stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba, std::string& error) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4) {
        error = "bad picture size for " + file;
        return false;
    }
    std::string out;
    if (!encodePng(w, h, chooseForm(w, h, rgba), out)) {
        error = "libpng failed on " + file;
        return false;
    }
    return writeAll(file, out, error);
}

// Reads just the first 24 bytes: signature (8), chunk length (4), chunk type (4), width (4) and
// height (4). The pixel data is not checked.
bool readPngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    w = static_cast<int>(be32(head + 16));
    h = static_cast<int>(be32(head + 20));
    return true;
}

bool readPng(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgba) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // The transformations must be requested between png_read_info and png_read_update_info; the
    // update then makes the row size below describe the converted rows.
    png_set_expand(png);  // palette and low bit depths to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    // The row pointers are laid out for four bytes a pixel, so decoding goes ahead only if libpng
    // will write exactly that many.
    bool ok = png_get_rowbytes(png, info) == static_cast<size_t>(w) * 4;
    if (ok) {
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        std::vector<png_bytep> rows(h);
        for (int y = 0; y < h; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * w * 4;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

bool writeOgg(const std::string& file, const std::vector<int16_t>& samples, int rate, std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, kVorbisQuality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refuses " + std::to_string(rate) + " Hz for " + file;
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x50480001);  // one stream a file: a fixed serial keeps the bytes reproducible

    std::string out;
    ogg_page page;
    // A page points into buffers owned by the stream, which later calls reuse, so its bytes are
    // copied out at once.
    auto append = [&] {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet id, comments, books;
    vorbis_analysis_headerout(&vd, &vc, &id, &comments, &books);
    ogg_stream_packetin(&os, &id);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &books);
    while (ogg_stream_flush(&os, &page)) append();  // the audio starts on a page of its own

    const size_t chunk = 1024;
    // Feeds the encoder in blocks and ends with one empty pass: 2500 samples go in as 1024, 1024,
    // 452 and 0. An empty sound reaches the end mark on the first pass.
    for (size_t at = 0;;) {
        const size_t n = std::min(chunk, samples.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i] / 32768.0f;
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end
        at += n;
        // Each write may complete several blocks or none, so everything ready is drained before
        // more samples go in: blocks to packets, packets to pages.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) append();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page)) append();
    // The block and the analysis state are cleared before the vorbis_info they were set up from.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeAll(file, out, error);
}

// Fills info while walking the pages, so its fields may already be changed when the result is
// false.
bool readSoundInfo(const std::string& file, SoundInfo& info) {
    std::string data;
    if (!readAll(file, data)) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const size_t size = data.size();
    // The first page holds the identification header; the last page's granule position is the length.
    // Pages are walked one by one, so a cut file is no sound.
    size_t at = 0;
    int64_t granule = -1;
    // The fixed page header is 27 bytes and byte 26 counts the segment sizes that follow it. Both
    // lengths are tested against the file size before the table is read.
    while (at + 27 <= size && std::memcmp(p + at, "OggS", 4) == 0 && at + 27 + p[at + 26] <= size) {
        const size_t segments = p[at + 26];
        size_t body = 0;
        for (size_t k = 0; k < segments; ++k) body += p[at + 27 + k];
        const size_t start = at + 27 + segments;
        if (start + body > size) return false;
        if (at == 0) {
            // The identification packet starts with type 1 and "vorbis". The channel count sits at
            // offset 11 and the rate at 12 to 15, hence at least 16 bytes.
            if (body < 16 || p[start] != 1 || std::memcmp(p + start + 1, "vorbis", 6) != 0) return false;
            info.channels = p[start + 11];
            info.rate = static_cast<int>(le32(p + start + 12));
        }
        granule = static_cast<int64_t>(le32(p + at + 6)) | (static_cast<int64_t>(le32(p + at + 10)) << 32);
        at = start + body;
    }
    // The walk must end exactly at the file's last byte, so trailing data fails as well as a
    // broken page. A final granule of 11025 at 22050 Hz gives 0.5 seconds.
    if (at == 0 || at != size || granule < 0 || info.channels <= 0 || info.rate <= 0) return false;
    info.frames = granule;
    info.seconds = double(info.frames) / info.rate;
    return true;
}

}  // namespace assetgen
