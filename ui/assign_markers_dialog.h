// Capture > "Assign markers...": the user says which of the file's labels marks each landmark the
// mapping rules can use (core/landmarks/assignable_landmarks.h), grouped by body part, for a
// marker set the program does not know. Every list holds the file's labels with the place each is
// first seen, and starts from what the recognition of the labels found (or from the assignment
// saved for them); a click on a marker in the view picks it for the landmark whose list has the
// focus, and the marker of that list is ringed in the view. The dialog stays beside the window
// (not modal) so that the view can be turned and clicked. OK saves the mapping file; the Capture
// menu then opens the file again with it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/capture/capture.h"
#include "core/capture/marker_view.h"
#include "core/landmarks/hand_assignment.h"
#include "document/document_listener.h"

class QComboBox;
class QLabel;

namespace kinovo {

class CMainDoc;
class CMarkerHighlight;
class CSceneView;

class CAssignMarkersDialog : public QDialog, public IDocumentListener {
    Q_OBJECT
public:
    // For the capture file on show in document (the caller makes sure there is one).
    CAssignMarkersDialog(CMainDoc* document, CSceneView* view, QWidget* parent);
    ~CAssignMarkersDialog() override;

    // The list of a landmark's row, by the landmark as the rules write it ("asis.left"); null for
    // a landmark the dialog does not offer.
    QComboBox* LabelList(const std::string& landmark) const;
    // The assignment the lists hold now, in the rows' order.
    std::vector<landmarks::LandmarkAssignment> Assignment() const;
    // Where OK saves the mapping.
    const QString& MappingPath() const { return m_path; }
    // The label ringed in the view (the one the current row holds), if any.
    std::optional<std::size_t> HighlightedLabel() const;
    // Where the ring stands in the view's pixels at the frame on show; nothing when it is hidden.
    std::optional<QPointF> HighlightPlace() const;

    // Picks the marker drawn nearest a click at point of the view for the current row; false when
    // no marker is near enough or no row is current.
    bool PickAt(QPointF point);

    // The take on show changed: the dialog was made for the old one, and closes. A frame shown
    // moves the ring.
    void OnMotionLoaded(const CMainDoc& document) override;
    void OnPositionShown(std::uint32_t frame) override;

signals:
    // The mapping was saved at path and remembered for the file's labels.
    void MappingSaved(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override;

private:
    struct Row {
        landmarks::LandmarkRef landmark;
        QComboBox* list = nullptr;
    };

    void BuildRows(QWidget* area);
    QComboBox* MakeList(QWidget* parent) const;
    // The lists set to an assignment: the one saved for the labels, else what the recognition
    // found.
    void Prefill();
    void SetRowLabel(std::size_t row, std::optional<std::size_t> label);
    void OnChoiceChanged();
    void OnFocusChanged(QWidget* now);
    // The row of a widget (a list or a part of it); nothing for another widget.
    std::optional<std::size_t> RowOf(const QWidget* widget) const;
    // The label's place in the first frame it is seen, for its list.
    QString PlaceText(std::size_t label) const;
    void ShowCoverage();
    // Writes the mapping file; false, with the reason shown, when it cannot.
    bool Save();

    CMainDoc* m_pDocument;
    // The view may go first when the window closes, taking the ring with it.
    QPointer<CSceneView> m_pView;
    // The capture the lists are made of, kept while the dialog is open.
    std::shared_ptr<const Capture> m_capture;
    MarkerView m_positions;  // every position under its label, as the labels are numbered
    std::vector<std::string> m_labels;
    std::vector<std::size_t> m_offered;  // the labels the lists offer (each once, writable)
    QStringList m_entries;               // their entries in the lists, with their places
    std::string m_digest;
    QString m_path;
    bool m_bPathTaken = false;
    std::vector<Row> m_rows;
    std::optional<std::size_t> m_currentRow;
    QPointer<CMarkerHighlight> m_pHighlight;
    QLabel* m_pCoverage = nullptr;
    QLabel* m_pPathLabel = nullptr;
    QLabel* m_pHint = nullptr;
};

}  // namespace kinovo
