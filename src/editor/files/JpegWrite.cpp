/*
 * Checks the pixel buffer, compresses it row by row into a file with libjpeg, and removes that
 * file if a step fails. An error inside libjpeg jumps from TrapError back into Compress, which
 * returns false, and Write passes the trapped text on in why.
 */
#include "files/JpegWrite.h"
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace jpegwrite
{
namespace
{
// libjpeg's own handler ends the process on an error: this one returns to the writer.
struct ErrorTrap
{
    // Has to stay the first member: TrapError turns the pointer to it back into a pointer to the
    // whole trap.
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    char text[JMSG_LENGTH_MAX] = "";
};

void TrapError(j_common_ptr c)
{
    // The message is formatted before the jump, while the codec state is still there, into the
    // trap that lives in Write.
    ErrorTrap* t = reinterpret_cast<ErrorTrap*>(c->err);
    (*c->err->format_message)(c, t->text);
    std::longjmp(t->back, 1);
}

void NoOutput(j_common_ptr) {} // warnings are not worth a line each

// Kept apart from anything with a destructor: the error jump leaves through here.
bool Compress(std::FILE* f, int w, int h, const uint8_t* rgb, int quality, ErrorTrap& trap)
{
    jpeg_compress_struct c;
    c.err = jpeg_std_error(&trap.mgr);
    trap.mgr.error_exit = TrapError;
    trap.mgr.output_message = NoOutput;
    // Set before the first libjpeg call that can fail. It gives 0 now and 1 when TrapError jumps
    // back.
    if (setjmp(trap.back))
    {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height)
    {
        // libjpeg takes non-const rows but only reads them here. next_scanline advances with the
        // rows written.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(c.next_scanline) * size_t(w) * 3);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}
} // namespace

bool Write(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, int quality, std::string& why)
{
    // Multiplied as size_t, so large sides don't overflow an int. A side of 0 passes here and is
    // refused by libjpeg.
    if (w < 0 || h < 0 || rgb.size() < size_t(w) * size_t(h) * 3)
    {
        why = std::to_string(rgb.size()) + " bytes for " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        why = "can't be opened for writing";
        return false;
    }
    ErrorTrap trap;
    const bool coded = Compress(f, w, h, rgb.data(), quality, trap);
    // Closed before the removal below, and checked because the last bytes may be written only now.
    const bool closed = std::fclose(f) == 0;
    if (coded && closed) return true;
    why = coded ? "the file could not be closed" : trap.text;
    std::remove(path.c_str());
    return false;
}
} // namespace jpegwrite
