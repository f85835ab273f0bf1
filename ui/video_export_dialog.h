// The dialog of File > Export video: where the file goes (typed or browsed for; beside the take
// and named after it to start with, ".mp4" added to a name without an extension), the picture's
// size (the view's own to start with; even on both sides, as the video format needs) and the
// frame rate (the take's own to start with). It only asks: the caller films.
#pragma once

#include <QDialog>
#include <QSize>

class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace kinovo {

class CVideoExportDialog : public QDialog {
    Q_OBJECT
public:
    CVideoExportDialog(QSize viewSize, double takeRate, const QString& suggestedPath,
                       QWidget* parent = nullptr);

    QString Path() const;
    QSize PictureSize() const;
    double FrameRate() const;

    QLineEdit* PathEdit() const { return m_pPath; }
    QSpinBox* WidthBox() const { return m_pWidth; }
    QSpinBox* HeightBox() const { return m_pHeight; }
    QDoubleSpinBox* RateBox() const { return m_pRate; }

    // The largest even size not above size, at least 16 x 16.
    static QSize EvenSize(QSize size);

private:
    void Browse();

    QLineEdit* m_pPath;
    QSpinBox* m_pWidth;
    QSpinBox* m_pHeight;
    QDoubleSpinBox* m_pRate;
};

}  // namespace kinovo
