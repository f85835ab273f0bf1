// Where the exports of the take on show go, the same way for each of them (BVH, joint angles,
// video, glTF): the save dialog starts beside the take's file, named after it ("walk.bvh",
// "walk_angles.csv"; "take_130.bvh" in the home folder for a built-in take), a name typed
// without an extension gets the export's, the dialog asks before it lets an existing file be
// chosen, and a finished export says in the status bar what it wrote.
#pragma once

#include <QString>
#include <cstddef>

class QFileDialog;

namespace kinovo {

class CMainDoc;

// The file an export of the take on show is suggested as: the take's name, then suffix ("" or
// "_angles"), then "." and extension.
QString SuggestedExportPath(const CMainDoc& document, const QString& suffix,
                            const QString& extension);

// path with "." and extension added when its file name has no extension of its own.
QString WithExtension(const QString& path, const QString& extension);

// Readies a save dialog (Qt's own, so that callers can add choices to it) to start at suggested
// and to add extension to a bare name.
void PrepareSaveDialog(QFileDialog& dialog, const QString& suggested, const QString& extension);

// The status bar's word on a finished export: "Saved take_130.bvh: 1,900 frames".
QString SavedMessage(const QString& path, std::size_t frames);

}  // namespace kinovo
