#include "ui/assigned_mappings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <map>

#include "core/mapping/label_digest.h"

namespace kinovo {

namespace {

constexpr const char* kIndexGroup = "AssignedMappings";

QString Key(const std::string& digest, const char* field) {
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(kIndexGroup), QString::fromStdString(digest), QLatin1String(field));
}

}  // namespace

QString AssignedMappingsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("mappings"));
}

std::optional<AssignedMapping> FindAssignedMapping(const std::string& digest) {
    QSettings settings;
    const QString file = settings.value(Key(digest, "file")).toString();
    if (file.isEmpty()) {
        return std::nullopt;
    }
    if (!QFileInfo(file).isFile()) {
        // Deleted by the user: the labels choose again, and nothing is kept of it.
        settings.remove(QStringLiteral("%1/%2").arg(QLatin1String(kIndexGroup),
                                                    QString::fromStdString(digest)));
        return std::nullopt;
    }
    return AssignedMapping{file, settings.value(Key(digest, "used"), true).toBool()};
}

void RememberAssignedMapping(const std::string& digest, const QString& file) {
    QSettings settings;
    settings.setValue(Key(digest, "file"), file);
    settings.setValue(Key(digest, "used"), true);
}

void UseAssignedMapping(const std::string& digest, bool used) {
    if (FindAssignedMapping(digest)) {
        QSettings().setValue(Key(digest, "used"), used);
    }
}

MappingDestination AssignedMappingDestination(const QString& capturePath,
                                              const std::string& digest) {
    if (const std::optional<AssignedMapping> own = FindAssignedMapping(digest)) {
        return {own->file, false};
    }
    const QString stem = QFileInfo(capturePath).completeBaseName();
    const QString path =
        QDir(AssignedMappingsFolder())
            .filePath((stem.isEmpty() ? QStringLiteral("mapping") : stem) + QStringLiteral(".txt"));
    return {path, QFileInfo::exists(path)};
}

QString FreeMappingPath(const QString& path) {
    const QFileInfo info(path);
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(
            QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        if (!QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
}

std::function<std::string(std::span<const std::string> labels)> AssignedMappingLookup() {
    std::map<std::string, std::string> inUse;
    QSettings settings;
    settings.beginGroup(QLatin1String(kIndexGroup));
    for (const QString& digest : settings.childGroups()) {
        if (settings.value(digest + QStringLiteral("/used"), true).toBool()) {
            inUse[digest.toStdString()] =
                settings.value(digest + QStringLiteral("/file")).toString().toStdString();
        }
    }
    return [inUse](std::span<const std::string> labels) -> std::string {
        const auto found = inUse.find(LabelDigest(labels));
        std::error_code error;
        if (found == inUse.end() || !std::filesystem::is_regular_file(found->second, error)) {
            return {};
        }
        return found->second;
    };
}

}  // namespace kinovo
