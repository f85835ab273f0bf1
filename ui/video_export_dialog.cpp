#include "ui/video_export_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "ui/export_paths.h"

namespace kinovo {

namespace {

const QString kVideoExtension = QStringLiteral("mp4");
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 4096;

QSpinBox* SideBox(int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(kSmallestSide, kLargestSide);
    // Only even sides: 4:2:0 video halves both.
    box->setSingleStep(2);
    box->setValue(value);
    box->setSuffix(CVideoExportDialog::tr(" px"));
    return box;
}

}  // namespace

QSize CVideoExportDialog::EvenSize(QSize size) {
    const auto even = [](int side) {
        return std::clamp(side - side % 2, kSmallestSide, kLargestSide);
    };
    return QSize(even(size.width()), even(size.height()));
}

CVideoExportDialog::CVideoExportDialog(QSize viewSize, double takeRate,
                                       const QString& suggestedPath, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Export video"));
    const QSize size = EvenSize(viewSize);
    m_pPath = new QLineEdit(this);
    auto* browse = new QPushButton(tr("Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &CVideoExportDialog::Browse);
    auto* pathRow = new QHBoxLayout();
    pathRow->addWidget(m_pPath, 1);
    pathRow->addWidget(browse);
    m_pWidth = SideBox(size.width(), this);
    m_pHeight = SideBox(size.height(), this);
    auto* sizeRow = new QHBoxLayout();
    sizeRow->addWidget(m_pWidth);
    sizeRow->addWidget(m_pHeight);
    m_pRate = new QDoubleSpinBox(this);
    m_pRate->setRange(1.0, 240.0);
    m_pRate->setDecimals(2);
    m_pRate->setValue(takeRate > 0.0 ? std::min(takeRate, 240.0) : 100.0);
    m_pRate->setSuffix(tr(" frames/s"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Export"));
    ok->setEnabled(false);
    connect(m_pPath, &QLineEdit::textChanged, ok,
            [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_pPath->setText(suggestedPath);

    auto* form = new QFormLayout(this);
    form->addRow(tr("File:"), pathRow);
    form->addRow(tr("Size:"), sizeRow);
    form->addRow(tr("Frame rate:"), m_pRate);
    form->addRow(buttons);
}

void CVideoExportDialog::Browse() {
    // The dialog asks before it lets an existing file be chosen.
    const QString path =
        QFileDialog::getSaveFileName(this, QString(), m_pPath->text(), tr("MP4 video (*.mp4)"));
    if (!path.isEmpty()) {
        m_pPath->setText(WithExtension(path, kVideoExtension));
    }
}

QString CVideoExportDialog::Path() const {
    return WithExtension(m_pPath->text().trimmed(), kVideoExtension);
}

QSize CVideoExportDialog::PictureSize() const {
    return EvenSize(QSize(m_pWidth->value(), m_pHeight->value()));
}

double CVideoExportDialog::FrameRate() const {
    return m_pRate->value();
}

}  // namespace kinovo
