// The Capture menu: how capture files are read. The marker-set mapping (chosen by each file's
// labels, one of the built-in ones, or a mapping file of the user's) and how long a gap is filled
// are remembered in the settings and given to the document for every load; changing either opens
// the file on show again with the new choice. The up axis is chosen per file, in the open dialog.
// "Assign markers..." lets the user say which label marks which landmark (assign_markers_dialog.h);
// the mapping saved is used for every file of the same labels while the labels choose, the marker
// set's choice showing it ("Assigned by hand"), and "Chosen by the labels" goes back from it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <string>

#include "document/document_listener.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace kinovo {

class CAssignMarkersDialog;
class CMainDoc;
class CSceneView;

class CCaptureMenu : public QObject, public IDocumentListener {
    Q_OBJECT
public:
    // view: where markers are picked while markers are assigned.
    CCaptureMenu(CMainDoc* document, QWidget* window, CSceneView* view = nullptr);
    ~CCaptureMenu() override;

    QMenu* Menu() const { return m_pMenu; }

    // The remembered choices, given to the document; called once at start.
    void Restore();

    // Sets the mapping ("" for the choice by labels, a built-in's name, or a file's path) and the
    // longest gap filled, remembers them and has the file on show opened again.
    void SetMapping(const QString& mapping);
    void SetFillSeconds(double seconds);

    // Capture > "Assign markers..." for the capture file on show: opens the dialog (or raises the
    // one open); null without a capture file.
    CAssignMarkersDialog* AssignMarkers();
    QAction* AssignAction() const { return m_pAssign; }
    // The marker set's choice of the mapping assigned to the labels of the file on show; hidden
    // where they have none.
    QAction* AssignedChoice() const { return m_pAssigned; }

    // A take was loaded: a saved assignment whose file is gone is forgotten, and the menu shows
    // what read the take.
    void OnMotionLoaded(const CMainDoc& document) override;

signals:
    // The file on show should be opened again, with the choices now in force.
    void ReopenRequested();

private:
    void Apply();
    void ChooseMappingFile();
    void AskFillSeconds();
    void ShowChoice();
    // The labels' choice, or the assignment saved for the labels of the file on show.
    void ChooseByLabels(bool assigned);
    // The digest of the labels of the capture file on show; empty without one.
    std::string TakeDigest() const;

    CMainDoc* m_pDocument;
    QWidget* m_pWindow;
    CSceneView* m_pView;
    QMenu* m_pMenu;
    QActionGroup* m_pMappings;
    QAction* m_pFromFile;
    QAction* m_pAssigned;
    QAction* m_pAssign;
    QPointer<CAssignMarkersDialog> m_pDialog;
    QString m_mapping;
    double m_fFillSeconds;
};

}  // namespace kinovo
