#include "ui/export_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

#include "document/main_doc.h"

namespace kinovo {

QString SuggestedExportPath(const CMainDoc& document, const QString& suffix,
                            const QString& extension) {
    const QString file = suffix + QLatin1Char('.') + extension;
    if (!document.FilePath().empty()) {
        const QFileInfo take(QString::fromStdString(document.FilePath()));
        return take.absoluteDir().filePath(take.completeBaseName() + file);
    }
    const QString name = document.TakeId() > 0 ? QStringLiteral("take_%1").arg(document.TakeId())
                                               : QStringLiteral("motion");
    return QDir::home().filePath(name + file);
}

QString WithExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + extension;
}

void PrepareSaveDialog(QFileDialog& dialog, const QString& suggested, const QString& extension) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    const QFileInfo start(suggested);
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

QString SavedMessage(const QString& path, std::size_t frames) {
    // Thousands grouped as in both languages' usual writing: "1,900".
    const QString count = QLocale(QLocale::English).toString(static_cast<qulonglong>(frames));
    return QCoreApplication::translate("kinovo::ExportPaths", "Saved %1: %2 frames")
        .arg(QFileInfo(path).fileName(), count);
}

}  // namespace kinovo
