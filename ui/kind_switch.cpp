#include "ui/kind_switch.h"

#include <QSettings>

namespace kinovo {

namespace {

constexpr const char* kCaptureFilesGroup = "CaptureFiles/";

}  // namespace

CKindSwitch::CKindSwitch(const QString& key, Default takeTexts, Default captureFiles)
    : m_key(key), m_defaults{takeTexts, captureFiles} {
    Show(false);
}

QString CKindSwitch::Key(bool captureFile) const {
    return captureFile ? kCaptureFilesGroup + m_key.section(QLatin1Char('/'), -1) : m_key;
}

bool CKindSwitch::Show(bool captureFile, bool automatic) {
    m_bCaptureFile = captureFile;
    const QVariant saved = QSettings().value(Key(captureFile));
    if (saved.isValid()) {
        m_bOn = saved.toBool();
        return m_bOn;
    }
    const Default kind = m_defaults[captureFile ? 1 : 0];
    m_bOn = kind == Default::on || (kind == Default::automatic && automatic);
    return m_bOn;
}

bool CKindSwitch::Toggle() {
    m_bOn = !m_bOn;
    QSettings().setValue(Key(m_bCaptureFile), m_bOn);
    return m_bOn;
}

}  // namespace kinovo
