/*
 * Encodes solid-colour frames as MPEG-4 into an AVI file with FFmpeg's libavcodec and libavformat.
 * Each colour is converted to Y, Cb, Cr, spread over a planar frame and sent to the encoder, whose
 * packets are then drained into the muxer. The order is fixed: open the encoder, copy its
 * parameters to the stream, open the file, write the header, the frames and the trailer.
 */
#include "tests/support/VideoClipWriter.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace testsupport {

namespace {

// Y, Cb, Cr of an RGB colour (BT.601, studio range).
void ToYuv(render::Pixel p, uint8_t& y, uint8_t& u, uint8_t& v) {
    const double r = p.r, g = p.g, b = p.b;
    // The cast truncates: pure red (255, 0, 0) gives y 81, u 90, v 240.
    y = static_cast<uint8_t>(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0);
    u = static_cast<uint8_t>(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0);
    v = static_cast<uint8_t>(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0);
}

}  // namespace

bool WriteVideoClip(const std::string& path, int width, int height, int fps, const std::vector<render::Pixel>& frames,
                    std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = std::string("video clip ") + path + ": " + why;
        return false;
    };
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "avi", path.c_str()) < 0 || !fmt) return fail("no avi muxer");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
    AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    bool ok = false;
    // Runs once; a break from any set-up step lands on the shared clean-up below with ok still
    // false.
    do {
        if (!stream || !enc || !frame || !pkt) {
            fail("no MPEG-4 encoder");
            break;
        }
        enc->width = width;
        enc->height = height;
        enc->time_base = AVRational{1, fps};
        enc->framerate = AVRational{fps, 1};
        enc->pix_fmt = AV_PIX_FMT_YUV420P;
        // A group of one picture makes every frame a key frame.
        enc->gop_size = 1;
        enc->bit_rate = 400000;
        // Must be set before the encoder opens, since that is when it decides where its headers
        // go.
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(enc, codec, nullptr) < 0) {
            fail("encoder refused");
            break;
        }
        avcodec_parameters_from_context(stream->codecpar, enc);
        stream->time_base = enc->time_base;
        if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
            fail("cannot write");
            break;
        }
        if (avformat_write_header(fmt, nullptr) < 0) {
            fail("header");
            break;
        }
        frame->format = enc->pix_fmt;
        frame->width = width;
        frame->height = height;
        if (av_frame_get_buffer(frame, 0) < 0) {
            fail("frame");
            break;
        }
        // Takes packets until the encoder wants more input or is finished. The muxer may change
        // the stream's time base while writing the header, so timestamps are rescaled from the
        // encoder's.
        auto drain = [&]() {
            while (avcodec_receive_packet(enc, pkt) == 0) {
                av_packet_rescale_ts(pkt, enc->time_base, stream->time_base);
                pkt->stream_index = stream->index;
                av_interleaved_write_frame(fmt, pkt);
            }
        };
        for (size_t i = 0; i < frames.size(); ++i) {
            // The encoder may still hold a reference to the previous picture's buffer; this gives
            // the frame its own copy before it is overwritten.
            av_frame_make_writable(frame);
            uint8_t y, u, v;
            ToYuv(frames[i], y, u, v);
            for (int row = 0; row < height; ++row) memset(frame->data[0] + row * frame->linesize[0], y, width);
            // 4:2:0 chroma planes have half the width and height. Rows are stepped by linesize,
            // which can exceed the visible width because of padding.
            for (int row = 0; row < height / 2; ++row) {
                memset(frame->data[1] + row * frame->linesize[1], u, width / 2);
                memset(frame->data[2] + row * frame->linesize[2], v, width / 2);
            }
            // Time is counted in units of 1/fps, so the frame index is the timestamp: at 25 fps,
            // frame 50 shows at 2 s.
            frame->pts = static_cast<int64_t>(i);
            if (avcodec_send_frame(enc, frame) < 0) break;
            drain();
        }
        // A null frame starts the flush, so packets still held by the encoder come out before the
        // trailer.
        avcodec_send_frame(enc, nullptr);
        drain();
        av_write_trailer(fmt);
        ok = true;
    } while (false);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // Freeing the format context does not close the file, so it is closed first.
    if (fmt && fmt->pb) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    return ok;
}

}  // namespace testsupport
