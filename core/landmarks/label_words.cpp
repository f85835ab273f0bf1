#include "core/landmarks/label_words.h"

namespace kinovo::landmarks {

namespace {

bool IsSeparator(char c) {
    return c == '.' || c == '_' || c == '-' || c == ' ' || c == '\t';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

char Lower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

SubjectAndName SplitSubject(std::string_view label) {
    const std::size_t colon = label.rfind(':');
    if (colon == std::string_view::npos) {
        return {{}, label};
    }
    return {label.substr(0, colon), label.substr(colon + 1)};
}

std::string NormalisedKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (const char c : text) {
        if (!IsSeparator(c)) {
            key += Lower(c);
        }
    }
    return key;
}

std::vector<std::string> LabelWords(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    const auto cut = [&] {
        if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (IsSeparator(c)) {
            cut();
            continue;
        }
        if (i > 0 && IsUpper(c)) {
            const char before = name[i - 1];
            const bool lowerFollows = i + 1 < name.size() && IsLower(name[i + 1]);
            if (IsLower(before) || (IsUpper(before) && lowerFollows)) {
                cut();
            }
        }
        word += Lower(c);
    }
    cut();
    return words;
}

}  // namespace kinovo::landmarks
