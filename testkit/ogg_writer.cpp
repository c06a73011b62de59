/*
 * Encodes 16-bit samples into an in-memory Ogg Vorbis stream. The three header packets go out
 * first; then samples are fed in steps, and after each step the finished blocks are drained
 * through packets into pages.
 */
#include "testkit/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace testkit {

namespace {

void PutPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggClip(const std::vector<int16_t>& interleaved, int channels, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
    // The info needs clearing even when the encoder setup fails.
    vorbis_info_clear(&info);
    throw std::invalid_argument("vorbis encoder refuses the format");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<uint8_t> out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing forces out a partly filled page, so the audio starts on a fresh page as Ogg Vorbis
  // requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) PutPage(out, page);

  // Takes only pages that are already full; the rest waits in the stream for a later call or the
  // final flush.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) PutPage(out, page);
      }
    }
  };
  // An incomplete last frame is dropped: 2049 stereo samples give 1024 frames.
  const long frames = static_cast<long>(interleaved.size() / static_cast<std::size_t>(channels));
  constexpr long kStep = 1024;
  for (long first = 0; first < frames; first += kStep) {
    // 2500 frames are fed as 1024, 1024 and 452.
    const long count = std::min(kStep, frames - first);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (long i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(first + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the clip
  // The end mark releases the blocks the encoder still held back.
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) PutPage(out, page);

  // Block and dsp state go before the info they were set up from.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace testkit
