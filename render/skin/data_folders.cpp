#include "render/skin/data_folders.h"

#include <filesystem>

namespace kinovo {

std::vector<std::string> DataFileFolders(const std::string& programFolder) {
    const std::filesystem::path installed =
        std::filesystem::path(programFolder) / KINOVO_DATA_DIR_FROM_PROGRAMS;
    return {".", programFolder, installed.lexically_normal().string(), KINOVO_DATA_DIR};
}

std::string LocateDataFile(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return folder.empty() || folder == "." ? name : path.string();
        }
    }
    return name;
}

}  // namespace kinovo
