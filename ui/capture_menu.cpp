#include "ui/capture_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>

#include "core/gap_filling.h"
#include "core/mapping/built_in_mappings.h"
#include "core/mapping/label_digest.h"
#include "core/mapping/role_mapping.h"
#include "document/main_doc.h"
#include "ui/assign_markers_dialog.h"
#include "ui/assigned_mappings.h"

namespace kinovo {

namespace {

constexpr const char* kMappingKey = "Capture/mapping";
constexpr const char* kFillKey = "Capture/fillSeconds";

}  // namespace

CCaptureMenu::CCaptureMenu(CMainDoc* document, QWidget* window, CSceneView* view)
    : QObject(window),
      m_pDocument(document),
      m_pWindow(window),
      m_pView(view),
      m_pMenu(new QMenu(tr("Capture"), window)),
      m_pMappings(new QActionGroup(this)),
      m_fFillSeconds(kDefaultMaxGapSeconds) {
    QMenu* sets = m_pMenu->addMenu(tr("Marker set"));
    const auto addChoice = [this, sets](const QString& text, const QString& mapping) {
        QAction* action = sets->addAction(text);
        action->setCheckable(true);
        action->setData(mapping);
        m_pMappings->addAction(action);
        connect(action, &QAction::triggered, this, [this, mapping] {
            if (mapping.isEmpty()) {
                ChooseByLabels(false);
            } else {
                SetMapping(mapping);
            }
        });
    };
    addChoice(tr("Chosen by the labels"), QString());
    // Shown while the file on show has labels the user assigned by hand.
    m_pAssigned = sets->addAction(QString());
    m_pAssigned->setCheckable(true);
    m_pAssigned->setVisible(false);
    m_pMappings->addAction(m_pAssigned);
    connect(m_pAssigned, &QAction::triggered, this, [this] { ChooseByLabels(true); });
    for (const BuiltInMappingText& builtIn : BuiltInMappingTexts()) {
        const QString name =
            QString::fromUtf8(builtIn.name.data(), static_cast<qsizetype>(builtIn.name.size()));
        addChoice(name, name);
    }
    sets->addSeparator();
    m_pFromFile = sets->addAction(tr("From a mapping file..."));
    m_pFromFile->setCheckable(true);
    m_pMappings->addAction(m_pFromFile);
    connect(m_pFromFile, &QAction::triggered, this, &CCaptureMenu::ChooseMappingFile);
    m_pAssign = m_pMenu->addAction(tr("Assign markers..."));
    m_pAssign->setEnabled(false);  // until a capture file is on show
    connect(m_pAssign, &QAction::triggered, this, &CCaptureMenu::AssignMarkers);
    QAction* fill = m_pMenu->addAction(tr("Fill gaps up to..."));
    connect(fill, &QAction::triggered, this, &CCaptureMenu::AskFillSeconds);
    m_pDocument->AddListener(this);
}

CCaptureMenu::~CCaptureMenu() {
    m_pDocument->RemoveListener(this);
}

void CCaptureMenu::Restore() {
    const QSettings settings;
    m_mapping = settings.value(kMappingKey, QString()).toString();
    m_fFillSeconds = settings.value(kFillKey, kDefaultMaxGapSeconds).toDouble();
    Apply();
}

void CCaptureMenu::SetMapping(const QString& mapping) {
    m_mapping = mapping;
    QSettings().setValue(kMappingKey, m_mapping);
    Apply();
    emit ReopenRequested();
}

void CCaptureMenu::SetFillSeconds(double seconds) {
    m_fFillSeconds = seconds;
    QSettings().setValue(kFillKey, m_fFillSeconds);
    Apply();
    emit ReopenRequested();
}

void CCaptureMenu::Apply() {
    TakeLoadOptions options = m_pDocument->LoadOptions();
    options.mapping = m_mapping.toStdString();
    options.fillSeconds = m_fFillSeconds;
    options.assignedMapping = AssignedMappingLookup();
    m_pDocument->SetLoadOptions(options);
    ShowChoice();
}

void CCaptureMenu::ChooseByLabels(bool assigned) {
    if (const std::string digest = TakeDigest(); !digest.empty()) {
        UseAssignedMapping(digest, assigned);
    }
    SetMapping(QString());
}

std::string CCaptureMenu::TakeDigest() const {
    const std::shared_ptr<const Capture>& capture = m_pDocument->Take().capture;
    if (!capture || capture->kinovoNames || capture->points.PositionCount() == 0) {
        return {};
    }
    return LabelDigest(PositionLabels(capture->points));
}

CAssignMarkersDialog* CCaptureMenu::AssignMarkers() {
    if (TakeDigest().empty()) {
        return nullptr;
    }
    if (m_pDialog == nullptr) {
        m_pDialog = new CAssignMarkersDialog(m_pDocument, m_pView, m_pWindow);
        // The file opens again, read with the mapping just saved.
        connect(m_pDialog, &CAssignMarkersDialog::MappingSaved, this,
                [this] { ChooseByLabels(true); });
    }
    m_pDialog->show();
    m_pDialog->raise();
    return m_pDialog;
}

void CCaptureMenu::OnMotionLoaded(const CMainDoc&) {
    m_pAssign->setEnabled(!TakeDigest().empty());
    ShowChoice();
}

void CCaptureMenu::ShowChoice() {
    // Looking the labels up forgets an entry whose file was deleted.
    const std::string digest = TakeDigest();
    const std::optional<AssignedMapping> saved =
        digest.empty() ? std::nullopt : FindAssignedMapping(digest);
    m_pAssigned->setVisible(saved.has_value());
    if (saved) {
        m_pAssigned->setText(tr("Assigned by hand: %1").arg(QFileInfo(saved->file).fileName()));
    }
    if (!m_pDocument->Summary().assignedMapping.empty()) {
        m_pAssigned->setChecked(true);
        m_pFromFile->setText(tr("From a mapping file..."));
        return;
    }
    bool builtIn = false;
    for (QAction* action : m_pMappings->actions()) {
        if (action != m_pFromFile && action != m_pAssigned &&
            action->data().toString() == m_mapping) {
            action->setChecked(true);
            builtIn = true;
        }
    }
    m_pFromFile->setChecked(!builtIn);
    m_pFromFile->setText(builtIn ? tr("From a mapping file...")
                                 : tr("From a mapping file: %1").arg(m_mapping));
}

void CCaptureMenu::ChooseMappingFile() {
    const QString path = QFileDialog::getOpenFileName(m_pWindow, QString(), QString(),
                                                      tr("Mappings (*.txt);;All files (*)"));
    if (path.isEmpty()) {
        ShowChoice();  // nothing chosen: the check goes back where it was
        return;
    }
    SetMapping(path);
}

void CCaptureMenu::AskFillSeconds() {
    bool ok = false;
    const double seconds = QInputDialog::getDouble(
        m_pWindow, tr("Fill gaps"), tr("Gaps in a marker up to this long (seconds) are filled:"),
        m_fFillSeconds, 0.0, 10.0, 2, &ok);
    if (ok) {
        SetFillSeconds(seconds);
    }
}

}  // namespace kinovo
