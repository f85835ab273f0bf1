// The kinds of capture file as the open dialog names them, marked for translation under
// "kinovo::CaptureFormat": the readers (core/io/capture_readers.cpp) name them in English, and the
// dialog looks each up there.
#include <QtGlobal>

namespace kinovo {

[[maybe_unused]] const char* const kCaptureFormatNames[] = {
    QT_TRANSLATE_NOOP("kinovo::CaptureFormat", "C3D files"),
    QT_TRANSLATE_NOOP("kinovo::CaptureFormat", "TRC files"),
    QT_TRANSLATE_NOOP("kinovo::CaptureFormat", "Take texts"),
};

}  // namespace kinovo
