// A View switch whose setting depends on the kind of take on show. Built-in takes and take texts
// keep the viewer's classic picture; recordings of capture systems (C3D, TRC files) start with
// settings that suit a subject moving through a lab. The switch is remembered apart for each kind:
// for take texts under its key, for capture files under the same name in the "CaptureFiles"
// group. A kind's setting is on, off, or, until the user switches it, the kind's default, which
// may be "as the take calls for" (the floor at the feet of a file whose floor is elsewhere).
#pragma once

#include <QString>

namespace kinovo {

class CKindSwitch {
public:
    enum class Default { off, on, automatic };

    // key: the take texts' settings key ("View/sharp"); the capture files' is
    // "CaptureFiles/<name after the last slash>".
    CKindSwitch(const QString& key, Default takeTexts, Default captureFiles);

    // A take of the kind is on show; automatic is what the take calls for, where the kind's
    // default is automatic. Returns the switch's state for it.
    bool Show(bool captureFile, bool automatic = false);
    bool IsOn() const { return m_bOn; }
    // The user's toggle: the state flips and is remembered for the kind on show.
    bool Toggle();

    QString Key(bool captureFile) const;

private:
    QString m_key;
    Default m_defaults[2];
    bool m_bCaptureFile = false;
    bool m_bOn = false;
};

}  // namespace kinovo
