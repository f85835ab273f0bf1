// Where the files the scene is drawn with are found: the effect "MyShader.fx", the body template
// "low.x" and its landmarks "low_land.txt", each in the first of the programs' data folders that
// holds it (render/skin/data_folders.h: the working directory, beside the program, the installed
// data directory). A file found nowhere keeps its bare name, so the failure to read it names the
// file the user must supply.
#pragma once

#include <string>
#include <vector>

#include "render/scene/scene_renderer.h"

namespace kinovo {

// The folders looked in, in order: the working directory, the program's own folder, the data
// directory where an installation puts it relative to its programs (share/kinovo beside bin/,
// whatever prefix it was installed under), the data directory of the configured prefix.
std::vector<std::string> SceneFileFolders(const std::string& programFolder);

// Each of the scene's files from the first of folders that holds it.
SceneFiles LocateSceneFiles(const std::vector<std::string>& folders);

}  // namespace kinovo
