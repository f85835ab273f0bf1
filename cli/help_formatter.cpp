#include "cli/help_formatter.h"

#include <sstream>

namespace kinovo {

namespace {

// The words of text laid out in lines of at most width - indent characters after the indent
// (a longer word stands alone); the first line starts where the caller left off.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t first) {
    std::istringstream words(text);
    std::string out, word;
    std::size_t column = first;
    bool lineStart = true;
    while (words >> word) {
        if (!lineStart && column + 1 + word.size() > kHelpWidth) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    return out;
}

}  // namespace

std::string CHelpFormatter::Names(const CLI::Option& option) {
    if (!option.nonpositional()) {
        return option.get_name() + (option.get_items_expected_max() > 1 ? "..." : "");
    }
    std::string names;
    for (const std::string& name : option.get_snames()) {
        names += (names.empty() ? "-" : ", -") + name;
    }
    for (const std::string& name : option.get_lnames()) {
        names += (names.empty() ? "--" : ", --") + name;
    }
    // Options that take a value name it; flags take none.
    if (option.get_type_size_max() > 0) {
        names += ' ' + option.get_type_name();
    }
    return names;
}

std::string CHelpFormatter::Entry(const std::string& names, const std::string& description) {
    std::string line = "  " + names;
    if (line.size() + 2 > kHelpColumn) {
        line += '\n' + std::string(kHelpColumn, ' ');
    } else {
        line += std::string(kHelpColumn - line.size(), ' ');
    }
    return line + Wrapped(description, kHelpColumn, kHelpColumn) + '\n';
}

std::string CHelpFormatter::make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const {
    // The description's lines are paragraphs, each wrapped.
    std::string text = m_usage + "\n\n";
    std::istringstream paragraphs(app->get_description());
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        text += Wrapped(paragraph, 0, 0) + "\n";
    }
    const auto section = [&](const char* title, bool named) {
        std::string entries;
        for (const CLI::Option* option : app->get_options()) {
            if (option->nonpositional() == named) {
                entries += Entry(Names(*option), option->get_description());
            }
        }
        if (!entries.empty()) {
            text += std::string("\n") + title + ":\n" + entries;
        }
    };
    section("Arguments", false);
    section("Options", true);
    if (!app->get_footer().empty()) {
        text += "\n" + app->get_footer() + "\n";
    }
    return text;
}

std::string UsageLines(const std::string& prefix, const std::vector<std::string>& items) {
    std::string text = prefix;
    std::size_t column = prefix.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && column + 1 + items[i].size() > kHelpWidth) {
            text += '\n' + std::string(prefix.size(), ' ');
            column = prefix.size();
        } else if (i > 0) {
            text += ' ';
            ++column;
        }
        text += items[i];
        column += items[i].size();
    }
    return text;
}

void UseHelpFormatter(CLI::App& app, const std::string& usage, const std::string& version) {
    app.formatter(std::make_shared<CHelpFormatter>(usage));
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", version, "print the version and exit");
}

}  // namespace kinovo
