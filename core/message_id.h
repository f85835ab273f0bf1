// Every failure the program can tell the user of, named by an id. Each id has a stable key (the
// name a translation is filed under) and an English pattern whose variable parts are %1, %2...
// (core/message_catalogue.cpp). Code that fails names the id and gives the parts; the English text
// is made from the pattern in one place (FormatMessage), and the interface finds its translation
// by the id, so a change of wording can never make a translation miss its message unseen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kinovo {

enum class MessageId : std::uint16_t {
    // No message: success, or a failure that has nothing to tell.
    none,
    // "%1": a text from outside the program's own wording (a library's error, a usage error),
    // shown as it is.
    plainText,
    // A result asked for its value although the operation gave none.
    noResult,

    // Built-in takes and take texts.
    takeNotAvailable,
    loadBusy,
    loadCancelled,
    takeNotFound,
    takeShortRecord,  // keeps its English wording in every language
    takeNoRecords,
    takeTooFewFrames,
    takeMissingMarker,
    takeTooLarge,
    takeNotFinite,

    // Reading a file (the path comes quoted).
    fileMissing,
    fileDenied,
    fileUnreadableBecause,
    fileUnreadable,
    fileTooLarge,
    fileIsFolder,
    fileChangedWhileRead,
    markerDataTooLarge,

    // TRC files.
    trcNotTrc,
    trcNoHeader,
    trcNoDataRate,
    trcBadDataRate,
    trcUnknownUnit,
    trcNoNameLine,
    trcBadNameLine,
    trcNoMarkers,
    trcNoFrames,
    trcTooManyValues,
    trcBadFrameNumber,
    trcBadValue,

    // C3D files.
    c3dTooShort,
    c3dParametersInHeader,
    c3dParametersPastEnd,
    c3dBadProcessor,
    c3dEmptyFrameRange,
    c3dNoPoints,
    c3dNoFrames,
    c3dDataInHeader,
    c3dDataPastEnd,
    c3dCutShort,
    c3dUnknownUnit,
    c3dOnlyModelOutputs,

    // Marker mappings: the file, then its lines.
    mappingNeither,
    mappingNoBuiltIn,
    mappingFileMissing,
    mappingFileUnreadable,
    mappingFileTooLarge,
    mappingEmpty,
    mappingNamedEmpty,
    mappingNamedLine,  // "%1, line %2: %3.", %3 being one of the faults below
    mappingLine,       // the same without the mapping's name

    // What is wrong on a line of a marker mapping.
    mappingExpectedTarget,
    mappingUnknownTarget,
    mappingExpectedEquals,
    mappingUnexpectedCharacter,
    mappingUnexpectedByte,
    mappingUnexpectedAfter,
    mappingQuoteNotClosed,
    mappingEmptyQuote,
    mappingNumberOutOfRange,
    mappingMidEmpty,
    mappingMidNumbers,
    mappingMidSeparator,
    mappingExpectedClose,
    mappingExpectedOperand,
    mappingTooDeep,
    mappingDivideByMarker,
    mappingDivisionByZero,
    mappingMarkersMultiplied,
    mappingNumberAddedToMarker,
    mappingNumberNotMarker,
    mappingWeightTooLarge,
    mappingWeightsSum,
    mappingGivenTwice,
    mappingEndOfLine,  // where a token is expected and the line has ended
    mappingLabelLikeNumber,
    // A label that no mapping text can name (empty, or holding a line break).
    mappingLabelUnwritable,

    // The subject asked for in a recording of several.
    subjectMissing,
    subjectsNone,

    // Why a method was chosen over the default.
    methodNoJointCentres,

    // The classic method: a body its markers give no size.
    classicNoSize,

    // The refined method: the markers it needs, the filter, the measurement.
    refinedLateralOnly,
    refinedHipRegression,
    refinedNoAcromion,
    refinedMarkerMissing,
    refinedNoPelvis,
    refinedNoThorax,
    refinedNotMeasured,
    lowPassNoFrameRate,
    lowPassRefused,
    // The words the refined method's messages are made of.
    wordLeft,
    wordRight,
    wordKnee,
    wordAnkle,
    wordElbow,
    wordWrist,

    // The Conventional Gait Model's subject parameters.
    parameterNotAssignment,
    parameterNotNumber,
    parameterUnknown,

    // The body beside the skeleton.
    bodyLandmarksUnreadable,
    bodyLandmarksRefused,  // the file's name, then what is wrong in it
    landmarksIncomplete,
    landmarksNotFinite,
    bodyMeshUnusable,
    bodyNotMeasured,

    // The scene view's own.
    pictureNotDrawn,
    pictureNotCopied,

    // Joint angles.
    anglesNoMotion,
    anglesNotSkeleton,

    // Video export.
    videoNoMotion,
    videoFramesOutside,
    videoSizeOutOfRange,
    videoSizeOdd,
    videoFrameRate,
    videoGraphics,
    videoFrameNotDrawn,
    videoCancelled,
    videoNoEncoder,
    videoCannotWrite,  // "Cannot write the video "%1": %2", %2 being one of the reasons below
    videoEncoderRefused,
    videoEncoderFailed,
    videoNoMp4Writer,
    videoEncoderNotStarted,
    videoNoConversion,
    videoNoPicture,
    videoOutOfMemory,

    // glTF export of the motion and the body.
    gltfNoMotion,
    gltfMotionMismatch,
    gltfNoFrameRate,
    gltfRootNotNumber,
    gltfSolvedFlags,
    gltfNothingSolved,
    gltfOutOfMemory,
    gltfTimesTooLong,
    gltfFileTooLarge,
    gltfBodyUnusable,  // "The body mesh cannot be exported: %1.", %1 being one of the faults below
    gltfBodyArrays,
    gltfBodyPosition,
    gltfBodyIndices,
    gltfBodyTriangleVertex,
    gltfBodyPart,
    gltfBodyNoTriangle,
    gltfBodyWeight,
    gltfBodyJoint,
    gltfBodyUnbound,

    // Writing a file.
    cannotWrite,
    writeToFolder,
    writeToSocket,
    writeTwice,
    writeOverInput,  // "Cannot write %1: %2", %2 being the system's reason

    // The system's reasons most often met when a file cannot be read or written.
    systemNoSuchFile,
    systemPermissionDenied,
    systemIsADirectory,
    systemNotADirectory,
    systemNoSpace,
    systemReadOnly,

    count  // not a message: the number of ids
};

inline constexpr std::size_t kMessageIdCount = static_cast<std::size_t>(MessageId::count);

// The id's stable key ("take_too_few_frames"); unique among the ids.
std::string_view MessageKey(MessageId id);

// The id's English pattern ("The take holds only %1 frames; at least %2 are needed."); empty for
// MessageId::none.
std::string_view MessagePattern(MessageId id);

}  // namespace kinovo
