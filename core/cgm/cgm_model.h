// The Conventional Gait Model over a trial: the subject's parameters made into the model's
// settings once, the progression frames found from the whole trial, then every frame solved on
// its own (pelvis and legs, thorax, head and arms, then the angles). Frames are independent, so a
// long trial is solved on every core in blocks of frames; the result does not depend on which
// thread solved which frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/model_angles.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/model_settings.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

// The frames' outputs, one per frame of the trial. Each frame's outputs are made by the thread
// that solves it, so that a long trial's memory is first written on every core rather than
// cleared by one thread before the solving starts.
class CFrameOutputsArray {
public:
    CFrameOutputsArray() = default;
    explicit CFrameOutputsArray(std::size_t frames)
        : m_pFrames(frames > 0 ? std::allocator<FrameOutputs>().allocate(frames) : nullptr),
          m_nFrames(frames) {}
    CFrameOutputsArray(CFrameOutputsArray&& other) noexcept
        : m_pFrames(std::exchange(other.m_pFrames, nullptr)),
          m_nFrames(std::exchange(other.m_nFrames, 0)) {}
    CFrameOutputsArray& operator=(CFrameOutputsArray&& other) noexcept {
        std::swap(m_pFrames, other.m_pFrames);
        std::swap(m_nFrames, other.m_nFrames);
        return *this;
    }
    CFrameOutputsArray(const CFrameOutputsArray&) = delete;
    CFrameOutputsArray& operator=(const CFrameOutputsArray&) = delete;
    // FrameOutputs holds fixed-size values only: there is nothing to destroy but the storage.
    ~CFrameOutputsArray() {
        if (m_pFrames != nullptr) {
            std::allocator<FrameOutputs>().deallocate(m_pFrames, m_nFrames);
        }
    }

    std::size_t size() const { return m_nFrames; }
    bool empty() const { return m_nFrames == 0; }
    const FrameOutputs& operator[](std::size_t f) const { return m_pFrames[f]; }
    const FrameOutputs& back() const { return m_pFrames[m_nFrames - 1]; }
    const FrameOutputs* data() const { return m_pFrames; }
    const FrameOutputs* begin() const { return m_pFrames; }
    const FrameOutputs* end() const { return m_pFrames + m_nFrames; }

    // Makes frame f's outputs in its storage; every frame must be made once before it is read.
    void Make(std::size_t f, const FrameOutputs& outputs) {
        ::new (static_cast<void*>(m_pFrames + f)) FrameOutputs(outputs);
    }

private:
    FrameOutputs* m_pFrames = nullptr;
    std::size_t m_nFrames = 0;
};
static_assert(std::is_trivially_destructible_v<FrameOutputs>);

struct TrialOutputs {
    CFrameOutputsArray frames;
    ProgressionFrames progression;
};

// One frame with settings and progression frames already made.
FrameOutputs SolveFrame(const MarkerFrame& markers, const ModelSettings& settings,
                        const ProgressionFrames& progression);

// Every frame of the trial on threads threads (0: one per core). progress, when given, is told
// the share done now and then and may answer false to stop; the frames not reached are then left
// unsolved.
TrialOutputs SolveTrial(const MarkerTrial& trial, const SubjectParameters& parameters,
                        unsigned threads = 0,
                        const std::function<bool(double)>& progress = nullptr);

}  // namespace kinovo::cgm
