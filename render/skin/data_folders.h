// Where the programs find the files they read beside their code: the effect "MyShader.fx", the
// body template "low.x" and its landmarks "low_land.txt". Each is looked for in the working
// directory first (where the viewer has always read them, so a user's own copy there wins), then
// beside the program (the build lays them there), then in the data directory of the installation
// the program runs from, then in the data directory the build was configured to install to. A
// file found nowhere keeps its bare name, so the failure to read it names the file the user must
// supply. No Qt: kinovo-solve finds the body for its glTF files here too.
#pragma once

#include <string>
#include <vector>

namespace kinovo {

// The folders looked in, in order: the working directory, the program's own folder, the data
// directory where an installation puts it relative to its programs (share/kinovo beside bin/,
// whatever prefix it was installed under), the data directory of the configured prefix.
std::vector<std::string> DataFileFolders(const std::string& programFolder);

// The file named from the first of folders that holds it; the bare name when none does.
std::string LocateDataFile(const std::string& name, const std::vector<std::string>& folders);

}  // namespace kinovo
