#include "document/main_doc.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "document/take_catalog.h"

namespace kinovo {

CMainDoc::CMainDoc() = default;
CMainDoc::~CMainDoc() = default;

template <typename Call>
void CMainDoc::Notify(Call call) {
    const std::vector<IDocumentListener*> listeners = m_listeners;
    for (IDocumentListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
            call(*listener);
        }
    }
}

bool CMainDoc::OnTakeCommand(int commandId) {
    for (const TakeEntry& take : kTakeCatalog) {
        if (take.commandId == commandId) {
            return LoadMotion(take.takeId);
        }
    }
    return false;
}

bool CMainDoc::LoadMotion(int takeId) {
    Result<LoadedTake> loaded = LoadTake(TakeSource::BuiltIn(takeId), m_loadOptions);
    m_strPath.clear();
    m_nTakeId = takeId;
    // A built-in take has no file: the caption must not keep naming the file shown before.
    if (m_strTitle != "Untitled") {
        SetTitle("Untitled");
    }
    if (loaded) {
        ShowTake(std::move(loaded).Value());
        return true;
    }
    // The take on show goes even so: a draw meanwhile sees the new, still empty objects.
    ReplaceTake(LoadedTake{});
    if (!loaded.GetStatus().GetMessage().IsEmpty()) {
        Notify([&](IDocumentListener& l) { l.OnMessage(loaded.GetStatus().GetMessage()); });
    }
    return true;
}

bool CMainDoc::LoadMotionFromFile(const std::string& path) {
    // The file is read before anything of the take on show is touched.
    const TakeSource source = TakeSource::File(path);
    Result<LoadedTake> loaded =
        m_loader ? m_loader(source, m_loadOptions) : LoadTake(source, m_loadOptions);
    if (!loaded) {
        if (!IsCancelledLoad(loaded.GetStatus())) {
            Notify([&](IDocumentListener& l) { l.OnMessage(loaded.GetStatus().GetMessage()); });
        }
        return false;
    }
    m_strPath = path;
    m_nTakeId = 0;
    ShowTake(std::move(loaded).Value());
    SetTitle(std::filesystem::path(path).filename().string());
    return true;
}

void CMainDoc::ShowTake(LoadedTake take) {
    const Message failure = take.summary.methodFailure;
    ReplaceTake(std::move(take));
    // The take plays its markers; the user learns why the method could not solve it.
    if (!failure.IsEmpty()) {
        Notify([&](IDocumentListener& l) { l.OnMessage(failure); });
    }
}

void CMainDoc::ShowMotion(std::unique_ptr<CFigure> figure, std::unique_ptr<CMotionData> motion,
                          const BodyMetrics& body) {
    LoadedTake take;
    take.solution.figure = std::move(figure);
    take.solution.motion = std::move(motion);
    take.solution.body = body;
    ReplaceTake(std::move(take));
}

void CMainDoc::ReplaceTake(LoadedTake take) {
    m_take = std::move(take);
    m_bLoaded = true;
    // The step and the playing state stay: a take chosen while playing plays from frame 0.
    m_nPosedFrame = 0;
    Pose(0);
    m_nFrame = 0;
    m_fCarry = 0.0;
    Notify([&](IDocumentListener& l) { l.OnMotionLoaded(*this); });
}

void CMainDoc::SetMethod(const IReconstructionMethod* method) {
    m_loadOptions.method = method;
    ReloadTake();
}

void CMainDoc::ReloadTake() {
    const std::uint32_t frame = m_nFrame;
    if (m_nTakeId != 0) {
        LoadMotion(m_nTakeId);
    } else if (m_strPath.empty() || !LoadMotionFromFile(m_strPath)) {
        return;
    }
    if (FrameCount() > 0) {
        SeekFrame(std::min(frame, FrameCount() - 1));
    }
}

std::uint32_t CMainDoc::FrameCount() const {
    if (HasMotion()) {
        return m_take.solution.motion->frameCount;
    }
    return static_cast<std::uint32_t>(m_take.FrameCount());
}

double CMainDoc::FrameRate() const {
    if (HasMotion()) {
        return m_take.solution.motion->frameRate;
    }
    return m_take.capture ? m_take.capture->points.FrameRate() : 0.0;
}

bool CMainDoc::IsPoseHeld() const {
    return HasMotion() && m_nPosedFrame < m_take.solution.motion->frameCount &&
           !m_take.solution.solved.IsFrameSolved(m_nPosedFrame);
}

void CMainDoc::Pose(std::uint32_t frame) {
    if (m_bLoaded && ApplyMotionFrame(*m_take.solution.figure, *m_take.solution.motion, frame)) {
        m_nPosedFrame = frame;
        // The other subjects of the recording move with it.
        PoseBodies(m_take, frame);
    }
}

void CMainDoc::OnNewDocument() {
    SetTitle("Untitled");
}

void CMainDoc::SetTitle(std::string title) {
    m_strTitle = std::move(title);
    Notify([&](IDocumentListener& l) { l.OnTitleChanged(m_strTitle); });
}

void CMainDoc::SeekFrame(std::uint32_t frame) {
    if (m_bLoaded) {
        // The pose is clamped to the motion; the current frame stays as requested.
        const std::uint32_t last = m_take.solution.motion->frameCount - 1;
        Pose(frame < last ? frame : last);
    }
    m_nFrame = frame;
    m_fCarry = 0.0;
    Notify([&](IDocumentListener& l) { l.OnPositionShown(m_nFrame); });
    Notify([](IDocumentListener& l) { l.OnRenderRequested(); });
}

bool CMainDoc::StepFrame() {
    return Advance(m_nStep);
}

bool CMainDoc::Advance(std::uint32_t frames) {
    // A take with markers only plays them as a motion would.
    const bool markersOnly = !HasMotion() && m_take.capture;
    if (m_bLoaded || markersOnly) {
        const std::uint32_t count = FrameCount();
        if (!markersOnly) {
            const std::uint32_t last = m_take.solution.motion->frameCount - 1;
            Pose(std::min(m_nFrame, last));
        }
        // The skeleton shows this frame while the bar and the markers move on by the step.
        m_nFrame += frames;
        if (m_nFrame >= count) {
            m_nFrame = 0;
            return false;
        }
    }
    Notify([&](IDocumentListener& l) { l.OnPositionShown(m_nFrame); });
    return true;
}

void CMainDoc::Tick(std::uint32_t nowMs, std::uint32_t ticks) {
    if (!m_bPlaying) {
        return;
    }
    // The tick's share of frames; the timer's 10 ms make 100 ticks a second.
    const double rate = FrameRate() > 0.0 ? FrameRate() : 100.0;
    const double advance =
        static_cast<double>(ticks) * m_nStep * m_fSpeed * rate / 100.0 + m_fCarry;
    // A hair of slack so that carried tenths adding up to a frame count as one.
    const double whole = std::floor(advance + 1e-9);
    m_fCarry = std::max(0.0, advance - whole);
    const auto frames = static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole));
    const std::uint32_t count = FrameCount();
    if (!m_bLoop && count > 0 && std::uint64_t{m_nFrame} + frames >= count) {
        // The last frame is the end: shown, posed, and playback stops there.
        Pose(count - 1);
        m_nFrame = count - 1;
        m_fCarry = 0.0;
        Notify([&](IDocumentListener& l) { l.OnPositionShown(m_nFrame); });
        Notify([&](IDocumentListener& l) { l.OnPlaybackTick(nowMs); });
        Stop();
        return;
    }
    Advance(frames);
    Notify([&](IDocumentListener& l) { l.OnPlaybackTick(nowMs); });
}

void CMainDoc::SetSpeed(double speed) {
    m_fSpeed = std::clamp(speed, kMinimumSpeed, kMaximumSpeed);
}

void CMainDoc::Play() {
    m_bPlaying = true;
    Notify([](IDocumentListener& l) { l.OnPlayingChanged(true); });
}

void CMainDoc::Stop() {
    m_bPlaying = false;
    Notify([](IDocumentListener& l) { l.OnPlayingChanged(false); });
}

void CMainDoc::AddListener(IDocumentListener* listener) {
    m_listeners.push_back(listener);
}

void CMainDoc::RemoveListener(IDocumentListener* listener) {
    std::erase(m_listeners, listener);
}

}  // namespace kinovo
