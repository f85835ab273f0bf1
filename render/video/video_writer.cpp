#include "render/video/video_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "core/io/system_reason.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace kinovo {

namespace {

// The quality of the picture: x264's constant rate factor, 18 being visually lossless for
// rendered scenes, with the speed of its "fast" preset.
constexpr const char* kQuality = "18";
constexpr const char* kPreset = "fast";
// A key frame every second or so keeps seeking in players quick.
constexpr double kKeyFrameSeconds = 1.0;
constexpr double kMaxFrameRate = 1000.0;
constexpr int kMaxSide = 8192;

std::string FfmpegMessage(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// reason: FFmpeg's own words, or why in words of the program's.
Status CannotWrite(const std::string& path, MessageArg reason) {
    return Status::Failure(MessageId::videoCannotWrite, path, std::move(reason));
}

}  // namespace

Message VideoFormatProblem(const VideoFormat& format) {
    if (format.width < 2 || format.height < 2 || format.width > kMaxSide ||
        format.height > kMaxSide) {
        return MakeMessage(MessageId::videoSizeOutOfRange, format.width, format.height, kMaxSide);
    }
    if (format.width % 2 != 0 || format.height % 2 != 0) {
        return MakeMessage(MessageId::videoSizeOdd, format.width, format.height);
    }
    if (!(format.frameRate > 0.0) || !(format.frameRate <= kMaxFrameRate)) {
        return MakeMessage(MessageId::videoFrameRate);
    }
    return {};
}

struct CVideoWriter::Impl {
    std::string path;
    std::string temporary;
    VideoFormat format;
    AVFormatContext* container = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::uint64_t framesWritten = 0;
    bool finished = false;

    ~Impl() {
        if (container != nullptr && container->pb != nullptr) {
            avio_closep(&container->pb);
        }
        avformat_free_context(container);
        avcodec_free_context(&encoder);
        sws_freeContext(converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
        if (!finished && !temporary.empty()) {
            unlink(temporary.c_str());
        }
    }

    // Hands frame (or, with null, the end of the stream) to the encoder and writes every packet
    // it gives back.
    Status Encode(const AVFrame* input) {
        int result = avcodec_send_frame(encoder, input);
        if (result < 0) {
            return CannotWrite(path,
                               MakeMessage(MessageId::videoEncoderRefused, FfmpegMessage(result)));
        }
        for (;;) {
            result = avcodec_receive_packet(encoder, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
                return Status::Ok();
            }
            if (result < 0) {
                return CannotWrite(
                    path, MakeMessage(MessageId::videoEncoderFailed, FfmpegMessage(result)));
            }
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(container, packet);
            av_packet_unref(packet);
            if (result < 0) {
                return CannotWrite(path, FfmpegMessage(result));
            }
        }
    }
};

CVideoWriter::CVideoWriter(std::unique_ptr<Impl> impl) : m_pImpl(std::move(impl)) {}
CVideoWriter::~CVideoWriter() = default;

Result<std::unique_ptr<CVideoWriter>> CVideoWriter::Open(const std::string& path,
                                                         const VideoFormat& format) {
    if (Message problem = VideoFormatProblem(format); !problem.IsEmpty()) {
        return Status::Failure(std::move(problem));
    }
    // FFmpeg's notes on every encode would clutter a user's terminal; its errors still show.
    av_log_set_level(AV_LOG_ERROR);
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->format = format;

    // The temporary file sits beside the target, so the final rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return CannotWrite(path, SystemReason(errno));
    }
    close(fd);
    impl->temporary = temporary;

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (codec == nullptr) {
        return Status::Failure(MessageId::videoNoEncoder);
    }
    // The temporary name has no ".mp4": the container is named, not guessed.
    int result =
        avformat_alloc_output_context2(&impl->container, nullptr, "mp4", temporary.c_str());
    if (result < 0 || impl->container == nullptr) {
        return CannotWrite(path, MakeMessage(MessageId::videoNoMp4Writer, FfmpegMessage(result)));
    }
    impl->stream = avformat_new_stream(impl->container, nullptr);
    impl->encoder = avcodec_alloc_context3(codec);
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    if (impl->stream == nullptr || impl->encoder == nullptr || impl->frame == nullptr ||
        impl->packet == nullptr) {
        return CannotWrite(path, MakeMessage(MessageId::videoOutOfMemory));
    }
    AVCodecContext* c = impl->encoder;
    const AVRational rate = av_d2q(format.frameRate, 100000);
    c->width = format.width;
    c->height = format.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->framerate = rate;
    c->time_base = av_inv_q(rate);
    c->gop_size = std::max(1, static_cast<int>(std::lround(format.frameRate * kKeyFrameSeconds)));
    // One encoding thread: the renderer hands over a picture every few milliseconds, slower than
    // x264 encodes it, so more threads would only sit waiting, and a process that films then
    // exits has no encoder threads still winding down.
    c->thread_count = 1;
    // Rendered pixels are converted with the standard-definition matrix into the video range;
    // saying so lets every player convert them back the same way.
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    c->color_range = AVCOL_RANGE_MPEG;
    if (impl->container->oformat->flags & AVFMT_GLOBALHEADER) {
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(c->priv_data, "preset", kPreset, 0);
    av_opt_set(c->priv_data, "crf", kQuality, 0);
    result = avcodec_open2(c, codec, nullptr);
    if (result < 0) {
        return CannotWrite(path,
                           MakeMessage(MessageId::videoEncoderNotStarted, FfmpegMessage(result)));
    }
    result = avcodec_parameters_from_context(impl->stream->codecpar, c);
    if (result < 0) {
        return CannotWrite(path, FfmpegMessage(result));
    }
    impl->stream->time_base = c->time_base;
    impl->stream->avg_frame_rate = rate;

    impl->frame->format = c->pix_fmt;
    impl->frame->width = c->width;
    impl->frame->height = c->height;
    result = av_frame_get_buffer(impl->frame, 0);
    if (result < 0) {
        return CannotWrite(path, FfmpegMessage(result));
    }
    // AV_PIX_FMT_RGB32 is 0xAARRGGBB in the machine's byte order, as QImage::Format_RGB32.
    impl->converter =
        sws_getContext(format.width, format.height, AV_PIX_FMT_RGB32, format.width, format.height,
                       AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (impl->converter == nullptr) {
        return CannotWrite(path, MakeMessage(MessageId::videoNoConversion));
    }

    result = avio_open(&impl->container->pb, temporary.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        return CannotWrite(path, FfmpegMessage(result));
    }
    // The index goes to the front once the file is complete, so players can start at once.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    result = avformat_write_header(impl->container, &options);
    av_dict_free(&options);
    if (result < 0) {
        return CannotWrite(path, FfmpegMessage(result));
    }
    return std::unique_ptr<CVideoWriter>(new CVideoWriter(std::move(impl)));
}

Status CVideoWriter::WriteFrame(const std::uint8_t* pixels, std::ptrdiff_t stride) {
    Impl& w = *m_pImpl;
    if (w.finished || pixels == nullptr) {
        return CannotWrite(w.path, MakeMessage(MessageId::videoNoPicture));
    }
    int result = av_frame_make_writable(w.frame);
    if (result < 0) {
        return CannotWrite(w.path, FfmpegMessage(result));
    }
    const std::uint8_t* source[1] = {pixels};
    const int sourceStride[1] = {static_cast<int>(stride)};
    sws_scale(w.converter, source, sourceStride, 0, w.format.height, w.frame->data,
              w.frame->linesize);
    w.frame->pts = static_cast<std::int64_t>(w.framesWritten);
    const Status encoded = w.Encode(w.frame);
    if (encoded) {
        ++w.framesWritten;
    }
    return encoded;
}

Status CVideoWriter::Finish() {
    Impl& w = *m_pImpl;
    if (w.finished) {
        return Status::Ok();
    }
    if (const Status drained = w.Encode(nullptr); !drained) {
        return drained;
    }
    int result = av_write_trailer(w.container);
    if (result < 0) {
        return CannotWrite(w.path, FfmpegMessage(result));
    }
    result = avio_closep(&w.container->pb);
    if (result < 0) {
        return CannotWrite(w.path, FfmpegMessage(result));
    }
    // On disk before it takes the target's name; an ordinary file's permissions, as mkstemp gives
    // the owner's only.
    const int fd = open(w.temporary.c_str(), O_RDONLY);
    const mode_t mask = umask(0);
    umask(mask);
    if (fd < 0 || fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) {
        const MessageArg reason = SystemReason(errno);
        if (fd >= 0) {
            close(fd);
        }
        return CannotWrite(w.path, reason);
    }
    close(fd);
    if (std::rename(w.temporary.c_str(), w.path.c_str()) != 0) {
        return CannotWrite(w.path, SystemReason(errno));
    }
    w.finished = true;
    return Status::Ok();
}

std::uint64_t CVideoWriter::FramesWritten() const {
    return m_pImpl->framesWritten;
}

const VideoFormat& CVideoWriter::Format() const {
    return m_pImpl->format;
}

}  // namespace kinovo
