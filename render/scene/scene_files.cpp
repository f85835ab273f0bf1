#include "render/scene/scene_files.h"

#include "render/skin/data_folders.h"

namespace kinovo {

std::vector<std::string> SceneFileFolders(const std::string& programFolder) {
    return DataFileFolders(programFolder);
}

SceneFiles LocateSceneFiles(const std::vector<std::string>& folders) {
    const SceneFiles names;
    return {LocateDataFile(names.effect, folders), LocateDataFile(names.landmarks, folders),
            LocateDataFile(names.mesh, folders)};
}

}  // namespace kinovo
