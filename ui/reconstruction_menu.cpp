#include "ui/reconstruction_menu.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>

#include "core/reconstruction_method.h"
#include "document/main_doc.h"

namespace kinovo {

namespace {

constexpr const char* kMethodKey = "Reconstruction/method";

const IReconstructionMethod* MethodNamed(const QString& name) {
    return name.isEmpty() ? nullptr : FindReconstructionMethod(name.toStdString());
}

// The menu's words for a method's name.
QString MethodText(std::string_view name) {
    if (name == "classic") {
        return CReconstructionMenu::tr("Classic");
    }
    if (name == "refined") {
        return CReconstructionMenu::tr("Refined");
    }
    if (name == "cgm") {
        return CReconstructionMenu::tr("Gait model (CGM)");
    }
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

CReconstructionMenu::CReconstructionMenu(CMainDoc* document, QWidget* window)
    : QObject(window),
      m_pDocument(document),
      m_pWindow(window),
      m_pMenu(new QMenu(tr("Reconstruction"), window)),
      m_pMethods(new QActionGroup(this)) {
    const auto addChoice = [this](const QString& text, const QString& name) {
        QAction* action = m_pMenu->addAction(text);
        action->setCheckable(true);
        action->setData(name);
        m_pMethods->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] { SetMethod(name); });
    };
    addChoice(tr("Automatic (by the marker set)"), QString());
    for (const IReconstructionMethod* method : ReconstructionMethods()) {
        const std::string_view name = method->Name();
        addChoice(MethodText(name),
                  QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    m_pMenu->addSeparator();
    m_pReport = m_pMenu->addAction(tr("Residual report..."));
    connect(m_pReport, &QAction::triggered, this, &CReconstructionMenu::ShowReport);
    // The report exists only for a take the refined method or the gait model solved.
    connect(m_pMenu, &QMenu::aboutToShow, this,
            [this] { m_pReport->setEnabled(!m_pDocument->ResidualReportText().empty()); });
}

void CReconstructionMenu::Restore() {
    m_method = QSettings().value(kMethodKey, QString()).toString();
    if (!m_method.isEmpty() && MethodNamed(m_method) == nullptr) {
        m_method.clear();  // a method this version does not know
    }
    TakeLoadOptions options = m_pDocument->LoadOptions();
    options.method = MethodNamed(m_method);
    m_pDocument->SetLoadOptions(options);
    ShowChoice();
}

void CReconstructionMenu::SetMethod(const QString& name) {
    m_method = MethodNamed(name) != nullptr ? name : QString();
    QSettings().setValue(kMethodKey, m_method);
    ShowChoice();
    m_pDocument->SetMethod(MethodNamed(m_method));
}

void CReconstructionMenu::ShowReport() {
    QDialog dialog(m_pWindow);
    dialog.setWindowTitle(tr("Residual report"));
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The report is a table: its lines stay whole, and a narrow window scrolls them.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    const std::string report = m_pDocument->ResidualReportText();
    text->setPlainText(report.empty()
                           ? tr("There is no residual report: the take on show was not solved by "
                                "the refined method.")
                           : QString::fromStdString(report));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Wide enough for the longest line where the screen allows.
    int widest = 0;
    for (const QString& line : text->toPlainText().split(QLatin1Char('\n'))) {
        widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
    }
    dialog.resize(std::clamp(widest + 80, 640, 1400), 420);
    dialog.exec();
}

void CReconstructionMenu::ShowChoice() {
    for (QAction* action : m_pMethods->actions()) {
        action->setChecked(action->data().toString() == m_method);
    }
}

}  // namespace kinovo
