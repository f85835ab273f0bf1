#include "ui/assign_markers_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/io/atomic_file.h"
#include "core/landmarks/label_recognition.h"
#include "core/mapping/label_digest.h"
#include "core/mapping/mapping_writing.h"
#include "document/main_doc.h"
#include "render/camera/marker_pick.h"
#include "render/scene/scene_renderer.h"
#include "ui/assigned_mappings.h"
#include "ui/landmark_texts.h"
#include "ui/local_message.h"
#include "ui/marker_highlight.h"
#include "ui/messages.h"
#include "ui/scene_view.h"

namespace kinovo {

namespace {

using namespace landmarks;

// The value of a list's entry that assigns no label.
constexpr qlonglong kNoLabel = -1;
// A list is at least this many characters wide, so that a label and its place fit.
constexpr int kListCharacters = 28;

// The labels a list can offer: each label once (a mapping finds the first of a name), and only
// those a mapping file can name.
std::vector<std::size_t> OfferedLabels(const std::vector<std::string>& labels) {
    std::vector<std::size_t> offered;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const bool first =
            std::find(labels.begin(), labels.begin() + static_cast<std::ptrdiff_t>(k), labels[k]) ==
            labels.begin() + static_cast<std::ptrdiff_t>(k);
        if (first && FormatMappingLabel(labels[k])) {
            offered.push_back(k);
        }
    }
    return offered;
}

// The assignment to start from: the one saved for the labels, else what the recognition of the
// labels found for the subject it found most of.
std::vector<LandmarkAssignment> StartingAssignment(const std::string& digest,
                                                   const std::vector<std::string>& labels) {
    if (const std::optional<AssignedMapping> saved = FindAssignedMapping(digest)) {
        QFile file(saved->file);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.read(static_cast<qint64>(kMaxMappingFileBytes));
            std::vector<LandmarkAssignment> assignment =
                ReadAssignment(std::string_view(text.constData(), text.size()), labels);
            if (!assignment.empty()) {
                return assignment;
            }
        }
    }
    const LabelRecognition recognition = RecogniseLabels(labels);
    const auto most = std::max_element(recognition.subjects.begin(), recognition.subjects.end(),
                                       [](const SubjectLandmarks& a, const SubjectLandmarks& b) {
                                           return a.found.size() < b.found.size();
                                       });
    return most == recognition.subjects.end() ? std::vector<LandmarkAssignment>{}
                                              : AssignmentOf(*most);
}

}  // namespace

CAssignMarkersDialog::CAssignMarkersDialog(CMainDoc* document, CSceneView* view, QWidget* parent)
    : QDialog(parent), m_pDocument(document), m_pView(view), m_capture(document->Take().capture) {
    setWindowTitle(tr("Assign markers"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (m_capture) {
        m_positions = MarkerView(m_capture->points);
        m_labels = m_positions.Names();
    }
    m_offered = OfferedLabels(m_labels);
    for (const std::size_t label : m_offered) {
        m_entries << PlaceText(label);
    }
    m_digest = LabelDigest(m_labels);
    const MappingDestination destination =
        AssignedMappingDestination(QString::fromStdString(document->FilePath()), m_digest);
    m_path = destination.path;
    m_bPathTaken = destination.taken;

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Choose the file's label of each landmark your marker set has; the lists start from "
           "the labels Kinovo recognised. A click on a marker in the view chooses it for the list "
           "that has the focus, whose marker is ringed in the view."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* scroller = new QScrollArea(this);
    scroller->setWidgetResizable(true);
    auto* area = new QWidget(scroller);
    BuildRows(area);
    scroller->setWidget(area);
    layout->addWidget(scroller, 1);
    m_pHint = new QLabel(this);
    m_pHint->setWordWrap(true);
    layout->addWidget(m_pHint);
    m_pCoverage = new QLabel(this);
    m_pCoverage->setWordWrap(true);
    layout->addWidget(m_pCoverage);
    m_pPathLabel = new QLabel(this);
    m_pPathLabel->setWordWrap(true);
    m_pPathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pPathLabel->setText(tr("The mapping is saved as %1.").arg(QDir::toNativeSeparators(m_path)));
    layout->addWidget(m_pPathLabel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAssignMarkersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAssignMarkersDialog::reject);
    layout->addWidget(buttons);

    Prefill();
    ShowCoverage();
    for (const Row& row : m_rows) {
        connect(row.list, &QComboBox::currentIndexChanged, this,
                &CAssignMarkersDialog::OnChoiceChanged);
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    if (m_pView != nullptr) {
        m_pHighlight = new CMarkerHighlight(m_pView, [this] { return HighlightPlace(); });
        // The ring follows the camera: every frame drawn moves it.
        connect(m_pView, &CSceneView::FrameRendered, m_pHighlight.data(),
                qOverload<>(&QWidget::update));
        m_pView->installEventFilter(this);
    }
    m_pDocument->AddListener(this);
    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 40);
}

CAssignMarkersDialog::~CAssignMarkersDialog() {
    // The lists go, and the focus moves, after the rows are gone: nothing may call back then.
    disconnect(qApp, nullptr, this, nullptr);
    for (const Row& row : m_rows) {
        disconnect(row.list, nullptr, this, nullptr);
    }
    m_pDocument->RemoveListener(this);
    // The view may have gone first, taking the ring with it (the window closing).
    if (m_pView != nullptr) {
        m_pView->removeEventFilter(this);
    }
    delete m_pHighlight;
}

void CAssignMarkersDialog::BuildRows(QWidget* area) {
    auto* column = new QVBoxLayout(area);
    QFormLayout* form = nullptr;
    std::optional<std::optional<BodyPart>> part;
    for (const AssignableLandmark& landmark : AssignableLandmarks()) {
        if (!part || *part != landmark.part) {
            part = landmark.part;
            auto* group = new QGroupBox(BodyPartText(landmark.part), area);
            form = new QFormLayout(group);
            column->addWidget(group);
        }
        QComboBox* list = MakeList(form->parentWidget());
        list->setObjectName(QString::fromStdString(LandmarkReference(landmark.ref)));
        form->addRow(LandmarkText(landmark.ref), list);
        m_rows.push_back({landmark.ref, list});
    }
    column->addStretch(1);
}

QComboBox* CAssignMarkersDialog::MakeList(QWidget* parent) const {
    auto* list = new QComboBox(parent);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kListCharacters);
    list->setToolTip(
        tr("Each label with where it is first seen: x, y (up) and z in centimetres, "
           "and the frame."));
    list->addItem(tr("(none)"), kNoLabel);
    for (std::size_t i = 0; i < m_offered.size(); ++i) {
        list->addItem(m_entries[static_cast<qsizetype>(i)], static_cast<qlonglong>(m_offered[i]));
    }
    return list;
}

QString CAssignMarkersDialog::PlaceText(std::size_t label) const {
    const QString name = QString::fromStdString(m_labels[label]);
    for (std::size_t frame = 0; frame < m_positions.FrameCount(); ++frame) {
        Point3d p;
        if (m_positions.Read(frame, label, p)) {
            return tr("%1   (%2, %3, %4 in frame %5)")
                .arg(name)
                .arg(p.x, 0, 'f', 0)
                .arg(p.y, 0, 'f', 0)
                .arg(p.z, 0, 'f', 0)
                .arg(frame);
        }
    }
    return tr("%1   (never seen)").arg(name);
}

void CAssignMarkersDialog::Prefill() {
    for (const LandmarkAssignment& a : StartingAssignment(m_digest, m_labels)) {
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            if (m_rows[row].landmark == a.landmark) {
                SetRowLabel(row, a.label);
            }
        }
    }
}

void CAssignMarkersDialog::SetRowLabel(std::size_t row, std::optional<std::size_t> label) {
    QComboBox* list = m_rows[row].list;
    const int index = list->findData(label ? static_cast<qlonglong>(*label) : kNoLabel);
    if (index >= 0) {
        list->setCurrentIndex(index);
    }
}

QComboBox* CAssignMarkersDialog::LabelList(const std::string& landmark) const {
    for (const Row& row : m_rows) {
        if (row.list->objectName() == QString::fromStdString(landmark)) {
            return row.list;
        }
    }
    return nullptr;
}

std::vector<LandmarkAssignment> CAssignMarkersDialog::Assignment() const {
    std::vector<LandmarkAssignment> assignment;
    for (const Row& row : m_rows) {
        const qlonglong label = row.list->currentData().toLongLong();
        if (label != kNoLabel) {
            assignment.push_back({row.landmark, static_cast<std::size_t>(label)});
        }
    }
    return assignment;
}

std::optional<std::size_t> CAssignMarkersDialog::RowOf(const QWidget* widget) const {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            if (m_rows[row].list == widget) {
                return row;
            }
        }
    }
    return std::nullopt;
}

void CAssignMarkersDialog::OnFocusChanged(QWidget* now) {
    if (const std::optional<std::size_t> row = RowOf(now)) {
        m_currentRow = row;
        if (m_pHighlight != nullptr) {
            m_pHighlight->update();
        }
    }
}

void CAssignMarkersDialog::OnChoiceChanged() {
    ShowCoverage();
    if (m_pHighlight != nullptr) {
        m_pHighlight->update();
    }
}

std::optional<std::size_t> CAssignMarkersDialog::HighlightedLabel() const {
    // The list with the focus is the current one, even while the view has the keyboard.
    const std::optional<std::size_t> focused = RowOf(focusWidget());
    const std::optional<std::size_t> row = focused ? focused : m_currentRow;
    if (!row) {
        return std::nullopt;
    }
    const qlonglong label = m_rows[*row].list->currentData().toLongLong();
    return label == kNoLabel ? std::nullopt : std::optional<std::size_t>(label);
}

std::optional<QPointF> CAssignMarkersDialog::HighlightPlace() const {
    const std::optional<std::size_t> label = HighlightedLabel();
    const std::uint32_t frame = m_pDocument->Frame();
    Point3d p;
    if (!label || m_pView == nullptr || m_pView->Renderer() == nullptr ||
        frame >= m_positions.FrameCount() || !m_positions.Read(frame, *label, p)) {
        return std::nullopt;
    }
    const Vector3 scene =
        Vector3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)} *
        kCentimetre;
    const std::optional<PicturePoint> place = ProjectToPicture(
        scene, *m_pView->m_pCamera, m_pView->Renderer()->Projection(),
        {0.0, 0.0, static_cast<double>(m_pView->width()), static_cast<double>(m_pView->height())});
    return place ? std::optional<QPointF>(QPointF(place->x, place->y)) : std::nullopt;
}

bool CAssignMarkersDialog::PickAt(QPointF point) {
    const std::optional<std::size_t> focused = RowOf(focusWidget());
    const std::optional<std::size_t> row = focused ? focused : m_currentRow;
    if (!row || m_pView == nullptr || m_pView->Renderer() == nullptr) {
        m_pHint->setText(tr("Choose a landmark's list first, then click its marker in the view."));
        return false;
    }
    const std::uint32_t frame = m_pDocument->Frame();
    std::vector<PickCandidate> candidates;
    for (const std::size_t label : m_offered) {
        Point3d p;
        if (frame < m_positions.FrameCount() && m_positions.Read(frame, label, p)) {
            candidates.push_back({label, Vector3{static_cast<float>(p.x), static_cast<float>(p.y),
                                                 static_cast<float>(p.z)} *
                                             kCentimetre});
        }
    }
    // The markers are spheres of radius 0.5 scaled by kMarkerScale.
    const std::optional<std::size_t> picked = PickMarker(
        candidates, *m_pView->m_pCamera, m_pView->Renderer()->Projection(),
        {0.0, 0.0, static_cast<double>(m_pView->width()), static_cast<double>(m_pView->height())},
        {point.x(), point.y()}, 0.5f * kMarkerScale);
    if (!picked) {
        m_pHint->setText(tr("No marker there: click on a marker's sphere."));
        return false;
    }
    m_currentRow = row;
    SetRowLabel(*row, *picked);
    m_pHint->setText(tr("%1: %2").arg(LandmarkText(m_rows[*row].landmark),
                                      QString::fromStdString(m_labels[*picked])));
    if (m_pHighlight != nullptr) {
        m_pHighlight->update();
    }
    return true;
}

bool CAssignMarkersDialog::eventFilter(QObject* watched, QEvent* event) {
    // A plain left click on the view picks; with Shift it orbits, as ever. The view sees the
    // click too. The event's type is asked first: while the view is being destroyed its events
    // still come here, and it is no longer a scene view to compare with.
    if (event->type() == QEvent::MouseButtonPress && watched == m_pView.data()) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton && click->modifiers() == Qt::NoModifier &&
            m_pView->m_display.m_bShowMarkers) {
            PickAt(click->position());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CAssignMarkersDialog::ShowCoverage() {
    const std::vector<BodyPart> parts = CoveredParts(AssignedLandmarks(Assignment(), m_labels));
    if (parts.empty()) {
        m_pCoverage->setText(
            tr("The landmarks chosen cover no body part yet: every part hangs from the pelvis."));
        return;
    }
    QStringList names;
    for (const BodyPart part : parts) {
        names << BodyPartText(part);
    }
    m_pCoverage->setText(tr("The landmarks chosen cover: %1.").arg(names.join(tr(", "))));
}

void CAssignMarkersDialog::OnMotionLoaded(const CMainDoc&) {
    close();
}

void CAssignMarkersDialog::OnPositionShown(std::uint32_t) {
    if (m_pHighlight != nullptr) {
        m_pHighlight->update();
    }
}

bool CAssignMarkersDialog::Save() {
    const std::vector<LandmarkAssignment> assignment = Assignment();
    if (BuildAssignedMapping(assignment, m_labels, "").entries.empty()) {
        ShowMessage(
            tr("Choose a label for at least one landmark: the mapping would give no "
               "marker."));
        return false;
    }
    const QString file = QFileInfo(QString::fromStdString(m_pDocument->FilePath())).fileName();
    const Result<std::string> text =
        FormatAssignedMappingFile(assignment, m_labels, file.toStdString());
    if (!text) {
        ShowMessage(text.GetStatus().GetMessage());
        return false;
    }
    if (m_bPathTaken) {
        // Another file's mapping has the name: it is replaced only when the user says so.
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             tr("A mapping of another file is saved as %1. Replace it?")
                                 .arg(QDir::toNativeSeparators(m_path)),
                             QMessageBox::NoButton, this);
        QPushButton* replace = question.addButton(tr("Replace"), QMessageBox::AcceptRole);
        QPushButton* beside = question.addButton(tr("Save beside it"), QMessageBox::ActionRole);
        question.addButton(QMessageBox::Cancel);
        question.exec();
        if (question.clickedButton() == beside) {
            m_path = FreeMappingPath(m_path);
        } else if (question.clickedButton() != replace) {
            return false;
        }
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const Status written = WriteFileAtomically(m_path.toStdString(), text.Value());
    if (!written) {
        ShowMessage(written.GetMessage());
        return false;
    }
    RememberAssignedMapping(m_digest, m_path);
    return true;
}

void CAssignMarkersDialog::accept() {
    if (!Save()) {
        return;
    }
    // The file is opened again with the mapping: that load is no reason to close, the dialog is
    // closing already.
    m_pDocument->RemoveListener(this);
    QDialog::accept();
    emit MappingSaved(m_path);
}

}  // namespace kinovo
