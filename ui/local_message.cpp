#include "ui/local_message.h"

#include <QCoreApplication>
#include <vector>

#include "ui/message_translations.h"

namespace kinovo {

namespace {

// Fills %1, %2... of a translated pattern in one pass, so that a part holding "%1" stays as it is.
QString Fill(const QString& pattern, const std::vector<QString>& parts) {
    QString filled;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            const int number = pattern[i + 1].digitValue();
            if (number >= 1 && number <= static_cast<int>(parts.size())) {
                filled += parts[static_cast<std::size_t>(number - 1)];
                ++i;
                continue;
            }
        }
        filled += pattern[i];
    }
    return filled;
}

QString LocalPattern(MessageId id) {
    if (const MessageTranslation* entry = FindMessageTranslation(id)) {
        return QCoreApplication::translate(kMessageContext, entry->text.source, entry->text.key);
    }
    const std::string_view english = MessagePattern(id);
    return QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
}

}  // namespace

QString LocalMessage(const Message& message) {
    if (message.IsEmpty()) {
        return {};
    }
    std::vector<QString> parts;
    parts.reserve(message.args.size());
    for (const MessageArg& arg : message.args) {
        parts.push_back(arg.IsMessage() ? LocalMessage(arg.Nested())
                                        : QString::fromStdString(arg.Text()));
    }
    return Fill(LocalPattern(message.id), parts);
}

}  // namespace kinovo
