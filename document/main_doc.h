// The document: the take on show, held as one loaded take (the capture as read, the mapping that
// reads its points as Kinovo's markers, and the method's solution: skeleton, motion, measured body,
// solved mask, report), and the playback position (current frame, step, playing or not). It loads
// a take, seeks to a frame and advances playback by one tick, and tells its listeners (views,
// player bar, status bar) of every change. Time comes in from outside, with each tick, so the
// rules can be driven and tested without a window or a clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/body_metrics.h"
#include "core/motion_data.h"
#include "core/reconstruction_method.h"
#include "core/skeleton.h"
#include "core/take_loading.h"
#include "document/document_listener.h"

namespace kinovo {

// The playback speeds the document takes.
inline constexpr double kMinimumSpeed = 0.1;
inline constexpr double kMaximumSpeed = 4.0;

class CMainDoc {
public:
    CMainDoc();
    virtual ~CMainDoc();
    CMainDoc(const CMainDoc&) = delete;
    CMainDoc& operator=(const CMainDoc&) = delete;

    // The File menu's take commands: loads the take of commandId's catalogue row. False for a
    // command that names no take.
    bool OnTakeCommand(int commandId);

    // Replaces the take on show by the built-in take takeId. A take that does not load leaves an
    // empty motion; what went wrong goes to the listeners. Returns true.
    bool LoadMotion(int takeId);

    // Opens a file of the user's: a take text, a C3D or a TRC file. Unlike a built-in take, a file
    // that cannot be used leaves the take on show untouched, and the listeners are told why; false
    // then. A load the user cancelled changes nothing and is no failure to report. The title
    // becomes the file's name.
    bool LoadMotionFromFile(const std::string& path);

    // How files are loaded: LoadTake on the calling thread unless another loader is set (the
    // viewer's runs it off the window's thread, with a progress bar and Cancel).
    using TakeLoader =
        std::function<Result<LoadedTake>(const TakeSource& source, const TakeLoadOptions& options)>;
    void SetTakeLoader(TakeLoader loader) { m_loader = std::move(loader); }

    // Shows a loaded take: it replaces the one on show, frame 0 posed and current. The loads end
    // here.
    void ShowTake(LoadedTake take);

    // Shows a reconstructed take without marker data of its own (tests hand it motions of
    // theirs).
    void ShowMotion(std::unique_ptr<CFigure> figure, std::unique_ptr<CMotionData> motion,
                    const BodyMetrics& body);

    // How the takes are loaded from now on: the up axis, the mapping, the gaps filled, the method.
    void SetLoadOptions(const TakeLoadOptions& options) { m_loadOptions = options; }
    const TakeLoadOptions& LoadOptions() const { return m_loadOptions; }

    // The reconstruction method for the takes from now on (one of ReconstructionMethods(); null:
    // the one the capture and its mapping call for). The take on show is loaded again and solved
    // with it, at the frame it was on; a file that no longer loads keeps the take on show, and the
    // listeners are told why.
    void SetMethod(const IReconstructionMethod* method);
    // The method that solved the take on show ("classic", "refined"); empty when it has markers
    // only. Summary() says why the method was chosen and why a method could not solve it.
    const std::string& Method() const { return m_take.summary.method; }
    // The method's report on the take on show, as lines of text for a dialog; empty when the
    // method gives none.
    const std::string& ResidualReportText() const { return m_take.solution.report; }

    // A new document: the title "Untitled"; the take on show stays.
    void OnNewDocument();

    // Poses the skeleton at frame (clamped to the motion), makes frame the current frame, and has
    // it shown and drawn.
    void SeekFrame(std::uint32_t frame);

    // One playback step: poses the current frame, advances by the step and has the new frame
    // shown. Returns false when the step wrapped to frame 0; the bar then keeps showing the
    // previous frame.
    bool StepFrame();

    // One tick of the playback clock at nowMs: while playing, the motion advances by the step
    // times the speed times the take's rate over 100 frames, the fraction carried to the next
    // tick (at 1x a 100 Hz take advances exactly the step, as StepFrame does; a 120 Hz take plays
    // in real time), after which the listeners draw. With looping off, playback stops at the last
    // frame instead of wrapping. ticks > 1 stands for that many timer periods at once (a tick
    // that came late because a frame took longer to draw): the motion advances as far as they
    // would have taken it, frames are skipped and the take keeps its own time.
    void Tick(std::uint32_t nowMs, std::uint32_t ticks = 1);

    // The playback speed, 0.1x to 4x (1 at start; values outside are brought inside), and whether
    // playback loops (on at start).
    void SetSpeed(double speed);
    double Speed() const { return m_fSpeed; }
    void SetLoop(bool loop) { m_bLoop = loop; }
    bool Loops() const { return m_bLoop; }

    void Play();
    void Stop();
    bool IsPlaying() const { return m_bPlaying; }

    // Frames advanced per tick; any value, 0 and values beyond the take included.
    void SetStep(std::uint32_t step) { m_nStep = step; }
    std::uint32_t Step() const { return m_nStep; }

    std::uint32_t Frame() const { return m_nFrame; }
    // The frames of the take on show: its motion's, or its markers' where it has markers only.
    std::uint32_t FrameCount() const;
    // Frames per second of the take on show; 0 without one.
    double FrameRate() const;
    // The frame the skeleton is posed at, and whether its pose was solved there rather than held
    // from an earlier frame whose markers were recorded.
    std::uint32_t PosedFrame() const { return m_nPosedFrame; }
    bool IsPoseHeld() const;
    // The take has a motion (a marker set that misses a role plays its markers only).
    bool HasMotion() const { return m_take.HasMotion(); }

    // The take on show: its capture (null before the first load and for a motion without
    // markers), its mapping, its solution; figure and motion are never null once a take was
    // loaded, and null before.
    const LoadedTake& Take() const { return m_take; }
    const CFigure* Figure() const { return m_bLoaded ? m_take.solution.figure.get() : nullptr; }
    const CMotionData* Motion() const { return m_bLoaded ? m_take.solution.motion.get() : nullptr; }
    const BodyMetrics& Body() const { return m_take.solution.body; }
    // What the load of the take on show found.
    const TakeSummary& Summary() const { return m_take.summary; }

    const std::string& Title() const { return m_strTitle; }
    // The file the take on show came from; empty for a built-in take.
    const std::string& FilePath() const { return m_strPath; }
    // The built-in take on show; 0 for a file's take or none.
    int TakeId() const { return m_nTakeId; }

    void AddListener(IDocumentListener* listener);
    void RemoveListener(IDocumentListener* listener);

private:
    // Tells every listener, in the order they registered; a listener that leaves meanwhile is not
    // called again.
    template <typename Call>
    void Notify(Call call);
    void ReplaceTake(LoadedTake take);
    void Pose(std::uint32_t frame);
    // Loads the take on show again with the load options, keeping the current frame.
    void ReloadTake();
    // StepFrame's rules for an advance of `frames`.
    bool Advance(std::uint32_t frames);
    void SetTitle(std::string title);

    // The take on show, replaced whole by every load; m_bLoaded once a take was.
    LoadedTake m_take;
    bool m_bLoaded = false;
    TakeLoadOptions m_loadOptions;
    TakeLoader m_loader;
    std::uint32_t m_nPosedFrame = 0;
    std::uint32_t m_nFrame = 0;
    std::uint32_t m_nStep = 1;
    bool m_bPlaying = false;
    double m_fSpeed = 1.0;
    bool m_bLoop = true;
    double m_fCarry = 0.0;  // the fraction of a frame the ticks have not advanced yet
    std::string m_strTitle = "Untitled";
    std::string m_strPath;
    int m_nTakeId = 0;
    std::vector<IDocumentListener*> m_listeners;
};

}  // namespace kinovo
