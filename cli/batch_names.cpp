#include "cli/batch_names.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace kinovo {

namespace {

// What an input may be named by, nearest first: its name without extension, then its folders up
// the path as given.
struct NameParts {
    std::vector<std::string> parts;
    std::string extension;  // without the dot; empty for a built-in take
};

NameParts PartsOf(const TakeSource& take) {
    if (take.takeId) {
        return {{"take_" + std::to_string(*take.takeId)}, {}};
    }
    const std::filesystem::path path = std::filesystem::path(take.path).lexically_normal();
    NameParts name{{FileNamePart(path.stem().string())}, {}};
    const std::string extension = path.extension().string();
    name.extension = FileNamePart(extension.empty() ? extension : extension.substr(1));
    for (std::filesystem::path folder = path.parent_path();
         !folder.empty() && folder.filename() != "" && folder != folder.root_path();
         folder = folder.parent_path()) {
        const std::string part = folder.filename().string();
        if (part != "." && part != "..") {
            name.parts.push_back(FileNamePart(part));
        }
    }
    return name;
}

// The first `depth` parts, the farthest first: "d1_a".
std::string Joined(const NameParts& name, std::size_t depth) {
    std::string joined;
    for (std::size_t i = std::min(depth, name.parts.size()); i-- > 0;) {
        joined += name.parts[i];
        if (i > 0) {
            joined += '_';
        }
    }
    return joined;
}

// The inputs, by index, whose names are alike.
std::vector<std::vector<std::size_t>> Clashes(const std::vector<std::string>& names) {
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < names.size(); ++i) {
        byName[names[i]].push_back(i);
    }
    std::vector<std::vector<std::size_t>> clashes;
    for (auto& [name, inputs] : byName) {
        if (inputs.size() > 1) {
            clashes.push_back(std::move(inputs));
        }
    }
    return clashes;
}

}  // namespace

std::string FileNamePart(std::string_view name) {
    std::string part(name);
    for (char& c : part) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') {
            c = '_';
        }
    }
    return part;
}

std::vector<std::string> BatchNames(const std::vector<TakeSource>& takes) {
    std::vector<NameParts> parts;
    for (const TakeSource& take : takes) {
        parts.push_back(PartsOf(take));
    }
    std::vector<std::size_t> depth(takes.size(), 1);
    std::vector<std::string> names(takes.size());
    const auto name = [&](std::size_t i) { names[i] = Joined(parts[i], depth[i]); };
    for (std::size_t i = 0; i < takes.size(); ++i) {
        name(i);
    }
    // More folders for the inputs whose names clash: the fewest that tell any of them apart.
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::vector<std::size_t>& clash : Clashes(names)) {
            std::size_t from = 0, most = 0;
            for (const std::size_t i : clash) {
                from = std::max(from, depth[i]);
                most = std::max(most, parts[i].parts.size());
            }
            for (std::size_t d = from + 1; d <= most && !changed; ++d) {
                std::set<std::string> distinct;
                for (const std::size_t i : clash) {
                    distinct.insert(Joined(parts[i], d));
                }
                if (distinct.size() > 1) {
                    for (const std::size_t i : clash) {
                        depth[i] = d;
                        name(i);
                    }
                    changed = true;
                }
            }
        }
    }
    // Then the extension, where the clashing inputs' extensions differ.
    for (const std::vector<std::size_t>& clash : Clashes(names)) {
        const bool differ = std::any_of(clash.begin(), clash.end(), [&](std::size_t i) {
            return parts[i].extension != parts[clash.front()].extension;
        });
        for (const std::size_t i : clash) {
            if (differ && !parts[i].extension.empty()) {
                names[i] += "_" + parts[i].extension;
            }
        }
    }
    // Then a number, for the same file given twice: one no other input is named.
    std::set<std::string> taken(names.begin(), names.end());
    for (const std::vector<std::size_t>& clash : Clashes(names)) {
        for (std::size_t k = 1; k < clash.size(); ++k) {
            const std::string base = names[clash[k]];
            std::string numbered;
            for (int n = static_cast<int>(k) + 1;
                 taken.count(numbered = base + "_" + std::to_string(n)) > 0; ++n) {
            }
            names[clash[k]] = numbered;
            taken.insert(numbered);
        }
    }
    return names;
}

}  // namespace kinovo
