#include "core/marker_data.h"

#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>

#include "core/frame_blocks.h"

namespace kinovo {

namespace {

// Below this, huge pages are not worth asking for.
constexpr std::size_t kHugePageAdviceBytes = 8u << 20;

// Large marker data (a long recording of many markers is hundreds of megabytes) is touched page
// by page as it is filled. Where a page fault is costly, as in virtual machines, asking for
// transparent huge pages makes 512 faults one: measured here, 550 MB filled in 0.4 s instead of
// 1.5 s. Only a hint: where the system cannot, nothing changes.
void AdviseHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < kHugePageAdviceBytes) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

// Zeroes bytes on the machine's cores, a share each, so that their pages are first touched side
// by side.
void ZeroSideBySide(void* data, std::size_t bytes) {
    constexpr std::size_t kBytesPerThread = std::size_t{16} << 20;
    const unsigned cores = UsableCores();
    const auto n =
        static_cast<unsigned>(std::clamp<std::size_t>(bytes / kBytesPerThread, 1, cores));
    const std::size_t share = (bytes + n - 1) / n;
    RunSideBySide(n, [&](unsigned t) {
        const std::size_t first = std::min(bytes, t * share);
        std::memset(static_cast<std::byte*>(data) + first, 0,
                    std::min(bytes, first + share) - first);
    });
}

}  // namespace

Result<MarkerData> MarkerData::Allocate(std::vector<std::string> names, std::size_t frames,
                                        double frameRate, double unitsPerCentimetre,
                                        SampleStart start) {
    MarkerData data;
    const std::size_t markers = names.size();
    if (markers != 0 && frames > data.m_samples.max_size() / markers) {
        return Status::Failure(MessageId::markerDataTooLarge);
    }
    try {
        // Reserved first, so the advice comes before the first touch.
        data.m_samples.reserve(frames * markers);
        AdviseHugePages(data.m_samples.data(), frames * markers * sizeof(Sample3f));
        data.m_samples.resize(frames * markers);
        data.m_valid.reserve(frames * markers);
        AdviseHugePages(data.m_valid.data(), frames * markers);
        data.m_valid.resize(frames * markers);
    } catch (const std::bad_alloc&) {
        return Status::Failure(MessageId::markerDataTooLarge);
    }
    if (start == SampleStart::missing) {
        ZeroSideBySide(data.m_samples.data(), data.m_samples.size() * sizeof(Sample3f));
        ZeroSideBySide(data.m_valid.data(), data.m_valid.size());
    }
    data.m_names = std::move(names);
    data.m_nFrames = frames;
    data.m_fFrameRate = frameRate;
    data.m_fUnitsPerCentimetre = unitsPerCentimetre;
    return data;
}

MarkerData MarkerData::FromRecordedSamples(std::vector<std::string> names, std::size_t frames,
                                           double frameRate, double unitsPerCentimetre,
                                           SampleVector samples, SampleFlagVector valid) {
    MarkerData data;
    data.m_nFrames = frames;
    samples.resize(frames * names.size(), Sample3f{});
    data.m_samples = std::move(samples);
    if (valid.empty()) {
        data.m_valid.assign(data.m_samples.size(), 1);
    } else {
        valid.resize(data.m_samples.size(), 0);
        data.m_valid = std::move(valid);
    }
    data.m_names = std::move(names);
    data.m_fFrameRate = frameRate;
    data.m_fUnitsPerCentimetre = unitsPerCentimetre;
    return data;
}

std::optional<std::size_t> MarkerData::FindMarker(std::string_view name) const {
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    if (found == m_names.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_names.begin());
}

void MarkerData::SetKind(std::size_t marker, PointKind kind) {
    if (m_kinds.empty()) {
        m_kinds.assign(m_names.size(), PointKind::marker);
    }
    m_kinds[marker] = kind;
}

std::size_t MarkerData::PositionCount() const {
    return static_cast<std::size_t>(
        m_names.size() - std::count(m_kinds.begin(), m_kinds.end(), PointKind::modelOutput));
}

std::size_t MarkerData::MissingSampleCount() const {
    if (m_kinds.empty()) {
        return static_cast<std::size_t>(std::count(m_valid.begin(), m_valid.end(), 0));
    }
    std::size_t missing = 0;
    for (std::size_t f = 0; f < m_nFrames; ++f) {
        const std::uint8_t* flags = m_valid.data() + f * m_names.size();
        for (std::size_t k = 0; k < m_names.size(); ++k) {
            missing += IsPosition(k) && flags[k] == 0 ? 1 : 0;
        }
    }
    return missing;
}

Sample3f RoundedSample(const Point3d& p, double unitsPerCentimetre) {
    return {static_cast<float>(p.x * unitsPerCentimetre),
            static_cast<float>(p.y * unitsPerCentimetre),
            static_cast<float>(p.z * unitsPerCentimetre)};
}

bool SetIfRepresentable(MarkerData& data, std::size_t frame, std::size_t marker, const Point3d& p) {
    // A double beyond the float range must not reach the conversion in Set: its result would be
    // undefined, not an infinity.
    const double units = data.UnitsPerCentimetre();
    const auto fits = [units](double v) { return std::fabs(v * units) <= FLT_MAX; };
    if (fits(p.x) && fits(p.y) && fits(p.z)) {
        data.Set(frame, marker, p, true);
        return true;
    }
    data.Set(frame, marker, Point3d{}, false);
    return false;
}

}  // namespace kinovo
