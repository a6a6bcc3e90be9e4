/*
 * Encodes a whole clip in memory: samples go through the Vorbis analysis into packets, libogg
 * packs these into pages, and append collects the page bytes. The library objects are set up in
 * dependency order and cleared in reverse.
 */
#include "OggWriter.h"
#include <cassert>
#include <algorithm>
#include <cstdlib>
#include <vorbis/vorbisenc.h>

namespace vlgen
{
namespace
{
void append(std::vector<uint8_t>& out, const ogg_page& pg)
{
    // A page points into libogg's own buffers, so its bytes are copied before the next stream
    // call.
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
}
} // namespace

std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& pcm, int channels, int rate, float quality)
{
    assert(channels > 0 && rate > 0 && pcm.size() % channels == 0);
    vorbis_info vi;
    vorbis_info_init(&vi);
    // An unsupported mix of channels, rate and quality ends the program.
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality)) std::abort();
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    std::vector<uint8_t> out;
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    // Flushing forces the headers out now, so that audio begins on a fresh page, as Vorbis
    // requires.
    ogg_page pg;
    while (ogg_stream_flush(&os, &pg)) append(out, pg);

    const size_t frames = pcm.size() / channels, chunk = 1024;
    for (size_t at = 0;; at += chunk)
    {
        // 2500 frames go in as 1024, 1024, 452 and 0; the final 0 tells the encoder to finish, and
        // empty input sends only that.
        const size_t n = at < frames ? std::min(chunk, frames - at) : 0; // 0: end of stream
        if (n)
        {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = pcm[(at + i) * channels + c] / 32768.f;
        }
        vorbis_analysis_wrote(&vd, int(n));
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            // No packet is taken here because the bitrate manager below hands them out.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op))
            {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &pg)) append(out, pg);
            }
        }
        if (!n) break;
    }
    while (ogg_stream_flush(&os, &pg)) append(out, pg);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
} // namespace vlgen
