/*
 * Wraps FFmpeg demuxing, decoding and pixel conversion behind one state object that exists only
 * after Open has succeeded completely. NextFrame feeds packets to the decoder until a picture
 * comes out, then converts it into the caller's texture. Rewind seeks back and clears the decoder
 * so that NextFrame can start over. The packet and the frame are allocated once and reused, so
 * their contents are unreferenced after use.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace video {

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool draining = false;

    // Also runs on a half-built state when Open fails midway; members not reached yet are null,
    // which these FFmpeg calls accept.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return state_ != nullptr; }
int VideoDecoder::Width() const { return state_ ? state_->codec->width : 0; }
int VideoDecoder::Height() const { return state_ ? state_->codec->height : 0; }

// Inverts the frame rate, trying the average rate before r_frame_rate: 30000/1001 gives about
// 0.0334 seconds.
double VideoDecoder::FrameDuration() const {
    if (!state_) return 1.0 / 30;
    AVRational rate = state_->format->streams[state_->stream]->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = state_->format->streams[state_->stream]->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) return 1.0 / 30;
    return static_cast<double>(rate.den) / rate.num;
}

bool VideoDecoder::Open(const std::string& path, std::string* error) {
    // The previous video goes first, so a failed Open leaves the decoder closed.
    state_.reset();
    auto s = std::make_unique<State>();
    auto fail = [&](const std::string& why) {
        if (error) *error = "video " + path + ": " + why;
        return false;
    };
    // This level is global to FFmpeg, not specific to this decoder.
    av_log_set_level(AV_LOG_QUIET);
    int rc = avformat_open_input(&s->format, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail(AvError(rc));
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) return fail(AvError(rc));
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) return fail("no video stream");
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec) return fail("out of memory");
    if ((rc = avcodec_parameters_to_context(s->codec, s->format->streams[s->stream]->codecpar)) < 0)
        return fail(AvError(rc));
    if ((rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) return fail(AvError(rc));
    const int w = s->codec->width, h = s->codec->height;
    if (w <= 0 || h <= 0 || w > render::Texture::kMaxSide || h > render::Texture::kMaxSide)
        return fail("bad frame size");
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) return fail("out of memory");
    state_ = std::move(s);
    return true;
}

bool VideoDecoder::NextFrame(render::Texture& out, double* seconds) {
    if (!state_) return false;
    State& s = *state_;
    for (;;) {
        // Asks for output before reading more, since one packet may yield several frames. EAGAIN
        // means the decoder needs more input.
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) break;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) return false;
        if (s.draining) return false;
        rc = av_read_frame(s.format, s.packet);
        // Any read error counts as the end of the file. The null packet starts draining, which
        // releases the delayed frames the decoder still holds.
        if (rc < 0) {
            s.draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) {
            // A broken packet is skipped; the decoder resumes at the next one.
            avcodec_send_packet(s.codec, s.packet);
        }
        av_packet_unref(s.packet);
    }
    // The size is taken from the frame, not the codec context, because it can change in
    // mid-stream.
    const int w = s.frame->width, h = s.frame->height;
    if (w <= 0 || h <= 0 || w > render::Texture::kMaxSide || h > render::Texture::kMaxSide) {
        av_frame_unref(s.frame);
        return false;
    }
    // The scaler is reused while size and pixel format stay the same and rebuilt when they change.
    s.scaler = sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w, h, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        av_frame_unref(s.frame);
        return false;
    }
    if (out.Width() != w || out.Height() != h) out.Resize(w, h);
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.Row(0)), nullptr, nullptr, nullptr};
    // Rows are tightly packed at four bytes per pixel: a width of 640 gives 2560 bytes.
    int dstStride[4] = {w * 4, 0, 0, 0};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, dst, dstStride);
    if (seconds) {
        const int64_t pts = s.frame->best_effort_timestamp;
        const AVRational tb = s.format->streams[s.stream]->time_base;
        // Times count from the stream's own start: pts 93000, start 3000 and time base 1/90000
        // give 1.0 second.
        int64_t start = s.format->streams[s.stream]->start_time;
        if (start == AV_NOPTS_VALUE) start = 0;
        *seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts - start) * av_q2d(tb);
    }
    av_frame_unref(s.frame);
    return true;
}

bool VideoDecoder::Rewind() {
    if (!state_) return false;
    State& s = *state_;
    if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Without the flush, old frames could surface after the seek, and a drained decoder would
    // accept no new packets.
    avcodec_flush_buffers(s.codec);
    s.draining = false;
    return true;
}

}  // namespace video
