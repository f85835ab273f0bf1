// Where the marker sets assigned by hand are kept, and how a file finds its own again. Each is a
// mapping file in the application's data folder (mappings/, named after the capture file it was
// made for), and the settings hold an index from a digest of the labels (LabelDigest) to that file
// and whether it is in use, so that every file recorded with the same labels opens with it. A
// file the user deleted is passed over quietly and its entry forgotten.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kinovo {

// The folder the mapping files are written to.
QString AssignedMappingsFolder();

struct AssignedMapping {
    QString file;
    bool used = true;  // false once the user went back to the labels' own choice
};

// The entry of these labels (their digest); none when none was saved, or when its file is gone,
// the entry being forgotten then.
std::optional<AssignedMapping> FindAssignedMapping(const std::string& digest);

// Remembers the file for these labels, in use.
void RememberAssignedMapping(const std::string& digest, const QString& file);
// Uses the saved file for these labels, or goes back to the labels' own choice for them.
void UseAssignedMapping(const std::string& digest, bool used);

// Where the assignment of a capture file is saved: its entry's file where it has one, else a file
// named after the capture file in the folder. `taken` when a file of that name exists that is not
// these labels' own, so that the user is asked before it is replaced.
struct MappingDestination {
    QString path;
    bool taken = false;
};
MappingDestination AssignedMappingDestination(const QString& capturePath,
                                              const std::string& digest);

// The first name beside path that no file has: "walk-2.txt", "walk-3.txt", ...
QString FreeMappingPath(const QString& path);

// For the load options: the mapping file in use for a capture of these labels, or empty. It
// answers from the index as it is now (the loads ask on their own thread), and only with a file
// that exists when asked.
std::function<std::string(std::span<const std::string> labels)> AssignedMappingLookup();

}  // namespace kinovo
