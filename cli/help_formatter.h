// The --help text of the command-line tools, laid out as a hand-written page: the usage block as
// the tool gives it, the description, one line per argument and option with its value's name
// ("--fill SECONDS"), the description wrapped under it, and the footer. CLI11's own layout adds
// what its parser knows (types, ranges such as "FLOAT in [0 - 1e+06]", a negated flag's
// "{false}", a second usage line); here each option's text says its default and range in words.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kinovo {

// The width the help is wrapped to, and the column the descriptions start at.
inline constexpr std::size_t kHelpWidth = 100;
inline constexpr std::size_t kHelpColumn = 24;

class CHelpFormatter : public CLI::Formatter {
public:
    // usage: the tool's usage lines, printed first as they are.
    explicit CHelpFormatter(std::string usage) : m_usage(std::move(usage)) {}

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;

    // One argument's or option's entry: its names and value, then its description wrapped.
    static std::string Entry(const std::string& names, const std::string& description);
    // The names an option is called by ("-h, --help"), or a positional argument's ("INPUT...").
    static std::string Names(const CLI::Option& option);

private:
    std::string m_usage;
};

// Gives app the hand-written help layout with usage, and the help and version flags their
// descriptions.
void UseHelpFormatter(CLI::App& app, const std::string& usage, const std::string& version);

// A usage line: prefix ("usage: kinovo-solve "), then the items, wrapped under the first item.
std::string UsageLines(const std::string& prefix, const std::vector<std::string>& items);

// A check whose rule the option's own description says in words: CLI11 shows nothing of it.
inline CLI::Validator Quiet(CLI::Validator check) {
    return check.description("");
}

}  // namespace kinovo
